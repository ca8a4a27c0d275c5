// Bignums: construction and normal form, comparison, addition, subtraction,
// multiplication, division, shifts, conversion from and to doubles and digit
// text, and the bitwise combination, over the digit kernels of digits.cpp.
// Every operation allocates its result before it fetches the operands'
// digits, because an allocation may move them.
#include "numbers/bignum.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "memory/alloc.h"
#include "numbers/numbers.h"
#include "startup/system_symbols.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Represents integers beyond the fixnum range as a sign plus a run of digits and computes on the
// magnitudes, settling the sign separately. A typical operation protects its operands, views them
// through significant, works out the result's sign and digit count, allocates, takes the views
// again and lets a digits_ kernel fill the result. Results that may start with zeros then pass
// through finish_leading_zeros. Large work areas come from the scratch slots, trimmed after use.
// init_bignum_constants must run first, because big_zero and big_minus_one start as NIL and are
// handed out as results.
Node big_zero = NIL;
Node big_minus_one = NIL;

namespace {

constexpr uint32_t MAX_SHIFT_DIGITS = 2000000;
constexpr size_t MAX_TEXT = 1000001;
constexpr size_t SCRATCH_KEEP = size_t{1} << 20;  // digits kept between operations

Digit* scratch_buffer[SCRATCH_SLOTS];
size_t scratch_capacity[SCRATCH_SLOTS];

[[noreturn]] void allocation_failure() { raise_failure("memory allocation failure in bignum calculations"); }

// Releases a slot's storage when it has grown large.
void scratch_trim(int slot) {
    // Call this only after the last read of the slot, since the storage may be freed here. Zeroing
    // the capacity makes the next bignum_scratch call allocate afresh.
    if (scratch_capacity[slot] > SCRATCH_KEEP) {
        free(scratch_buffer[slot]);
        scratch_buffer[slot] = nullptr;
        scratch_capacity[slot] = 0;
    }
}

// The significant digits of an integer: at least one, no leading zeros.
struct Magnitude {
    const Digit* d;
    uint32_t n;
};
// For a FIXNUM the returned pointer leads into local, which must outlive the Magnitude. Fixnum 5
// has the digits 0, 5 and is seen here as the single digit 5; zero keeps one zero digit.
inline Magnitude significant(Node x, Digit local[2]) {
    uint32_t n;
    const Digit* d = integer_digits(x, local, &n);
    uint32_t first = digits_first_significant(d, n);
    return {d + first, n - first};
}

inline Digit* digits_of(Node b) { return bignum_units(b) + 1; }

// A new BIGNUM of n zero digits with the given sign. May collect.
Node new_signed_bignum(uint32_t n, bool negative) {
    Node b = new_bignum(n);
    if (negative) bignum_units(b)[0] = 1;
    return b;
}

// The finishing rule of results that may carry zeros: when the first two
// digits are zero, a longer result is normalised and a two-digit one gets
// sign 0. May collect.
Node finish_leading_zeros(Node b) {
    Digit* d = digits_of(b);
    // A single leading zero stays: 0, 5, 7 comes back unchanged, while 0, 0, 7 is copied to 0, 7.
    // Callers must go on with the returned node, which may be a new one or the shared big_zero.
    if (d[0] != 0 || d[1] != 0) return b;
    if (bignum_digits(b) > 2) return bignum_normalise(b);
    bignum_units(b)[0] = 0;
    return b;
}

// Two to the power e times m, with infinity above the exponent 1024 and zero
// below -1021.
double scale_by_two(double m, int e) {
    if (m == 0.0) return m;
    // For a mantissa in [0.5, 1) exponent 1024 is still finite, as 0.5 times 2^1024 is 2^1023;
    // exponent 1025 is not.
    if (e > 1024) return m < 0 ? -HUGE_VAL : HUGE_VAL;
    if (e < -1021) return std::copysign(0.0, m);
    return std::ldexp(m, e);
}

}  // namespace

Digit* bignum_scratch(int slot, size_t n) {
    if (n <= scratch_capacity[slot]) return scratch_buffer[slot];
    size_t cap = n < 256 ? 256 : n + n / 4;
    void* p = realloc(scratch_buffer[slot], cap * sizeof(Digit));
    // A failed realloc leaves the old block alive, and the slot is updated only after this check,
    // so it stays usable after the error.
    if (!p) allocation_failure();
    scratch_buffer[slot] = static_cast<Digit*>(p);
    scratch_capacity[slot] = cap;
    return scratch_buffer[slot];
}

// ---- constants and construction ----------------------------------------------

void init_bignum_constants() {
    if (symbol_value(sym_big0) == unbound_marker) {
        Node zero = new_bignum(2);
        set_symbol_value(sym_big0, zero);
        set_symbol_flags(sym_big0, SYM_SPECIAL | SYM_CONSTANT);
    }
    if (symbol_value(sym_big_minus1) == unbound_marker) {
        Node minus_one = new_signed_bignum(2, true);
        digits_of(minus_one)[1] = 1;
        set_symbol_value(sym_big_minus1, minus_one);
        set_symbol_flags(sym_big_minus1, SYM_SPECIAL | SYM_CONSTANT);
    }
    big_zero = symbol_value(sym_big0);
    big_minus_one = symbol_value(sym_big_minus1);
}

Node bignum_from_magnitude(uint32_t magnitude, bool negative) {
    Node b = new_signed_bignum(2, negative);
    Digit* d = digits_of(b);
    d[0] = static_cast<Digit>(magnitude >> 16);
    d[1] = static_cast<Digit>(magnitude);
    return b;
}

Node bignum_from_fixnum(int32_t v) {
    // Negating as unsigned avoids signed overflow for -2147483648, whose magnitude becomes the
    // digits 0x8000, 0.
    uint32_t m = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    return bignum_from_magnitude(m, v < 0);
}

Node bignum_copy_with_sign(Node b, bool negative) {
    protect(&b);
    Digit local[2];
    uint32_t n;
    integer_digits(b, local, &n);
    Node r = new_signed_bignum(n, negative);
    std::memcpy(digits_of(r), integer_digits(b, local, &n), n * sizeof(Digit));
    unprotect(1);
    return r;
}

bool bignum_is_zero(Node b) { return digits_are_zero(digits_of(b), bignum_digits(b)); }

// Expects at least two digits. 0, 0, 0, 7 shrinks to 0, 7. A non-zero value with nothing to strip
// is still copied, and zero yields the shared constant, which must not be written to.
Node bignum_normalise(Node b) {
    uint32_t n = bignum_digits(b);
    uint32_t skip = 0;
    const Digit* d = digits_of(b);
    while (n - skip > 2 && d[skip] == 0) ++skip;
    if (n - skip == 2 && d[skip] == 0 && d[skip + 1] == 0) return big_zero;
    bool negative = bignum_units(b)[0] != 0;
    protect(&b);
    Node r = new_signed_bignum(n - skip, negative);
    std::memcpy(digits_of(r), digits_of(b) + skip, (n - skip) * sizeof(Digit));
    unprotect(1);
    return r;
}

bool bignum_fits_fixnum(Node b, int32_t* value) {
    uint32_t n = bignum_digits(b);
    const Digit* d = digits_of(b);
    uint32_t first = digits_first_significant(d, n);
    uint32_t left = n - first;
    if (left > 2) return false;
    uint32_t m = left == 2 ? (static_cast<uint32_t>(d[first]) << 16) | d[first + 1] : d[first];
    // Bit 31 set means a magnitude of 2147483648 or more, which int32_t cannot hold as a positive
    // number to negate.
    if (m & 0x80000000u) return false;
    *value = bignum_units(b)[0] ? -static_cast<int32_t>(m) : static_cast<int32_t>(m);
    return true;
}

Node integer_normal(Node x) {
    int32_t v;
    if (is_bignum(x) && bignum_fits_fixnum(x, &v)) return make_fixnum(v);
    return x;
}

Node make_integer64(int64_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX) return make_fixnum(static_cast<int32_t>(v));
    uint64_t m = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    // Takes the fewest digits that hold m, but at least two: 2^40 has no bit from 48 up, so it
    // gets three, 0x0100, 0, 0.
    uint32_t n = m >> 48 ? 4 : m >> 32 ? 3 : 2;
    Node b = new_signed_bignum(n, v < 0);
    Digit* d = digits_of(b);
    for (uint32_t i = n; i-- > 0; m >>= 16) d[i] = static_cast<Digit>(m);
    return b;
}

// ---- comparison and arithmetic -------------------------------------------------

int bignum_compare(Node a, Node b) {
    bool na = integer_negative(a), nb = integer_negative(b);
    if (na != nb) return na ? -1 : 1;
    Digit la[2], lb[2];
    Magnitude x = significant(a, la), y = significant(b, lb);
    int c = digits_compare(x.d, x.n, y.d, y.n);
    return na ? -c : c;
}

Node bignum_add(Node a, Node b, bool subtract) {
    protect(&a, &b);
    const bool sa = integer_negative(a);
    const bool sb = integer_negative(b) != subtract;
    Digit la[2], lb[2];
    Magnitude x = significant(a, la), y = significant(b, lb);
    Node r;
    if (sa == sb) {
        // Magnitudes add; one more digit when a carry out of the top is possible.
        const Magnitude& longer = x.n >= y.n ? x : y;
        const Magnitude& other = x.n >= y.n ? y : x;
        uint32_t n = longer.n;
        // With both top bits clear no carry can leave the top digit: 0x7FFF + 0x7FFF + 1 is
        // 0xFFFF. With one set, the extra digit is reserved even if no carry comes, which can
        // leave one leading zero in the result.
        if ((longer.d[0] & 0x8000) || (longer.n == other.n && (other.d[0] & 0x8000))) ++n;
        if (n < 2) n = 2;
        r = new_signed_bignum(n, sa);
        x = significant(a, la);
        y = significant(b, lb);
        digits_add(x.d, x.n, y.d, y.n, digits_of(r), n);
    } else {
        // Magnitudes subtract; equal leading digits are left out.
        uint32_t skip = 0, n;
        int c;
        if (x.n == y.n) {
            while (skip < x.n && x.d[skip] == y.d[skip]) ++skip;
            if (skip == x.n) {
                unprotect(2);
                return big_zero;
            }
            c = x.d[skip] > y.d[skip] ? 1 : -1;
            // For 1, 2, 5 and 1, 2, 3 the first two digits cancel, so n is 1 and the result is
            // stored as 0, 2.
            n = x.n - skip;
        } else {
            c = x.n > y.n ? 1 : -1;
            n = c > 0 ? x.n : y.n;
        }
        uint32_t count = n < 2 ? 2 : n;
        r = new_signed_bignum(count, c > 0 ? sa : sb);
        x = significant(a, la);
        y = significant(b, lb);
        const Magnitude& big = c > 0 ? x : y;
        const Magnitude& small = c > 0 ? y : x;
        digits_sub(big.d + skip, big.n - skip, small.d + skip, small.n - skip, digits_of(r) + (count - n), n);
        // A two-digit result is non-zero, because equal magnitudes returned above, so it needs no
        // finishing. Longer ones can shrink: 1, 0, 0 minus 0xFFFF, 0xFFFF is 0, 0, 1, which
        // becomes 0, 1.
        if (count > 2) r = finish_leading_zeros(r);
    }
    unprotect(2);
    return r;
}

Node bignum_multiply(Node a, Node b) {
    if (is_bignum(a) ? bignum_digits(a) == 2 && bignum_is_zero(a) : fixnum_value(a) == 0) return a;
    if (is_bignum(b) ? bignum_digits(b) == 2 && bignum_is_zero(b) : fixnum_value(b) == 0) return b;
    protect(&a, &b);
    Digit la[2], lb[2];
    Magnitude x = significant(a, la), y = significant(b, lb);
    // Each count is at least one, so n meets the two-digit minimum: 2 times 3 gives 0, 6. Non-zero
    // operands leave at most one leading zero digit, so no finishing step follows.
    const uint32_t n = x.n + y.n;
    const size_t work_size = digits_mul_work(x.n, y.n);
    Node r = new_signed_bignum(n, integer_negative(a) != integer_negative(b));
    Digit* work = work_size ? bignum_scratch(SCRATCH_MULTIPLY, work_size) : nullptr;
    x = significant(a, la);
    y = significant(b, lb);
    digits_mul(x.d, x.n, y.d, y.n, digits_of(r), work);
    scratch_trim(SCRATCH_MULTIPLY);
    unprotect(2);
    return r;
}

Node bignum_divide(Node a, Node b, Node* remainder) {
    protect(&a, &b);
    const bool na = integer_negative(a), nb = integer_negative(b);
    Digit la[2], lb[2];
    Magnitude x = significant(a, la), y = significant(b, lb);
    if (x.n < y.n) {
        *remainder = bignum_copy_with_sign(a, na);
        unprotect(2);
        return big_zero;
    }
    const uint32_t nq = x.n - y.n + 1, nr = y.n;
    const uint32_t cq = nq < 2 ? 2 : nq, cr = nr < 2 ? 2 : nr;
    Node q = NIL, r = NIL;
    // Both are protected before either is allocated, since allocating r may collect, and the
    // finishing steps below may allocate again.
    protect(&q, &r);
    q = new_signed_bignum(cq, na != nb);
    r = new_signed_bignum(cr, na);
    Digit* work = nr > 1 ? bignum_scratch(SCRATCH_DIVIDE, digits_divmod_work(x.n, y.n)) : nullptr;
    x = significant(a, la);
    y = significant(b, lb);
    Digit* qd = digits_of(q) + (cq - nq);
    Digit* rd = digits_of(r) + (cr - nr);
    if (nr == 1) {
        // With a one-digit divisor nq equals x.n, so the whole dividend is copied into the
        // quotient and divided there in place.
        std::memcpy(qd, x.d, x.n * sizeof(Digit));
        rd[0] = static_cast<Digit>(digits_div_small(qd, nq, y.d[0]));
    } else {
        digits_divmod(x.d, x.n, y.d, y.n, qd, rd, work);
        scratch_trim(SCRATCH_DIVIDE);
    }
    // This also clears the sign of a two-digit zero: -6 by 3 leaves a remainder 0 that carries a's
    // sign until it is finished.
    q = finish_leading_zeros(q);
    r = finish_leading_zeros(r);
    *remainder = r;
    unprotect(4);
    return q;
}

Node bignum_shift(Node x, int32_t count) {
    if (count == 0) return x;
    protect(&x);
    const bool negative = integer_negative(x);
    Digit local[2];
    Magnitude m = significant(x, local);
    Node r;
    if (count > 0) {
        const uint32_t words = static_cast<uint32_t>(count) / 16, bits = static_cast<uint32_t>(count) % 16;
        // A count of 20 is one whole digit and 4 bits, so shifting 3 by it takes three digits, 0,
        // 0x30, 0. The extra digit takes the bits pushed out of the top.
        uint64_t n = uint64_t{m.n} + words + (bits ? 1 : 0);
        if (n > MAX_SHIFT_DIGITS) raise_failure("shift too large");
        r = new_signed_bignum(static_cast<uint32_t>(n), negative);
        m = significant(x, local);
        if (bits) digits_shift_left(m.d, m.n, bits, digits_of(r));
        else std::memcpy(digits_of(r), m.d, m.n * sizeof(Digit));
    } else {
        // Widening before the negation keeps it defined for a count of -2147483648.
        const uint64_t k = uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(count));
        const uint64_t words = k / 16;
        const unsigned bits = static_cast<unsigned>(k % 16);
        if (words >= m.n) {
            unprotect(1);
            return negative ? big_minus_one : big_zero;
        }
        const uint32_t kept = m.n - static_cast<uint32_t>(words);
        // The increment below can lengthen a negative result: a kept magnitude of 0xFFFF becomes
        // 1, 0.
        uint32_t n = kept + (negative ? 1 : 0);
        if (n < 2) n = 2;
        r = new_signed_bignum(n, negative);
        m = significant(x, local);
        Digit* d = digits_of(r);
        bool lost = digits_shift_right(m.d, kept, bits, d + (n - kept));
        // The kernel reports only bits lost from the kept digits, so the digits dropped whole are
        // checked here.
        if (!lost) lost = !digits_are_zero(m.d + kept, m.n - kept);
        // Dropping bits of a magnitude rounds toward zero, so a negative value that lost any needs
        // one more: -5 shifted by -1 gives 2, then 3, hence -3.
        if (negative && lost) digits_increment(d, n);
        // Two digits need no finishing: a negative result is at least 1 in magnitude after the
        // increment, and a positive one already has sign 0.
        if (n > 2) r = finish_leading_zeros(r);
    }
    unprotect(1);
    return r;
}

// ---- doubles -------------------------------------------------------------------

double bignum_mantissa(Node b, int* exponent) {
    Digit local[2];
    Magnitude m = significant(b, local);
    if (m.n == 1 && m.d[0] == 0) {
        *exponent = 0;
        return 0.0;
    }
    uint32_t top = m.n < 4 ? m.n : 4;
    double v = 0;
    // The first three digits go in exactly; the fourth may round to the double's 53 bits. Digits
    // 1, 0, 0, 0, 0 give 2^48, split by frexp into 0.5 and 49, and the digit left out adds 16,
    // making 65.
    for (uint32_t i = 0; i < top; ++i) v = v * 65536.0 + m.d[i];
    int e;
    double mantissa = std::frexp(v, &e);
    *exponent = e + static_cast<int>(16 * (m.n - top));
    return integer_negative(b) ? -mantissa : mantissa;
}

double bignum_to_double(Node b) {
    int e;
    double m = bignum_mantissa(b, &e);
    return scale_by_two(m, e);
}

double bignum_ratio_to_double(Node a, Node b) {
    int ea, eb;
    double ma = bignum_mantissa(a, &ea);
    double mb = bignum_mantissa(b, &eb);
    // Working on mantissas and exponents avoids infinities on the way: 2^2000 over 2^1999 is 0.5 /
    // 0.5 with exponent 2001 - 2000, which gives 2.
    return scale_by_two(ma / mb, ea - eb);
}

double ratio_to_double(Node r) {
    Node n = car(r), d = cdr(r);
    if (is_fixnum(n) && is_fixnum(d)) return static_cast<double>(fixnum_value(n)) / fixnum_value(d);
    return bignum_ratio_to_double(n, d);
}

Node bignum_from_double(double x) {
    if (!std::isfinite(x)) bad_type(make_flonum(x));
    int e;
    double m = std::frexp(x, &e);
    // An exponent below 32 means a magnitude under 2^31, so the cast is defined. Past this line n
    // is at least 2.
    if (e < 32) return bignum_from_fixnum(static_cast<int32_t>(x));
    const uint32_t n = static_cast<uint32_t>(e + 15) / 16;
    Node b = new_signed_bignum(n, x < 0);
    Digit* d = digits_of(b);
    double f = std::fabs(m);
    // Moves the fraction so that the point falls on a digit boundary. For 2^32, m is 0.5 and e is
    // 33: n is 3, f becomes 2^-16, and the first pass yields the digit 1.
    if (e % 16) f = std::ldexp(f, -(16 - e % 16));
    for (uint32_t i = 0; i < n && f != 0.0; ++i) {
        f *= 65536.0;
        double whole = std::floor(f);
        d[i] = static_cast<Digit>(whole);
        f -= whole;
    }
    return b;
}

// ---- digit text ------------------------------------------------------------------

Node bignum_from_digits(const char* text, uint32_t length, int radix) {
    if (length == 0) return big_zero;
    bool negative = false;
    uint32_t i = 0;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        ++i;
    }
    while (i < length && text[i] == '0') ++i;
    const uint32_t left = length - i;
    // The text may lie in vector space, which the allocation below may move.
    char* copy = reinterpret_cast<char*>(bignum_scratch(SCRATCH_COPY, left / 2 + 1));
    std::memcpy(copy, text + i, left);
    // The estimate is rounded down and one digit is then added: ten decimal characters come to
    // about 2.08, so three digits are taken.
    uint32_t v = static_cast<uint32_t>(left * std::log(static_cast<double>(radix)) / std::log(65536.0));
    Node b = new_signed_bignum(v > 0 ? v + 1 : 2, negative);
    digits_from_text(copy, left, static_cast<unsigned>(radix), digits_of(b), bignum_digits(b));
    scratch_trim(SCRATCH_COPY);
    return b;
}

char* bignum_to_digits(Node x, int radix) {
    Digit local[2];
    uint32_t count;
    integer_digits(x, local, &count);
    size_t size = static_cast<size_t>(std::log(65536.0) * count / std::log(static_cast<double>(radix))) + 3;
    if (size >= MAX_TEXT) raise_failure("bignum too large to convert to string");
    size_t need = digits_text_size(count, static_cast<unsigned>(radix)) + 2;
    // digits_to_text builds its text from the far end of its area, so the buffer must cover that
    // bound too. Two digits in radix 10 estimate to 12 bytes, but need is 14 with the sign and the
    // terminator.
    if (need > size) size = need;
    Digit* work = bignum_scratch(SCRATCH_TEXT, count + 2);
    char* text = static_cast<char*>(malloc(size));
    if (!text) allocation_failure();
    // Nothing below raises, so the text cannot be lost.
    const Digit* d = integer_digits(x, local, &count);
    bool negative = integer_negative(x);
    char* p = text;
    if (negative) *p++ = '-';
    size_t len = digits_to_text(d, count, static_cast<unsigned>(radix), p, work);
    if (len == 0) {
        p = text;  // zero: "0", whatever the sign unit says
        p[len++] = '0';
    }
    p[len] = '\0';
    scratch_trim(SCRATCH_TEXT);
    return text;
}

Node integer_from_digits(const char* text, int radix) {
    const uint32_t length = static_cast<uint32_t>(strlen(text));
    const bool negative = length > 0 && text[0] == '-';
    const uint32_t start = length > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Texts whose value fits 62 bits go straight to a FIXNUM when they can.
    int64_t v = 0;
    uint32_t k = start;
    // The radix is at most 36, so a step from below 2^56 stays under 2^62 and cannot overflow.
    // Longer numbers leave k short of length and go to bignum_from_digits.
    for (; k < length && v < (int64_t{1} << 56); ++k) {
        unsigned c = static_cast<unsigned char>(text[k]);
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        v = v * radix + (c < ':' ? c - '0' : c - 55);
    }
    if (k == length) {
        if (negative) v = -v;
        // -2147483648 becomes a FIXNUM here, although bignum_fits_fixnum would refuse it.
        if (v >= INT32_MIN && v <= INT32_MAX) return make_fixnum(static_cast<int32_t>(v));
    }
    Node b = bignum_from_digits(text, length, radix);
    int32_t value;
    if (bignum_fits_fixnum(b, &value)) return make_fixnum(value);
    return b;
}

char* integer_to_digits(Node integer, int radix) {
    if (!is_fixnum(integer)) return bignum_to_digits(integer, radix);
    char buf[40];
    int32_t v = fixnum_value(integer);
    uint32_t m = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    char* p = buf + sizeof buf;
    *--p = '\0';
    do {
        *--p = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[m % static_cast<uint32_t>(radix)];
        m /= static_cast<uint32_t>(radix);
    } while (m);
    if (v < 0) *--p = '-';
    size_t len = static_cast<size_t>(buf + sizeof buf - p);
    char* text = static_cast<char*>(malloc(len));
    if (!text) allocation_failure();
    std::memcpy(text, p, len);
    return text;
}

// ---- bit operations ----------------------------------------------------------------

Node bignum_combine(Node x, Node y, DigitFunction f) {
    protect(&x, &y);
    const bool nx = integer_negative(x), ny = integer_negative(y);
    const bool negative = digits_combine_negative(f, nx, ny);
    Digit lx[2], ly[2];
    Magnitude a = significant(x, lx), b = significant(y, ly);
    // A negative result can need one digit more than either operand: inverting 0xFFFF, 0xFFFF
    // gives -2^32, with magnitude 1, 0, 0.
    uint32_t n = (a.n > b.n ? a.n : b.n) + (negative ? 1 : 0);
    if (n < 2) n = 2;
    Node r = new_signed_bignum(n, negative);
    a = significant(x, lx);
    b = significant(y, ly);
    digits_combine(f, nx, a.d, a.n, ny, b.d, b.n, digits_of(r), n);
    r = finish_leading_zeros(r);
    unprotect(2);
    return r;
}

// ---- greatest common divisor ---------------------------------------------------------

namespace {

// An unsigned 64-bit value in normal form. May collect.
Node make_unsigned64(uint64_t v) {
    if (v <= static_cast<uint64_t>(INT64_MAX)) return make_integer64(static_cast<int64_t>(v));
    Node b = new_bignum(4);
    Digit* d = digits_of(b);
    for (uint32_t i = 4; i-- > 0; v >>= 16) d[i] = static_cast<Digit>(v);
    return b;
}

}  // namespace

Node bignum_gcd(Node a, Node b) {
    Digit la[2], lb[2];
    Magnitude x = significant(a, la), y = significant(b, lb);
    const uint32_t n = x.n > y.n ? x.n : y.n;
    // One slot holds the n result digits and, behind them, the kernel's work area. The operands
    // need no protection, because no node is allocated until digits_gcd has finished reading them.
    Digit* base = bignum_scratch(SCRATCH_GCD_X, n + digits_gcd_work(x.n, y.n));
    x = significant(a, la);
    y = significant(b, lb);
    uint32_t first = digits_gcd(x.d, x.n, y.d, y.n, base, n, base + n);
    const uint32_t len = n - first;
    if (len <= 4) {
        uint64_t v = 0;
        for (uint32_t i = first; i < n; ++i) v = (v << 16) | base[i];
        // v holds the result by now, so base may be freed; the longer case below has to copy
        // first.
        scratch_trim(SCRATCH_GCD_X);
        return make_unsigned64(v);
    }
    Node g = new_bignum(len);
    std::memcpy(digits_of(g), base + first, len * sizeof(Digit));
    scratch_trim(SCRATCH_GCD_X);
    return g;
}
