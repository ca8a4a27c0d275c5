// Times the bignum digit kernels on random operands of several sizes:
// multiplication, long division, conversion to decimal text and the
// greatest common divisor. Prints microseconds per operation.
// Usage: build/bignum_kernels
#include "numbers/digits.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Reads a monotonic clock before and after the whole loop, so the clock's own cost and resolution
// are spread over all calls. reps is the divisor and must be above zero.
template <class F>
double microseconds_per_call(int reps, F f) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) f();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / reps;
}

}  // namespace

int main() {
    // The constant seed gives each run the same operands, so figures from two builds can be
    // compared.
    std::mt19937_64 rng(1);
    std::printf("%7s %12s %12s %12s %12s\n", "digits", "multiply", "divide", "decimal", "gcd");
    for (uint32_t n : {4u, 8u, 12u, 16u, 24u, 32u, 48u, 64u, 96u, 128u, 256u, 1000u, 4000u}) {
        std::vector<Digit> a(n), b(n), u(2 * n), r(2 * n), q(n + 1), rem(n);
        for (auto& x : a) x = static_cast<Digit>(rng());
        for (auto& x : b) x = static_cast<Digit>(rng());
        for (auto& x : u) x = static_cast<Digit>(rng());
        // Setting a bit in each keeps both operands nonzero, which matters for b as the divisor
        // below.
        a[0] |= 1;
        b[0] |= 1;
        std::vector<Digit> mw(digits_mul_work(n, n) + 1), dw(digits_divmod_work(2 * n, n)), tw(2 * n + 2),
            gw(digits_gcd_work(n, n));
        std::vector<char> text(digits_text_size(2 * n, 10));
        // The count falls with the square of the size: 4 digits give 20000000 / 16 + 1 = 1250001
        // calls, 4000 digits give 1 + 1 = 2. The added 1 keeps it above zero for larger sizes too.
        const int reps = static_cast<int>(20000000 / (static_cast<uint64_t>(n) * n) + 1);
        double mul = microseconds_per_call(reps, [&] { digits_mul(a.data(), n, b.data(), n, r.data(), mw.data()); });
        double div = microseconds_per_call(
            reps, [&] { digits_divmod(u.data(), 2 * n, b.data(), n, q.data(), rem.data(), dw.data()); });
        // Dividing reps can reach zero (2 / 4 at 4000 digits), hence another added 1.
        double dec = microseconds_per_call(reps / 4 + 1, [&] { digits_to_text(u.data(), 2 * n, 10, text.data(), tw.data()); });
        double gcd = microseconds_per_call(
            reps / 8 + 1, [&] { digits_gcd(a.data(), n, b.data(), n, rem.data(), n, gw.data()); });
        std::printf("%7u %12.3f %12.3f %12.3f %12.3f\n", n, mul, div, dec, gcd);
    }
    return 0;
}
