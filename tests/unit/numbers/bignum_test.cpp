// Unit tests of the node-level bignum operations: values against 128-bit
// machine arithmetic for every sign combination, and the digit counts and
// normal forms that Lisp code cannot see (leading zero digits, the zero and
// minus-one constants, the fixnum test).
#include "numbers/bignum.h"

#include "memory/alloc.h"
#include "numbers/arith.h"
#include "numbers/numbers.h"
#include "tests/unit/heap_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

// A BIGNUM of n digits holding v (n large enough), as the kernels see it.
Node big(i128 v, uint32_t n = 8) {
    Node b = new_bignum(n);
    u128 m = v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v);
    uint16_t* u = bignum_units(b);
    u[0] = v < 0 ? 1 : 0;
    for (uint32_t i = n; i >= 1; --i, m >>= 16) u[i] = static_cast<uint16_t>(m);
    return b;
}

i128 value(Node x) {
    if (is_fixnum(x)) return fixnum_value(x);
    EXPECT_TRUE(is_bignum(x));
    u128 m = 0;
    for (uint32_t i = 1; i <= bignum_digits(x); ++i) m = (m << 16) | bignum_units(x)[i];
    return bignum_units(x)[0] ? -static_cast<i128>(m) : static_cast<i128>(m);
}

std::vector<uint16_t> digits(Node b) {
    return std::vector<uint16_t>(bignum_units(b) + 1, bignum_units(b) + 1 + bignum_digits(b));
}

std::string text(i128 v) {
    if (v == 0) return "0";
    bool neg = v < 0;
    u128 m = neg ? -static_cast<u128>(v) : static_cast<u128>(v);
    std::string s;
    for (; m; m /= 10) s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    return neg ? "-" + s : s;
}

i128 random_value(std::mt19937_64& rng) {
    int bits = static_cast<int>(rng() % 100);
    u128 m = (static_cast<u128>(rng()) << 64 | rng()) >> (127 - bits);
    return rng() % 2 ? -static_cast<i128>(m) : static_cast<i128>(m);
}

// Operands as FIXNUMs when they fit, else as BIGNUMs with a leading zero
// digit now and then.
Node operand(i128 v, std::mt19937_64& rng) {
    if (v >= INT32_MIN && v <= INT32_MAX && rng() % 2) return make_fixnum(static_cast<int32_t>(v));
    return big(v, 8);
}

struct Bignums : ::testing::Test {
    void SetUp() override { test_heap_init(); }
};

}  // namespace

TEST_F(Bignums, ArithmeticAgainstMachineArithmetic) {
    std::mt19937_64 rng(11);
    for (int round = 0; round < 3000; ++round) {
        i128 x = random_value(rng), y = random_value(rng);
        Node a = NIL, b = NIL;
        protect(&a, &b);
        a = operand(x, rng);
        b = operand(y, rng);
        EXPECT_TRUE(value(bignum_add(a, b, false)) == x + y) << text(x) << " + " << text(y);
        EXPECT_TRUE(value(bignum_add(a, b, true)) == x - y) << text(x) << " - " << text(y);
        if ((x < 0 ? -x : x) < (i128{1} << 62) && (y < 0 ? -y : y) < (i128{1} << 62)) {
            EXPECT_TRUE(value(bignum_multiply(a, b)) == x * y) << text(x) << " * " << text(y);
        }
        EXPECT_EQ(bignum_compare(a, b), x < y ? -1 : x > y ? 1 : 0);
        if (y != 0) {
            Node r = NIL;
            Node q = bignum_divide(a, b, &r);
            EXPECT_TRUE(value(q) == x / y) << text(x) << " / " << text(y);
            EXPECT_TRUE(value(r) == x % y) << text(x) << " rem " << text(y);
            // A zero remainder has sign 0.
            if (x % y == 0 && is_bignum(r)) {
                EXPECT_EQ(bignum_units(r)[0], 0);
            }
        }
        int32_t k = static_cast<int32_t>(rng() % 60) - 30;
        i128 shifted = k >= 0 ? x * (i128{1} << k) : (x >> -k);  // arithmetic: floor
        if ((x < 0 ? -x : x) < (i128{1} << 96)) {
            EXPECT_TRUE(value(bignum_shift(a, k)) == shifted) << text(x) << " ash " << k;
        }
        const i128 bitwise[] = {x & y, x | y, x ^ y, ~(x ^ y), ~(x & y), ~(x | y), ~x & y, x & ~y, ~x | y, x | ~y};
        for (int f = DF_AND; f <= DF_ORC2; ++f)
            EXPECT_TRUE(value(bignum_combine(a, b, static_cast<DigitFunction>(f))) == bitwise[f]) << f << " " << text(x) << " " << text(y);
        unprotect(2);
    }
}

TEST_F(Bignums, ResultDigitCounts) {
    // Operands are built first and kept protected: any allocation may collect.
    Node x = NIL, y = NIL;
    protect(&x, &y);
    // 65536 * 65536: the sum of the significant lengths, one leading zero.
    Node p = bignum_multiply(make_fixnum(65536), make_fixnum(65536));
    EXPECT_EQ(digits(p), (std::vector<uint16_t>{0, 1, 0, 0}));
    // Addition takes a digit more only when the top bits could carry.
    EXPECT_EQ(bignum_digits(bignum_add(make_fixnum(2147483647), make_fixnum(1), false)), 2u);
    EXPECT_EQ(digits(bignum_add(big(-2147483648LL, 2), make_fixnum(-1), false)), (std::vector<uint16_t>{0, 0x8000, 1}));
    // Subtraction leaves out equal leading digits: at least two digits remain.
    x = big(0x0001000200030004LL, 4);
    y = big(0x0001000200030003LL, 4);
    EXPECT_EQ(digits(bignum_add(x, y, true)), (std::vector<uint16_t>{0, 1}));
    x = big(0x0001000300000000LL, 4);
    y = big(0x00010002FFFFFFFFLL, 4);
    EXPECT_EQ(digits(bignum_add(x, y, true)), (std::vector<uint16_t>{0, 1}));  // normalised from 0 0 0 1
    x = big(12345);
    y = big(12345);
    EXPECT_EQ(bignum_add(x, y, true), big_zero);
    // Division: the quotient has len a - len b + 1 digits, the remainder len b.
    Node r = NIL;
    x = big(i128{1} << 80, 8);
    y = big(65537, 2);
    Node q = bignum_divide(x, y, &r);
    EXPECT_EQ(bignum_digits(q), 5u);
    EXPECT_EQ(bignum_digits(r), 2u);
    x = big(5, 2);
    y = big(i128{1} << 40, 4);
    EXPECT_EQ(bignum_divide(x, y, &r), big_zero);
    EXPECT_TRUE(value(r) == 5);
    // Shifts: the left shift's length rule, and the constants of a right shift
    // that drops every digit.
    EXPECT_EQ(digits(bignum_shift(make_fixnum(1), 17)), (std::vector<uint16_t>{0, 2, 0}));
    EXPECT_EQ(digits(bignum_shift(make_fixnum(1), 16)), (std::vector<uint16_t>{1, 0}));
    EXPECT_EQ(bignum_shift(big((i128{1} << 48) - 1), -80), big_zero);
    EXPECT_EQ(bignum_shift(big(1 - (i128{1} << 48)), -80), big_minus_one);
    Node same = big(77);
    EXPECT_EQ(bignum_shift(same, 0), same);
    // Digit text: L ln(radix) / ln(65536) truncated, plus one.
    EXPECT_EQ(bignum_digits(bignum_from_digits("4294967296", 10, 10)), 3u);
    EXPECT_EQ(bignum_digits(bignum_from_digits("1000000000", 10, 10)), 3u);
    EXPECT_EQ(bignum_digits(bignum_from_digits("99999", 5, 10)), 2u);
    EXPECT_EQ(bignum_from_digits("", 0, 10), big_zero);
    // Doubles: (e + 15) / 16 digits.
    EXPECT_EQ(digits(bignum_from_double(18446744073709551616.0)), (std::vector<uint16_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(bignum_digits(bignum_from_double(-3.5)), 2u);
    // Bitwise results: max length, one more when negative.
    EXPECT_EQ(digits(bignum_combine(make_fixnum(-65536), make_fixnum(-65536), DF_AND)), (std::vector<uint16_t>{0, 1, 0}));
    unprotect(2);
}

TEST_F(Bignums, FixnumTestAndNormalForm) {
    int32_t v;
    const struct { i128 value; bool fits; } cases[] = {
        {0, true}, {2147483647, true}, {-2147483647, true}, {-2147483648LL, false}, {2147483648LL, false}, {i128{1} << 40, false}};
    for (const auto& c : cases) {
        for (uint32_t n : {3u, 8u}) {
            EXPECT_EQ(bignum_fits_fixnum(big(c.value, n), &v), c.fits) << text(c.value);
            if (c.fits) {
                EXPECT_TRUE(v == c.value);
            }
        }
    }
    // integer_normal leaves -2147483648 a BIGNUM; the ratio-part form makes it a FIXNUM.
    Node m = big(-2147483648LL, 3);
    EXPECT_TRUE(is_bignum(integer_normal(m)));
    EXPECT_TRUE(is_fixnum(integer_fit32(m)));
    EXPECT_EQ(fixnum_value(integer_fit32(m)), INT32_MIN);
    // Normalising: the zero constant, or the digits without leading zeros.
    EXPECT_EQ(bignum_normalise(big(0, 6)), big_zero);
    EXPECT_EQ(digits(bignum_normalise(big(-70000, 6))), (std::vector<uint16_t>{1, 4464}));
    EXPECT_EQ(bignum_units(bignum_normalise(big(-70000, 6)))[0], 1);
    EXPECT_EQ(digits(bignum_normalise(big(5, 6))), (std::vector<uint16_t>{0, 5}));
    // make_integer64: the fewest digits, at least two.
    EXPECT_TRUE(is_fixnum(make_integer64(INT32_MIN)));
    EXPECT_EQ(bignum_digits(make_integer64(int64_t{1} << 31)), 2u);
    EXPECT_EQ(bignum_digits(make_integer64(int64_t{1} << 32)), 3u);
    EXPECT_EQ(bignum_digits(make_integer64(INT64_MIN)), 4u);
    EXPECT_TRUE(value(make_integer64(INT64_MIN)) == INT64_MIN);
}

TEST_F(Bignums, Doubles) {
    const double exact[] = {0.0, 1.0, -1.0, 4294967296.0, -1e18, 123456789012345680.0, 1e300, -0x1.fffffffffffffp+1000};
    for (double d : exact) {
        Node b = bignum_from_double(d);
        EXPECT_EQ(bignum_to_double(b), d) << d;
    }
    // The fraction is dropped, toward zero.
    EXPECT_TRUE(value(bignum_from_double(-7.9)) == -7);
    EXPECT_TRUE(value(bignum_from_double(1e20)) == static_cast<i128>(100000000000000000000.0L));
    // Only the top four digits count: the lower ones are truncated.
    Node b = big((i128{1} << 100) + 1, 8);
    int e;
    EXPECT_EQ(bignum_mantissa(b, &e), 0.5);
    EXPECT_EQ(e, 101);
    EXPECT_EQ(bignum_to_double(bignum_shift(make_fixnum(1), 1100)), HUGE_VAL);
    EXPECT_EQ(bignum_to_double(bignum_shift(make_fixnum(-1), 1100)), -HUGE_VAL);
    // A ratio of numbers beyond the double range.
    Node n = bignum_shift(make_fixnum(3), 2000);
    protect(&n);
    Node d = bignum_shift(make_fixnum(2), 2000);
    EXPECT_EQ(bignum_ratio_to_double(n, d), 1.5);
    unprotect(1);
}

TEST_F(Bignums, DigitTextBothWays) {
    std::mt19937_64 rng(12);
    for (int round = 0; round < 500; ++round) {
        i128 x = random_value(rng);
        Node b = big(x);
        protect(&b);
        char* t = integer_to_digits(b, 10);
        EXPECT_EQ(std::string(t), text(x));
        Node back = integer_from_digits(t, 10);
        EXPECT_TRUE(value(back) == x) << t;
        EXPECT_EQ(is_fixnum(back), x >= INT32_MIN && x <= INT32_MAX) << t;
        free(t);
        for (int radix : {2, 3, 16, 36}) {
            char* s = integer_to_digits(b, radix);
            EXPECT_TRUE(value(integer_from_digits(s, radix)) == x) << s << " radix " << radix;
            free(s);
        }
        unprotect(1);
    }
    char* z = integer_to_digits(big_zero, 7);
    EXPECT_STREQ(z, "0");
    free(z);
    char* m = integer_to_digits(make_fixnum(INT32_MIN), 16);
    EXPECT_STREQ(m, "-80000000");
    free(m);
    EXPECT_TRUE(is_fixnum(integer_from_digits("-2147483648", 10)));
    EXPECT_TRUE(is_bignum(integer_from_digits("-2147483649", 10)));
    EXPECT_TRUE(is_fixnum(integer_from_digits("+00000000000000000000000000000000000000000042", 10)));
    EXPECT_TRUE(value(integer_from_digits("-ffffffffffffffffffff", 16)) == -((i128{1} << 80) - 1));
}

TEST_F(Bignums, GreatestCommonDivisor) {
    std::mt19937_64 rng(13);
    for (int round = 0; round < 500; ++round) {
        i128 g = random_value(rng) >> 40, x = random_value(rng) >> 50, y = random_value(rng) >> 50;
        if (g == 0) g = 3;
        i128 a = g * x, b = g * y;
        if (a == 0 && b == 0) continue;
        u128 u = a < 0 ? -static_cast<u128>(a) : a, v = b < 0 ? -static_cast<u128>(b) : b;
        while (v) {
            u128 t = u % v;
            u = v;
            v = t;
        }
        Node na = NIL, nb = NIL;
        protect(&na, &nb);
        na = big(a);
        nb = big(b);
        EXPECT_TRUE(value(bignum_gcd(na, nb)) == static_cast<i128>(u)) << text(a) << " " << text(b);
        unprotect(2);
    }
    // Large operands with a known common factor.
    Node p = bignum_shift(make_fixnum(3), 500), q = NIL;
    protect(&p, &q);
    q = bignum_multiply(p, make_fixnum(7));
    p = bignum_multiply(p, make_fixnum(11));
    q = bignum_gcd(p, q);
    p = bignum_shift(make_fixnum(3), 500);
    EXPECT_EQ(bignum_compare(q, p), 0);
    unprotect(2);
}

TEST_F(Bignums, OperandsSurviveCollections) {
    // Every allocation collects: operands and intermediate results must stay
    // protected and digits be fetched again after each allocation.
    bool saved = gc_stress;
    gc_stress = true;
    Node a = big((i128{1} << 90) + 12345), b = NIL, r = NIL;
    protect(&a, &b, &r);
    b = big(-(i128{1} << 70) - 999);
    Node q = bignum_divide(a, b, &r);
    EXPECT_TRUE(value(q) == ((i128{1} << 90) + 12345) / (-(i128{1} << 70) - 999));
    EXPECT_TRUE(value(r) == ((i128{1} << 90) + 12345) % (-(i128{1} << 70) - 999));
    EXPECT_TRUE(value(number_multiply(a, make_fixnum(-3))) == -3 * ((i128{1} << 90) + 12345));
    char* t = integer_to_digits(number_add(a, b), 10);
    EXPECT_EQ(std::string(t), text((i128{1} << 90) + 12345 - (i128{1} << 70) - 999));
    free(t);
    unprotect(3);
    gc_stress = saved;
}
