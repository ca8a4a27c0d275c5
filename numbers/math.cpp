// Rounding, rationals, complex and transcendental functions: the division
// with rounding (TRUNCATE FLOOR CEILING ROUND REM MOD), GCD and LCM, EXPT,
// EXP LOG SQRT SIN COS TAN ASIN ACOS ATAN with their complex extensions,
// PHASE, COMPLEX CONJUGATE REALPART IMAGPART and RATIONAL.
#include "numbers/math.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "memory/alloc.h"
#include "numbers/bignum.h"
#include "numbers/numbers.h"
#include "numbers/arith.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

#include <cmath>

namespace {

constexpr double PI = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;

inline Node fixnum_zero() { return make_fixnum(0); }
// A RATIO keeps its numerator in the car and its denominator in the cdr. An integer passes as x/1,
// so divide_exact can mix integers and ratios without separate cases.
inline Node numerator_of(Node x) { return is_ratio(x) ? car(x) : x; }
inline Node denominator_of(Node x) { return is_ratio(x) ? cdr(x) : make_fixnum(1); }

[[noreturn]] void zero_argument() { raise_failure("illegal zero argument"); }

// ---- division with rounding --------------------------------------------------------

// The fixnum path: 64-bit arithmetic, so that -2147483648 / -1 needs no detour.
void divide_fixnums(int32_t number, int32_t divisor, Rounding mode, Node* q, Node* r) {
    int64_t n = number, d = divisor;
    // C++ division truncates toward zero, so rr takes the sign of n. Each mode then moves the
    // quotient by at most one and corrects rr so that n = qq * d + rr still holds: -7 by 2 starts
    // as -3 and -1, and R_FLOOR makes it -4 and 1.
    int64_t qq = n / d, rr = n % d;
    if (rr != 0) {
        switch (mode) {
        case R_TRUNCATE: break;
        case R_CEILING:
            if ((rr > 0 && d > 0) || (rr < 0 && d < 0)) ++qq, rr -= d;
            break;
        case R_FLOOR:
            if ((rr < 0 && d > 0) || (rr > 0 && d < 0)) --qq, rr += d;
            break;
        case R_ROUND: {
            // Comparing twice the remainder with the divisor, both as magnitudes, avoids
            // fractions. A tie moves only an odd quotient: 7 by 2 goes from 3 to 4 with remainder
            // -1, while 5 by 2 stays at 2 with remainder 1.
            int64_t twice = 2 * (rr < 0 ? -rr : rr), whole = d < 0 ? -d : d;
            if (twice > whole || (twice == whole && (qq & 1))) {
                // Equal signs of remainder and divisor mean the exact quotient lies above the
                // truncated one, otherwise below it.
                if ((rr > 0) == (d > 0)) ++qq, rr -= d;
                else --qq, rr += d;
            }
            break;
        }
        }
    }
    *r = make_fixnum(static_cast<int32_t>(rr));
    // The remainder node is already stored when make_integer64 allocates, and that may collect, so
    // its location is protected until the quotient exists. The quotient can need a BIGNUM:
    // -2147483648 by -1 gives 2147483648.
    protect(r);
    *q = make_integer64(qq);
    unprotect(1);
}

// The exact path for integers and ratios.
void divide_exact(Node number, Node divisor, Rounding mode, Node* q, Node* r) {
    Node quo = NIL, rem = NIL, t1 = NIL, t2 = NIL;
    // Every intermediate node lives in one of these six locations, because each arithmetic call
    // below may collect. The count must match the unprotect at the end.
    protect(&number, &divisor, &quo, &rem, &t1, &t2);
    if (is_integer(number) && is_integer(divisor)) {
        quo = integer_divide(number, divisor, &rem);
    } else {
        // (p/q) / (r/s): p s divided by r q, the remainder scaled by 1 / (q s).
        t1 = number_multiply(numerator_of(number), denominator_of(divisor));
        t2 = number_multiply(numerator_of(divisor), denominator_of(number));
        quo = integer_divide(t1, t2, &rem);
        t1 = number_multiply(denominator_of(number), denominator_of(divisor));
        // Example: 7/2 by 2/3 divides 21 by 4, giving 5 with remainder 1. The denominators
        // multiply to 6, so the remainder is 1/6, and 5 * 2/3 + 1/6 is 7/2 again.
        rem = number_divide(rem, t1);
    }
    if (!number_zerop(rem)) {
        // The signs are taken once, before any correction. The modes only choose a step, and the
        // quotient and remainder are then changed together so that number = quo * divisor + rem is
        // kept.
        const bool rp = number_plusp(rem), rm = number_minusp(rem);
        const bool dp = number_plusp(divisor), dm = number_minusp(divisor);
        int step = 0;  // +1: q + 1, r - d; -1: q - 1, r + d
        switch (mode) {
        case R_TRUNCATE: break;
        case R_CEILING:
            if ((rp && dp) || (rm && dm)) step = 1;
            break;
        case R_FLOOR:
            if ((rm && dp) || (rp && dm)) step = -1;
            break;
        case R_ROUND: {
            t1 = number_divide(divisor, make_fixnum(dm ? -2 : 2));  // |d| / 2
            t2 = rm ? number_negate(rem) : rem;
            int c = number_compare(t2, t1);
            // Parity is that of the truncated quotient, so a tie steps away from an odd value and
            // lands on an even one. The remainder is not zero here, so rp == dp means that it has
            // the sign of the divisor.
            if (c > 0 || (c == 0 && number_oddp(quo))) step = rp == dp ? 1 : -1;
            break;
        }
        }
        if (step > 0) {
            quo = number_increment(quo);
            rem = number_subtract(rem, divisor);
        } else if (step < 0) {
            quo = number_decrement(quo);
            rem = number_add(rem, divisor);
        }
    }
    *q = quo;
    *r = rem;
    unprotect(6);
}

// Follows the same scheme as the fixnum path, but keeps the quotient as a whole-valued double
// until the end. The quotient comes out as an integer node and the remainder as a FLONUM: 7.5 by
// 2.0 with R_ROUND starts as 3 and 1.5 and ends as 4 and -0.5.
void divide_floats(double a, double c, Rounding mode, Node* q, Node* r) {
    if (c == 0.0) zero_argument();
    double w;
    std::modf(a / c, &w);
    double rr = a - c * w;
    if (rr != 0.0) {
        switch (mode) {
        case R_TRUNCATE: break;
        case R_CEILING:
            if ((rr > 0 && c > 0) || (rr < 0 && c < 0)) w += 1.0, rr -= c;
            break;
        case R_FLOOR:
            if ((rr < 0 && c > 0) || (rr > 0 && c < 0)) w -= 1.0, rr += c;
            break;
        case R_ROUND: {
            double h = std::fabs(c) * 0.5, ar = std::fabs(rr), half;
            // Halving an odd whole number leaves a fraction of 0.5, which gives the parity without
            // converting w to an integer type that might not hold it.
            bool odd = std::modf(std::fabs(w) / 2.0, &half) >= 0.5;
            if (ar > h || (ar == h && odd)) {
                if ((rr > 0) == (c > 0)) w += 1.0, rr -= c;
                else w -= 1.0, rr += c;
            }
            break;
        }
        }
    }
    *r = make_flonum(rr);
    protect(r);
    // The range is tested before the cast because converting an out-of-range double to int32_t is
    // undefined in C++. Larger quotients are built as BIGNUMs.
    if (w >= -2147483648.0 && w <= 2147483647.0) *q = make_fixnum(static_cast<int32_t>(w));
    else *q = integer_normal(bignum_from_double(w));
    unprotect(1);
}

// ---- complex helpers on pairs of doubles ----------------------------------------------

void complex_log(double x, double y, double* re, double* im) {
    double m = complex_magnitude(x, y);
    if (m == 0.0) zero_argument();
    *re = std::log(m);
    *im = std::atan2(y, x);
}

void complex_sqrt(double x, double y, double* re, double* im) {
    double m = complex_magnitude(x, y);
    if (m == 0.0) {
        *re = *im = 0.0;
    } else if (x > 0) {
        // Each branch computes first the part whose square root adds two non-negative terms, then
        // gets the other by dividing y by twice that part. This avoids cancellation and a zero
        // divisor. For 3 + 4i, m is 5, t is 2 and the result is 2 + i.
        double t = std::sqrt(0.5 * (m + x));
        *re = t;
        *im = y / t / 2.0;
    } else {
        double t = std::sqrt(0.5 * (m - x));
        // The imaginary part takes the sign of y, which keeps the real part y / t / 2 from being
        // negative: -3 + 4i gives 1 + 2i and -3 - 4i gives 1 - 2i.
        if (y < 0) t = -t;
        *re = y / t / 2.0;
        *im = t;
    }
}

void complex_power(double zr, double zi, double wr, double wi, double* re, double* im) {
    // The zero exponent is tested before the zero base, so zero to the power zero yields 1 in this
    // helper. Both tests must precede the logarithm, which has no finite value at zero.
    if (wr == 0.0 && wi == 0.0) {
        *re = 1.0;
        *im = 0.0;
        return;
    }
    if (zr == 0.0 && zi == 0.0) {
        *re = *im = 0.0;
        return;
    }
    // Uses z^w = exp(w log z), with log z = l + a i. The real part of the product gives the
    // modulus and the imaginary part the angle. For i squared, l is 0 and a is pi/2, so the
    // modulus is 1 and the angle pi, which is -1 up to rounding.
    double l = std::log(complex_magnitude(zr, zi)), a = std::atan2(zi, zr);
    double modulus = std::exp(wr * l - wi * a), angle = wi * l + wr * a;
    *re = modulus * std::cos(angle);
    *im = modulus * std::sin(angle);
}

// asin (acos false) or acos (acos true) of the complex (a, b).
void complex_arc(double a, double b, bool acos, double* re, double* im) {
    double sr, si, lr, li;
    // This is sqrt(1 - z^2) for z = a + bi. The arc sine is then -i log(iz + root) and the arc
    // cosine -i log(z + i root). Multiplying by -i turns lr + li i into li - lr i, hence the
    // swapped parts and the sign at the end.
    complex_sqrt(1.0 - a * a + b * b, -2.0 * a * b, &sr, &si);
    if (acos) complex_log(a - si, sr + b, &lr, &li);
    else complex_log(sr - b, a + si, &lr, &li);
    *re = li;
    *im = -lr;
}

// The one-argument arc tangent of the complex (a, b).
void complex_atan(double a, double b, double* re, double* im) {
    double r1, i1, r2, i2;
    // Computes (log(1 + iz) - log(1 - iz)) / 2i. At z = i the first logarithm has a zero argument
    // and at z = -i the second, so complex_log raises the error for both points.
    complex_log(1.0 - b, a, &r1, &i1);
    complex_log(1.0 + b, -a, &r2, &i2);
    complex_divide(r1 - r2, i1 - i2, 0.0, 2.0, re, im);
}

Node pair_result(double re, double im) { return make_complex(re, im); }

// log |x| of a non-zero real. An integer or ratio beyond the double range
// goes through its mantissa and binary exponent, so that its logarithm is
// finite.
double log_magnitude(Node x) {
    double d = std::fabs(to_double(x));
    if ((std::isfinite(d) && d != 0.0) || is_flonum(x)) return std::log(d);
    // The logarithm of a quotient is the difference of the logarithms, so each part can be out of
    // double range on its own. The recursion ends there, as the parts of a RATIO are integers.
    if (is_ratio(x)) return log_magnitude(car(x)) - log_magnitude(cdr(x));
    int e;
    double m = std::fabs(bignum_mantissa(x, &e));
    // The factor is the natural logarithm of 2: with x = m * 2^e, log x is log m + e log 2. For
    // 2^2000 the sum is about 1386.3, although the number itself exceeds the double range.
    return std::log(m) + e * 0.6931471805599453;
}

// The square root of a non-negative real, through the mantissa for an
// integer or ratio beyond the double range.
double sqrt_of_real(Node x) {
    double d = to_double(x);
    if (std::isfinite(d) || is_flonum(x) || is_ratio(x)) return std::sqrt(d);
    int e;
    double m = bignum_mantissa(x, &e);
    // The exponent must be even to be halved exactly. An odd one passes a factor of 2 to the
    // mantissa: m * 2^2001 becomes 2m * 2^2000, with root sqrt(2m) * 2^1000.
    if (e % 2) {
        m *= 2.0;
        --e;
    }
    return std::ldexp(std::sqrt(m), e / 2);
}

// The complex logarithm of a number, with log_magnitude for a real.
void number_log(Node x, double* re, double* im) {
    if (is_complex(x)) {
        double a, b;
        complex_pair(x, &a, &b);
        complex_log(a, b, re, im);
        return;
    }
    if (number_zerop(x)) zero_argument();
    *re = log_magnitude(x);
    *im = number_minusp(x) ? std::atan2(0.0, -1.0) : std::atan2(0.0, to_double(x));
}

// The one number argument of an elementary function.
Node math_argument() {
    Node x = next_arg();
    last_arg();
    if (!is_number(x)) bad_type(x);
    return x;
}

// ---- EXPT -----------------------------------------------------------------------------------

// Repeated squaring for an integer power; exact for rational bases.
Node expt_loop(Node base, Node power) {
    Node result = make_fixnum(1), q = NIL, r = NIL;
    protect(&base, &power, &result, &q, &r);
    // A negative power is turned into a positive power of the reciprocal, which stays exact for a
    // rational base: 2 to the -3 becomes 1/2 to the 3. The loop therefore sees only non-negative
    // powers.
    if (number_minusp(power)) {
        base = number_divide(make_fixnum(1), base);
        power = number_negate(power);
    }
    for (;;) {
        // Each pass splits off the lowest binary digit of the power and multiplies the result by
        // the current square when that digit is 1. For 2 to the 5, the base runs through 2, 4 and
        // 16, and the result is 2 * 16 = 32.
        divide_with_rounding(power, make_fixnum(2), R_TRUNCATE, &q, &r);
        if (!number_zerop(r)) result = number_multiply(result, base);
        // Leaving before the next squaring saves a product that would not be used and that could
        // be a very large BIGNUM.
        if (number_zerop(q)) break;
        base = number_multiply(base, base);
        power = q;
    }
    unprotect(5);
    return result;
}

// The exact value of a finite double.
Node rational_of_double(Node x) {
    double v = flonum_value(x);
    if (!std::isfinite(v)) bad_type(x);
    int e;
    double m = std::frexp(std::fabs(v), &e);
    // Doubling m while lowering e keeps |v| = m * 2^e, until m is a whole number. 0.75 goes from
    // 0.75 and 0 through 1.5 and -1 to 3 and -2, giving 3/4. Zero passes at once with m and e both
    // 0.
    while (m != std::floor(m)) {
        m *= 2.0;
        --e;
    }
    // An exponent of zero or more means v is itself a whole number, so no denominator is needed.
    if (e >= 0) return integer_normal(bignum_from_double(v));
    // The denominator 2^-e is built by a shift: it may lie beyond the double range.
    Node num = NIL;
    protect(&num);
    num = integer_normal(bignum_from_double(v < 0 ? -m : m));
    Node den = integer_normal(bignum_shift(make_fixnum(1), -e));
    Node r = make_ratio(num, den);
    unprotect(1);
    return r;
}

// The divisor defaults to 1. Both values go into the results array with a count of 2, and the
// quotient is also returned as the primary value.
Node rounding_builtin(Rounding mode) {
    Node x = next_arg();
    Node d = more_args() ? next_arg() : make_fixnum(1);
    last_arg();
    Node q, r;
    divide_with_rounding(x, d, mode, &q, &r);
    result_count = 2;
    results[0] = q;
    results[1] = r;
    return q;
}

// The mode decides the sign of the remainder. Truncation gives it the sign of the number and
// flooring that of the divisor: for -7 and 2, REM gives -1 and MOD gives 1. Unlike the rounding
// functions, the divisor is required here.
Node remainder_builtin(Rounding mode) {
    Node x = next_arg();
    Node d = next_arg();
    last_arg();
    Node q, r;
    divide_with_rounding(x, d, mode, &q, &r);
    return r;
}

Node next_integer() { return next_arg_if(is_integer); }

}  // namespace

Node number_expt(Node base, Node power) {
    // A FIXNUM 0 power gives one in the base's own kind of number, and a zero base is no
    // exception. Only other zero powers, such as 0.0, reach the zero-base check that follows.
    if (is_fixnum_value(power, 0)) {
        if (is_rational(base)) return make_fixnum(1);
        if (is_flonum(base)) return make_flonum(1.0);
        return is_exact_complex(base) ? make_fixnum(1) : make_complex(1.0, 0.0);
    }
    if (number_zerop(base) && (number_zerop(power) || number_minusp(power))) zero_argument();
    if (is_complex(base) || is_complex(power)) {
        double zr, zi, wr, wi, re, im;
        complex_pair(base, &zr, &zi);
        complex_pair(power, &wr, &wi);
        complex_power(zr, zi, wr, wi, &re, &im);
        return pair_result(re, im);
    }
    if (is_integer(power)) {
        if (is_fixnum(base) && is_fixnum(power)) {
            int32_t p = fixnum_value(power);
            // Adding 0.5 and flooring removes a small error of pow. A result within 32 bits is
            // kept, as a reciprocal for a negative power. A larger one, such as 2 to the 31, falls
            // through to the exact expt_loop.
            double x = std::floor(std::pow(static_cast<double>(fixnum_value(base)), std::fabs(static_cast<double>(p))) + 0.5);
            if (x >= -2147483648.0 && x <= 2147483647.0) {
                int32_t v = static_cast<int32_t>(x);
                return p < 0 ? make_ratio(1, v) : make_fixnum(v);
            }
        } else if (is_flonum(base) && is_fixnum(power)) {
            return make_flonum(std::pow(flonum_value(base), fixnum_value(power)));
        }
        if (number_zerop(base)) return fixnum_zero();
        return expt_loop(base, power);
    }
    double b = to_double(base), a = to_double(power);
    if (b == 0.0) return make_flonum(0.0);
    // A negative base with a power that is not an integer node has its result computed as a
    // complex number: -4 to the 0.5 has modulus 2 and angle pi/2, so it is 2i up to rounding.
    if (b < 0.0) {
        double re, im;
        complex_power(b, 0.0, a, 0.0, &re, &im);
        return pair_result(re, im);
    }
    if (a < 0.0) {
        b = 1.0 / b;
        a = -a;
    }
    return make_flonum(std::pow(b, a));
}

// Picks the path from the combined class of both operands, so one FLONUM is enough to make the
// whole division a floating one. Zero divisors are refused before the fixnum and exact workers,
// which do not test for them. divide_floats does its own test.
void divide_with_rounding(Node number, Node divisor, Rounding mode, Node* q, Node* r) {
    switch (number_class(number, divisor)) {
    case NC_FIXNUM: {
        int32_t n = fixnum_value(number), d = fixnum_value(divisor);
        if (d == 1) {
            *q = number;
            *r = fixnum_zero();
            return;
        }
        if (d == 0) zero_argument();
        divide_fixnums(n, d, mode, q, r);
        return;
    }
    case NC_INTEGER:
    case NC_RATIO:
        // The shortcut needs an integer number as well as a divisor of 1, because a ratio must
        // still be split: 7/2 by 1 truncates to 3 with remainder 1/2.
        if (is_fixnum_value(divisor, 1) && is_integer(number)) {
            *q = number;
            *r = fixnum_zero();
            return;
        }
        if (number_zerop(divisor)) zero_argument();
        divide_exact(number, divisor, mode, q, r);
        return;
    case NC_FLOAT: divide_floats(to_double(number), to_double(divisor), mode, q, r); return;
    case NC_EXACT_COMPLEX:
    case NC_INEXACT_COMPLEX: bad_type(is_complex(number) ? number : divisor);
    }
}

// ---- built-ins -----------------------------------------------------------------------------

Node fn_truncate() { return rounding_builtin(R_TRUNCATE); }
Node fn_floor() { return rounding_builtin(R_FLOOR); }
Node fn_ceiling() { return rounding_builtin(R_CEILING); }
Node fn_round() { return rounding_builtin(R_ROUND); }
Node fn_rem() { return remainder_builtin(R_TRUNCATE); }
Node fn_mod() { return remainder_builtin(R_FLOOR); }

// No arguments give 0, but an explicit zero argument is an error. The first argument is made
// positive here, so that a single argument also yields its magnitude.
Node fn_gcd() {
    if (!more_args()) return fixnum_zero();
    Node acc = next_integer();
    if (number_zerop(acc)) zero_argument();
    if (number_minusp(acc)) acc = number_negate(acc);
    protect(&acc);
    while (more_args()) {
        Node b = next_integer();
        if (number_zerop(b)) zero_argument();
        acc = integer_gcd(acc, b);  // of the magnitudes: the sign of b does not matter
    }
    unprotect(1);
    return acc;
}

// Folds the arguments with lcm(a, b) = a * b / gcd(a, b): for 4 and 6 that is 24 / 2 = 12. The
// sign is dropped only at the end, and at least one argument is required.
Node fn_lcm() {
    Node acc = next_integer(), g = NIL;
    protect(&acc, &g);
    while (more_args()) {
        Node b = next_integer();
        if (number_zerop(acc) || number_zerop(b)) {
            // Arguments may still be waiting when a zero ends the loop, so they are dropped before
            // the early return. This exit also needs its own unprotect.
            pop_rest();
            unprotect(2);
            return fixnum_zero();
        }
        g = integer_gcd(acc, b);
        acc = number_multiply(acc, b);
        Node rem;
        acc = integer_divide(acc, g, &rem);  // exact: the quotient is the integer number_divide gives
    }
    if (number_minusp(acc)) acc = number_negate(acc);
    unprotect(2);
    return acc;
}

Node fn_expt() {
    Node base = next_arg_if(is_number);
    Node power = next_arg_if(is_number);
    last_arg();
    return number_expt(base, power);
}

Node fn_exp() {
    Node x = math_argument();
    if (!is_complex(x)) return make_flonum(std::exp(to_double(x)));
    double a, b;
    complex_pair(x, &a, &b);
    double e = std::exp(a);
    return pair_result(e * std::cos(b), e * std::sin(b));
}

Node fn_sqrt() {
    Node x = math_argument();
    double a, b, re, im;
    if (!is_complex(x)) {
        // The root of a negative real is purely imaginary, so only the magnitude goes through
        // sqrt_of_real: -4 gives 0 + 2i. This also keeps large negative integers on the mantissa
        // path.
        if (number_minusp(x)) {
            Node m = number_negate(x);
            return pair_result(0.0, sqrt_of_real(m));
        }
        return make_flonum(sqrt_of_real(x));
    }
    complex_pair(x, &a, &b);
    complex_sqrt(a, b, &re, &im);
    return pair_result(re, im);
}

Node fn_sin() {
    Node x = math_argument();
    if (!is_complex(x)) return make_flonum(std::sin(to_double(x)));
    double a, b;
    complex_pair(x, &a, &b);
    return pair_result(std::sin(a) * std::cosh(b), std::cos(a) * std::sinh(b));
}

Node fn_cos() {
    Node x = math_argument();
    if (!is_complex(x)) return make_flonum(std::cos(to_double(x)));
    double a, b;
    complex_pair(x, &a, &b);
    return pair_result(std::cos(a) * std::cosh(b), -std::sin(a) * std::sinh(b));
}

Node fn_tan() {
    Node x = math_argument();
    if (!is_complex(x)) return make_flonum(std::tan(to_double(x)));
    double a, b;
    complex_pair(x, &a, &b);
    // Uses tan(a + bi) = (sin 2a + i sinh 2b) / (cos 2a + cosh 2b), which needs one real
    // denominator instead of a complex division.
    double d = std::cos(2.0 * a) + std::cosh(2.0 * b);
    if (d == 0.0) zero_argument();
    return pair_result(std::sin(2.0 * a) / d, std::sinh(2.0 * b) / d);
}

static Node arc_sine_or_cosine(bool acos) {
    Node x = math_argument();
    double a, b, re, im;
    if (!is_complex(x)) {
        a = to_double(x);
        // Reals outside -1 to 1 have no real arc sine or cosine and continue as complex numbers
        // with a zero imaginary part. The arc sine of 2 comes out as about 1.571 - 1.317i.
        if (a >= -1.0 && a <= 1.0) return make_flonum(acos ? std::acos(a) : std::asin(a));
        b = 0.0;
    } else {
        complex_pair(x, &a, &b);
    }
    complex_arc(a, b, acos, &re, &im);
    return pair_result(re, im);
}

Node fn_asin() { return arc_sine_or_cosine(false); }
Node fn_acos() { return arc_sine_or_cosine(true); }

Node fn_atan() {
    Node y = next_arg_if(is_number);
    if (!more_args()) {
        if (!is_complex(y)) return make_flonum(std::atan(to_double(y)));
        double a, b, re, im;
        complex_pair(y, &a, &b);
        complex_atan(a, b, &re, &im);
        return pair_result(re, im);
    }
    Node x = next_arg_if(is_number);
    last_arg();
    // For two reals the signs of both arguments select the quadrant: y = 1 and x = -1 give 3 pi/4,
    // not -pi/4. The complex case below works from the quotient y / x alone.
    if (!is_complex(x) && !is_complex(y)) return make_flonum(std::atan2(to_double(y), to_double(x)));
    double yr, yi, xr, xi, re, im;
    complex_pair(y, &yr, &yi);
    complex_pair(x, &xr, &xi);
    if (xr != 0.0 || xi != 0.0) {
        double qr, qi;
        complex_divide(yr, yi, xr, xi, &qr, &qi);
        complex_atan(qr, qi, &re, &im);
    } else if (yr != 0.0 || yi != 0.0) {
        // With x zero there is no quotient to take, so the result is pi/2 with the sign of the
        // real part of y.
        re = std::copysign(HALF_PI, yr);
        im = 0.0;
    } else {
        re = im = 0.0;
    }
    return pair_result(re, im);
}

Node fn_log() {
    Node x = next_arg();
    const bool has_base = more_args();
    Node base = has_base ? next_arg() : NIL;
    last_arg();
    if (!is_number(x) || (has_base && !is_number(base))) raise_failure("bad argument type(s)");
    double re, im;
    if (!has_base) {
        // Only a positive real has a real logarithm. A negative one goes through number_log and
        // returns a complex value with imaginary part pi.
        if (is_real(x) && number_plusp(x)) return make_flonum(log_magnitude(x));
        number_log(x, &re, &im);
        return pair_result(re, im);
    }
    if (is_real(x) && is_real(base) && number_plusp(x) && number_plusp(base)) {
        double lb = log_magnitude(base);
        // A base of 1 has logarithm 0 and would become the divisor in the next line.
        if (lb == 0.0) raise_failure("logarith to a unit base");
        return make_flonum(log_magnitude(x) / lb);
    }
    double lxr, lxi, lbr, lbi;
    number_log(x, &lxr, &lxi);
    number_log(base, &lbr, &lbi);
    complex_divide(lxr, lxi, lbr, lbi, &re, &im);
    return pair_result(re, im);
}

Node fn_phase() {
    Node x = math_argument();
    if (!is_complex(x)) return make_flonum(number_minusp(x) ? PI : 0.0);
    double a, b;
    complex_pair(x, &a, &b);
    // A zero real part is settled by the sign of b alone. This also covers a real part of -0.0,
    // for which atan2 with b = 0.0 would return pi instead of 0.
    if (a != 0.0) return make_flonum(std::atan2(b, a));
    return make_flonum(b > 0 ? HALF_PI : b < 0 ? -HALF_PI : 0.0);
}

Node fn_complex() {
    Node re = next_arg();
    if (!more_args()) {
        // A lone rational is returned unchanged, while a lone FLONUM is paired with an imaginary
        // part of 0.0.
        if (is_rational(re)) return re;
        return make_complex(to_double(re), 0.0);
    }
    Node im = next_arg();
    last_arg();
    return make_complex(re, im);
}

Node fn_conjugate() {
    Node x = next_arg();
    last_arg();
    if (is_real(x)) return x;
    if (!is_complex(x)) bad_type(x);
    // x must survive the negation, which may collect, because its real part is read afterwards.
    protect(&x);
    Node im = number_negate(cdr(x));
    Node r = make_complex(car(x), im);
    unprotect(1);
    return r;
}

Node fn_realpart() {
    Node x = next_arg();
    last_arg();
    if (is_real(x)) return x;
    if (!is_complex(x)) bad_type(x);
    return car(x);
}

Node fn_imagpart() {
    Node x = next_arg();
    last_arg();
    // The zero imaginary part of a real matches its kind: the FIXNUM 0 for a rational and 0.0 for
    // a FLONUM.
    if (is_rational(x)) return fixnum_zero();
    if (is_flonum(x)) return make_flonum(0.0);
    if (!is_complex(x)) bad_type(x);
    return cdr(x);
}

Node fn_rational() {
    Node x = next_arg();
    last_arg();
    if (is_rational(x)) return x;
    if (!is_flonum(x)) bad_type(x);
    // The conversion is exact, not a search for a simple fraction: 0.5 gives 1/2, but 0.1 gives
    // the binary fraction that the double holds, not 1/10.
    return rational_of_double(x);
}
