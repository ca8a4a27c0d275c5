// Unit tests of the bignum digit kernels on plain digit arrays: results are
// checked against 128-bit machine arithmetic, a naive reference multiplier
// and independently computed texts of large numbers.
#include "numbers/digits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Digits = std::vector<Digit>;
using u128 = unsigned __int128;

// Digit arrays run from most to least significant, so filling starts at the last index. With n =
// 3, 0x12345 becomes {0, 1, 0x2345}. A larger n gives leading zeros; an n too small for v drops
// its high bits.
Digits from_u128(u128 v, uint32_t n) {
    Digits d(n);
    for (uint32_t i = n; i-- > 0;) {
        d[i] = static_cast<Digit>(v);
        v >>= 16;
    }
    return d;
}

// Inverse of from_u128. Only the last eight digits survive, because earlier ones are shifted out
// of the 128 bits; longer arrays must therefore have zeros in front.
u128 to_u128(const Digits& d) {
    u128 v = 0;
    for (Digit x : d) v = (v << 16) | x;
    return v;
}

// A nonzero first digit makes n the true length of the number, so callers can rely on the size and
// use the result as a divisor. Tests that want leading zeros write them in afterwards.
Digits random_digits(std::mt19937_64& rng, uint32_t n) {
    Digits d(n);
    for (auto& x : d) x = static_cast<Digit>(rng());
    // Now and then runs of 0 and 0xFFFF digits, which stress the carries.
    if (n > 2 && rng() % 4 == 0)
        for (uint32_t i = 1; i < n; i += 1 + rng() % 3) d[i] = rng() % 2 ? 0 : 0xFFFF;
    if (n > 0 && d[0] == 0) d[0] = 1;
    return d;
}

// Schoolbook product, least significant first, written independently.
Digits reference_mul(const Digits& a, const Digits& b) {
    // One 64-bit column per result digit, with column 0 the least significant. A product of two
    // digits is below 2^32, so a column can take as many of them as the shorter operand has digits
    // without overflowing, and carries can wait for the second loop.
    std::vector<uint64_t> acc(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            acc[(a.size() - 1 - i) + (b.size() - 1 - j)] += static_cast<uint64_t>(a[i]) * b[j];
    Digits r(acc.size());
    uint64_t carry = 0;
    for (size_t k = 0; k < acc.size(); ++k) {
        uint64_t t = acc[k] + carry;
        // Columns count up from the low end while r is stored high digit first, hence the mirrored
        // index. The top column receives no product, only the carry from below, and that carry
        // fits because a product never needs more than the two lengths together.
        r[r.size() - 1 - k] = static_cast<Digit>(t);
        carry = t >> 16;
    }
    return r;
}

// The result keeps its full a.size() + b.size() digits, leading zero included, just as
// reference_mul does, so the two vectors can be compared with ==. The added work digit keeps the
// buffer non-empty when the kernel asks for none.
Digits mul(const Digits& a, const Digits& b) {
    Digits r(a.size() + b.size());
    std::vector<Digit> work(digits_mul_work(a.size(), b.size()) + 1);
    digits_mul(a.data(), a.size(), b.data(), b.size(), r.data(), work.data());
    return r;
}

// Needs u.size() >= v.size(), since the unsigned subtraction would otherwise wrap around. The
// quotient gets nu - nv + 1 digits and may start with a zero; the remainder is as wide as the
// divisor.
void divmod(const Digits& u, const Digits& v, Digits* q, Digits* r) {
    q->assign(u.size() - v.size() + 1, 0);
    r->assign(v.size(), 0);
    std::vector<Digit> work(digits_divmod_work(u.size(), v.size()));
    digits_divmod(u.data(), u.size(), v.data(), v.size(), q->data(), r->data(), work.data());
}

// The buffer is sized from digits_text_size before the conversion and then cut to the length
// actually written, so the estimate may be larger than the text.
std::string to_text(const Digits& a, unsigned radix) {
    std::string out(digits_text_size(a.size(), radix), '\0');
    Digits work(a.size() + 2);
    size_t n = digits_to_text(a.data(), a.size(), radix, out.data(), work.data());
    out.resize(n);
    return out;
}

// The value ends up right-aligned in n digits with zeros in front, which lets it be compared
// directly with an array of the same fixed width.
Digits from_text(const std::string& s, unsigned radix, uint32_t n) {
    Digits r(n, 0);
    digits_from_text(s.data(), s.size(), radix, r.data(), n);
    return r;
}

// A returned carry of 0 after each multiplication shows that the power still fits in n digits.
// 3^500 has 793 bits and so needs 50 digits; its caller passes 60.
Digits power_of_three(unsigned e, uint32_t n) {
    Digits d(n, 0);
    d[n - 1] = 1;
    for (unsigned i = 0; i < e; ++i) EXPECT_EQ(digits_mul_add_small(d.data(), n, 3, 0), 0u);
    return d;
}

// Independently computed texts of 3^500 in several radixes, and of 100!.
static const struct {
    unsigned radix;
    // Digits above 9 are upper-case letters because the output of to_text is compared with this
    // string exactly.
    const char* text;
} POWER_OF_THREE_TEXTS[] = {
        {10,
         "363602917958699368423852670795433191180233850260016230403460358325806001915838954841985082"
         "629793887833081797025344038557528559315170130661429924309165620257800217712478476434501253"
         "42836565813209972590371590152578728008385990139795377610001"},
        {36,
         "2SM0E1285XTASZPQB8B14LN45N43T0U2VCJ5OV66IOOLQ94W66K9QS85ZHDBNS8V5Z1ZZEDTQF7OKTGA5YDJKPYSMA"
         "T91GAEOHW2OJUWHI931PF3VAFZWI16AMTR2XEKKMZ84PNW0K2G5BWL4AVR71FW29"},
        {7,
         "151511216110305365655523566523242511026161100552245540226645620141345430110424634566011365"
         "255623114500001406261136332063553633625605006010410536005333044331140602245310321050625632"
         "615241463554231006162220250065416150301206344353032651540524623022226401255053114234660152"
         "4251512401532"},
        {8,
         "131256454700530773540234416051556521364303427521520335104546600077707067773557615665230264"
         "274612275410154404033011223756530024165505057270406373661664370257336103551774764072600713"
         "6123277176621477346470065373140607020325061320074512216272174317474173435546766356421"},
        {16,
         "1655D2CE0563F7604E438536EA8BD18717A8D41BA44B36007FC71BFEEDF8DDAA6168BCC52F6106C8206C1293F7"
         "5602875A28BD71067DEC768F857B788769FE7D07580E5E29AFCFD919FB9A70357D9830E106A8C5A03CA5239747"
         "C67CF0F71DB37D9DD11"},
        {2,
         "101100101010111010010110011100000010101100011111101110110000001001110010000111000010100110"
         "110111010101000101111010001100001110001011110101000110101000001101110100100010010110011011"
         "000000000011111111100011100011011111111101110110111111000110111011010101001100001011010001"
         "011110011000101001011110110000100000110110010000010000001101100000100101001001111110111010"
         "101100000001010000111010110100010100010111101011100010000011001111101111011000111011010001"
         "111100001010111101101111000100001110110100111111110011111010000011101011000000011100101111"
         "000101001101011111100111111011001000110011111101110011010011100000011010101111101100110000"
         "011000011100001000001101010100011000101101000000011110010100101001000111001011101000111110"
         "0011001111100111100001111011100011101101100110111110110011101110100010001"},
        {3,
         "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000"}};

// 100! has 158 decimal digits and ends in 24 zeros, one for each factor 5 in 1 to 100: 20
// multiples of 5 plus 4 of 25.
static const char FACTORIAL_100[] =
    "933262154439441526816992388562667004907159682643816214685929638952175999932299156089414639"
         "76156518286253697920827223758251185210916864000000000000000000000000";

}  // namespace

TEST(Digits, AddAndSubtractAgainstMachineArithmetic) {
    // A fixed seed repeats the same operands on each run, so a failing round can be reproduced.
    std::mt19937_64 rng(1);
    for (int round = 0; round < 2000; ++round) {
        // At most seven digits, or 112 bits, per operand: the sum then fits in eight digits and in
        // u128, and no carry may leave the kernel.
        uint32_t na = 1 + rng() % 7, nb = 1 + rng() % 7;
        Digits a = random_digits(rng, na), b = random_digits(rng, nb);
        u128 x = to_u128(a), y = to_u128(b);
        Digits sum(8);
        EXPECT_EQ(digits_add(a.data(), na, b.data(), nb, sum.data(), 8), 0u);
        EXPECT_TRUE(to_u128(sum) == x + y);
        // The subtraction below is expected to return no borrow, so the larger value must come
        // first. The digit counts have to be swapped along with the arrays they describe.
        if (x < y) {
            std::swap(a, b);
            std::swap(x, y);
            std::swap(na, nb);
        }
        Digits diff(7);
        EXPECT_EQ(digits_sub(a.data(), na, b.data(), nb, diff.data(), 7), 0u);
        EXPECT_TRUE(to_u128(diff) == x - y);
        EXPECT_EQ(digits_compare(a.data(), na, b.data(), nb), x == y ? 0 : 1);
        EXPECT_EQ(digits_compare(b.data(), nb, a.data(), na), x == y ? 0 : -1);
    }
}

TEST(Digits, CarriesAndBorrowsRunThroughEveryDigit) {
    Digits ones(6, 0xFFFF), one{1}, r(6);
    // 2^96 - 1 plus 1 is 2^96, which leaves six zero digits and a carry out of 1.
    EXPECT_EQ(digits_add(ones.data(), 6, one.data(), 1, r.data(), 6), 1u);
    EXPECT_TRUE(digits_are_zero(r.data(), 6));
    // 2^80 minus 1: the borrow starts at the lowest digit and has to travel up to the 1 in the top
    // digit.
    Digits top{1, 0, 0, 0, 0, 0};
    EXPECT_EQ(digits_sub(top.data(), 6, one.data(), 1, r.data(), 6), 0u);
    EXPECT_EQ(r, (Digits{0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    // In place, the shortcut that stops once the carry is gone.
    Digits a{7, 0xFFFF, 0xFFFF};
    // The carry crosses two 0xFFFF digits and is absorbed by the 7, giving {8, 0, 0}. The output
    // is also the first operand here, and the subtraction that follows must restore it.
    EXPECT_EQ(digits_add(a.data(), 3, one.data(), 1, a.data(), 3), 0u);
    EXPECT_EQ(a, (Digits{8, 0, 0}));
    EXPECT_EQ(digits_sub(a.data(), 3, one.data(), 1, a.data(), 3), 0u);
    EXPECT_EQ(a, (Digits{7, 0xFFFF, 0xFFFF}));
    Digits b{0xFFFF, 0xFFFF};
    EXPECT_EQ(digits_increment(b.data(), 2), 1u);
    EXPECT_EQ(b, (Digits{0, 0}));
}

TEST(Digits, MultiplyMatchesTheReferenceAtEverySize) {
    std::mt19937_64 rng(2);
    // Sizes on both sides of the Karatsuba threshold, balanced and not.
    const uint32_t sizes[] = {1, 2, 3, 17, 39, 40, 41, 64, 79, 80, 81, 100, 157, 300, 513};
    for (uint32_t na : sizes)
        for (uint32_t nb : sizes) {
            Digits a = random_digits(rng, na), b = random_digits(rng, nb);
            // ASSERT rather than EXPECT ends the test at the first mismatch, instead of printing
            // long vectors for many of the 225 size pairs.
            ASSERT_EQ(mul(a, b), reference_mul(a, b)) << na << "x" << nb;
        }
    // Several levels of Karatsuba's recursion, balanced and unbalanced.
    const uint32_t large[][2] = {{2000, 2000}, {2999, 1800}, {6000, 700}, {1025, 5}};
    for (const auto& size : large) {
        Digits a = random_digits(rng, size[0]), b = random_digits(rng, size[1]);
        ASSERT_EQ(mul(a, b), reference_mul(a, b)) << size[0] << "x" << size[1];
    }
    // All-ones operands have the largest partial sums.
    Digits f(200, 0xFFFF);
    EXPECT_EQ(mul(f, f), reference_mul(f, f));
    // Leading zeros in the operands.
    Digits z = random_digits(rng, 120);
    // The array length no longer equals the number of significant digits, yet the product must
    // still fill all 320 digits, zeros included.
    z[0] = z[1] = z[2] = 0;
    EXPECT_EQ(mul(z, f), reference_mul(z, f));
}

TEST(Digits, SmallMultiplyAndDivideAgainstMachineArithmetic) {
    std::mt19937_64 rng(3);
    for (int round = 0; round < 2000; ++round) {
        Digits a = random_digits(rng, 4);
        u128 x = to_u128(a);
        // Setting the low bit keeps m from being 0, which matters because m also serves as a
        // divisor below.
        uint32_t m = static_cast<uint32_t>(rng()) | 1;
        uint32_t add = static_cast<uint32_t>(rng());
        Digits b = a;
        // Two zero digits in front make room for the growth: a 64-bit value times a 32-bit factor
        // plus a 32-bit addend stays below 2^96, so six digits suffice and the carry must be 0.
        b.insert(b.begin(), 2, 0);
        EXPECT_EQ(digits_mul_add_small(b.data(), 6, m, add), 0u);
        EXPECT_TRUE(to_u128(b) == x * m + add);
        // 65535, 65536 and 65537 lie on both sides of the border between one-digit and two-digit
        // divisors.
        const uint32_t divisors[] = {m, 10000, 1000000000u, 3, 65535, 65536, 65537};
        for (uint32_t d : divisors) {
            // The quotient replaces the dividend in place, so each divisor needs a fresh copy of
            // a.
            Digits c = a;
            uint32_t rem = digits_div_small(c.data(), 4, d);
            EXPECT_TRUE(to_u128(c) == x / d);
            EXPECT_EQ(rem, static_cast<uint32_t>(x % d));
        }
    }
}

TEST(Digits, LongDivisionAgainstMachineArithmetic) {
    std::mt19937_64 rng(4);
    for (int round = 0; round < 5000; ++round) {
        // nv is 2 to 7 and nu runs from nv to 8; with nv = 7, for example, the remainder modulo 2
        // gives nu = 7 or 8. This keeps nu >= nv, as divmod requires, and both values inside u128.
        uint32_t nv = 2 + rng() % 6, nu = nv + rng() % (9 - nv);  // up to 8 digits: both limb widths
        Digits u = random_digits(rng, nu), v = random_digits(rng, nv);
        // A top digit of 1 to 4 has 13 to 15 zero bits above its highest set bit. In rounds
        // divisible by 15 the next line sets the high bit as well, so no shift remains.
        if (round % 3 == 0) v[0] = static_cast<Digit>(1 + rng() % 4);   // large normalisation shift
        if (round % 5 == 0) v[0] = 0x8000 | v[0];                       // no shift
        if (round % 7 == 0) u[0] = 0;                                  // dividend with a leading zero
        u128 x = to_u128(u), y = to_u128(v);
        Digits q, r;
        divmod(u, v, &q, &r);
        EXPECT_TRUE(to_u128(q) == x / y);
        EXPECT_TRUE(to_u128(r) == x % y);
    }
}

TEST(Digits, LongDivisionOfLargeOperandsSatisfiesTheIdentity) {
    std::mt19937_64 rng(5);
    for (int round = 0; round < 200; ++round) {
        uint32_t nv = 2 + rng() % 150, nu = nv + rng() % 200;
        Digits u = random_digits(rng, nu), v = random_digits(rng, nv);
        if (round % 4 == 0)  // divisor digits that make the quotient estimate too large
            for (uint32_t i = 1; i < nv; ++i) v[i] = 0xFFFF;
        if (round % 4 == 1) v[0] = 0x8000;
        Digits q, r;
        divmod(u, v, &q, &r);
        // This bound is needed beside the identity below: q * v + r == u alone would also hold for
        // a quotient one too small with a remainder too large by v. Together the two checks leave
        // one possible answer.
        EXPECT_LT(digits_compare(r.data(), r.size(), v.data(), v.size()), 0);
        // q * v + r == u
        Digits back = mul(q, v);
        Digits sum(back.size());
        // back has (nu - nv + 1) + nv = nu + 1 digits, one more than u, so the sum cannot carry
        // out if the division is right. The final comparison is by value and has to accept that
        // extra leading zero.
        EXPECT_EQ(digits_add(back.data(), back.size(), r.data(), r.size(), sum.data(), sum.size()), 0u);
        EXPECT_EQ(digits_compare(sum.data(), sum.size(), u.data(), u.size()), 0) << nu << "/" << nv;
    }
    // An exact product divides back without remainder.
    Digits a = random_digits(rng, 90), b = random_digits(rng, 60);
    Digits p = mul(a, b), q, r;
    divmod(p, b, &q, &r);
    EXPECT_TRUE(digits_are_zero(r.data(), r.size()));
    // q has 150 - 60 + 1 = 91 digits but a has 90, so the vectors cannot be compared with ==.
    EXPECT_EQ(digits_compare(q.data(), q.size(), a.data(), a.size()), 0);
}

// Euclid's algorithm by long division, for checking the fast method.
Digits reference_gcd(Digits a, Digits b) {
    // Leading zeros must go before each step, because the loop chooses its method by vector size.
    // It also gives the result the same trimmed form that gcd returns.
    auto strip = [](Digits& d) {
        uint32_t f = digits_first_significant(d.data(), d.size());
        d.erase(d.begin(), d.begin() + f);
    };
    strip(a);
    strip(b);
    // For 12 and 18 the pairs are (12, 18), (18, 12), (12, 6), (6, 0), and the result is 6. The
    // first step merely swaps the operands, so their order does not matter.
    while (!digits_are_zero(b.data(), b.size())) {
        Digits r;
        if (b.size() == 1) {
            Digits q = a;
            // digits_div_small overwrites its dividend with the quotient, so it works on a copy;
            // only the returned remainder is kept. It is below b[0] and therefore fits in one
            // digit.
            r = {static_cast<Digit>(digits_div_small(q.data(), q.size(), b[0]))};
        } else if (a.size() < b.size()) {
            // A trimmed number with fewer digits is smaller, so it is its own remainder. Handling
            // this here also keeps divmod's size precondition.
            r = a;
        } else {
            Digits q;
            divmod(a, b, &q, &r);
        }
        strip(r);
        a = b;
        b = r;
    }
    return a;
}

Digits gcd(const Digits& a, const Digits& b) {
    uint32_t n = a.size() > b.size() ? a.size() : b.size();
    Digits r(n);
    std::vector<Digit> work(digits_gcd_work(a.size(), b.size()));
    uint32_t first = digits_gcd(a.data(), a.size(), b.data(), b.size(), r.data(), n, work.data());
    // The kernel returns the index of the first digit that belongs to the result. Cutting there
    // removes the leading zeros, so == works against reference_gcd.
    return Digits(r.begin() + first, r.end());
}

TEST(Digits, GreatestCommonDivisorMatchesEuclid) {
    std::mt19937_64 rng(9);
    for (int round = 0; round < 400; ++round) {
        uint32_t nc = 1 + rng() % 40, nx = 1 + rng() % 60, ny = 1 + rng() % 60;
        Digits c = random_digits(rng, nc);
        // The shared factor c makes the gcd at least c, where two unrelated random numbers would
        // mostly have a tiny one. The products may begin with a zero digit, so untrimmed operands
        // are covered too.
        Digits a = mul(c, random_digits(rng, nx)), b = mul(c, random_digits(rng, ny));
        if (round % 10 == 0) b = a;
        ASSERT_EQ(gcd(a, b), reference_gcd(a, b)) << round;
        ASSERT_EQ(gcd(b, a), reference_gcd(a, b)) << round;
    }
    // Consecutive Fibonacci numbers: every quotient is 1, the gcd is 1.
    Digits f0(60, 0), f1(60, 0);
    // The pair starts as F(0), F(1) and ends as F(1000), F(1001). The latter has 694 bits, or 44
    // digits, well within 60, so the carry of digits_add can be ignored.
    f1[59] = 1;
    for (int i = 0; i < 1000; ++i) {
        Digits next(60);
        digits_add(f0.data(), 60, f1.data(), 60, next.data(), 60);
        f0 = f1;
        f1 = next;
    }
    EXPECT_EQ(gcd(f1, f0), Digits{1});
    // Zero operands and single digits.
    Digits z{0, 0}, x = random_digits(rng, 30);
    EXPECT_EQ(gcd(x, z), reference_gcd(x, z));
    EXPECT_EQ(gcd(z, x), reference_gcd(x, z));
    EXPECT_EQ(gcd(Digits{12}, Digits{18}), Digits{6});
    EXPECT_EQ(gcd(Digits{0, 0, 0, 0, 0, 7}, Digits{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}), Digits{7});  // 7 divides 2^96 - 1
    // 11 does not divide 2^96 - 1: 2^10 leaves 1 modulo 11, so 2^96 leaves the same as 2^6 = 64,
    // which is 9, and 9 - 1 = 8 is not 0.
    EXPECT_EQ(gcd(Digits{0, 11}, Digits{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}), Digits{1});
}

TEST(Digits, Shifts) {
    std::mt19937_64 rng(6);
    for (int round = 0; round < 1000; ++round) {
        Digits a = random_digits(rng, 3);
        u128 x = to_u128(a);
        unsigned bits = 1 + rng() % 15;
        // Up to 15 bits can leave the top digit, so the left shift writes one digit more than it
        // reads.
        Digits l(4);
        digits_shift_left(a.data(), 3, bits, l.data());
        EXPECT_TRUE(to_u128(l) == x << bits);
        Digits r(3);
        bool lost = digits_shift_right(a.data(), 3, bits, r.data());
        EXPECT_TRUE(to_u128(r) == x >> bits);
        // The return value tells whether a 1 bit was shifted out. With bits = 3 the mask is 7, so
        // a value ending in 100 reports true and one ending in 000 false.
        EXPECT_EQ(lost, (x & ((u128{1} << bits) - 1)) != 0);
        // A shift by 0 must act as a plain copy and report nothing lost.
        EXPECT_FALSE(digits_shift_right(a.data(), 3, 0, r.data()));
        EXPECT_EQ(r, a);
    }
}

TEST(Digits, TextOfALargeNumberInSeveralRadixes) {
    Digits p = power_of_three(500, 60);
    for (const auto& c : POWER_OF_THREE_TEXTS) {
        EXPECT_EQ(to_text(p, c.radix), c.text) << "radix " << c.radix;
        EXPECT_EQ(from_text(c.text, c.radix, 60), p) << "radix " << c.radix;
        // Lower-case letters read as upper case.
        std::string lower = c.text;
        // Decimal digits pass through tolower unchanged, so this makes a difference only for the
        // texts that contain letters.
        for (char& ch : lower) ch = static_cast<char>(tolower(ch));
        EXPECT_EQ(from_text(lower, c.radix, 60), p) << "radix " << c.radix;
    }
    Digits f(50, 0);
    f[49] = 1;
    for (uint32_t k = 2; k <= 100; ++k) EXPECT_EQ(digits_mul_add_small(f.data(), 50, k, 0), 0u);
    EXPECT_EQ(to_text(f, 10), FACTORIAL_100);
}

TEST(Digits, TextOfSmallValuesInEveryRadix) {
    std::mt19937_64 rng(7);
    for (unsigned radix = 2; radix <= 36; ++radix) {
        // Zero has no significant digits and so gives an empty text, not "0". The expected string
        // built below follows the same rule when x is 0.
        EXPECT_EQ(to_text(Digits{0, 0}, radix), "");
        for (int round = 0; round < 50; ++round) {
            // Shifting by 0 to 127 bits varies the length of the number, from the full 128 bits
            // down to a single bit.
            u128 x = (static_cast<u128>(rng()) << 64 | rng()) >> (rng() % 128);
            std::string expect;
            // Division yields the lowest digit first, so each one is put in front: 255 in radix 16
            // gives "F", then "FF".
            for (u128 v = x; v; v /= radix) expect.insert(expect.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[v % radix]);
            Digits d = from_u128(x, 8);
            EXPECT_EQ(to_text(d, radix), expect) << radix;
            EXPECT_TRUE(to_u128(from_text(expect, radix, 9)) == x) << radix;
        }
    }
}

TEST(Digits, TextChunks) {
    const struct { unsigned radix, chunk; uint32_t divisor; } cases[] = {
        {2, 31, 2147483648u}, {10, 9, 1000000000u}, {16, 7, 268435456u}, {36, 6, 2176782336u}, {3, 20, 3486784401u}};
    for (const auto& c : cases) {
        uint32_t d;
        // The chunk is the largest number of text digits whose power of the radix fits in 32 bits,
        // and the divisor is that power. For 16 it is 7, as 16^7 = 2^28 fits and 16^8 = 2^32 does
        // not.
        EXPECT_EQ(digits_text_chunk(c.radix, &d), c.chunk);
        EXPECT_EQ(d, c.divisor);
    }
}

TEST(Digits, BitwiseCombineAsTwosComplement) {
    std::mt19937_64 rng(8);
    // The loop counts through the enumerators by value, so they must be consecutive, and a
    // function added between these two also needs a case in the switch.
    for (int f = DF_AND; f <= DF_ORC2; ++f) {
        for (int round = 0; round < 300; ++round) {
            // Values of up to 62 bits, as sign and magnitude.
            int64_t x = static_cast<int64_t>(rng()) >> (2 + rng() % 60);
            int64_t y = static_cast<int64_t>(rng()) >> (2 + rng() % 60);
            // Random values seldom reach these: zero against a number whose two's complement is
            // all ones, and -65536, whose magnitude has a zero low digit, so that the negation has
            // to carry into the next digit.
            if (round == 0) x = 0, y = -1;
            if (round == 1) x = -65536, y = -65536;
            // Negation is done on the unsigned type, where it is defined for any value.
            uint64_t mx = x < 0 ? -static_cast<uint64_t>(x) : x, my = y < 0 ? -static_cast<uint64_t>(y) : y;
            Digits dx = from_u128(mx, 4), dy = from_u128(my, 4);
            int64_t expect = 0;
            switch (f) {
            case DF_AND: expect = x & y; break;
            case DF_IOR: expect = x | y; break;
            case DF_XOR: expect = x ^ y; break;
            case DF_EQV: expect = ~(x ^ y); break;
            case DF_NAND: expect = ~(x & y); break;
            case DF_NOR: expect = ~(x | y); break;
            case DF_ANDC1: expect = ~x & y; break;
            case DF_ANDC2: expect = x & ~y; break;
            case DF_ORC1: expect = ~x | y; break;
            case DF_ORC2: expect = x | ~y; break;
            }
            auto df = static_cast<DigitFunction>(f);
            // The sign comes from the function and the operand signs alone; digits_combine then
            // delivers just the magnitude.
            bool negative = digits_combine_negative(df, x < 0, y < 0);
            EXPECT_EQ(negative, expect < 0);
            // The result gets a digit more than the operands because a magnitude can grow: -65535
            // & -2 is -65536, and 0x10000 needs two digits where both inputs need one.
            Digits r(5);
            digits_combine(df, x < 0, dx.data(), 4, y < 0, dy.data(), 4, r.data(), 5);
            uint64_t mag = expect < 0 ? -static_cast<uint64_t>(expect) : expect;
            EXPECT_TRUE(to_u128(r) == mag) << f << " " << x << " " << y;
        }
    }
}
