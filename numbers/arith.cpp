// The numeric tower: operand classes, the generic operations (add, subtract,
// multiply, divide, negate, increment, decrement, compare, equality, the
// tests of one number), the node forms of rational and complex construction,
// and the built-ins + - * / 1+ 1- MIN MAX ABS FLOAT NUMERATOR DENOMINATOR,
// the comparisons and the number predicates.
#include "numbers/arith.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "memory/alloc.h"
#include "numbers/bignum.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

#include <cmath>

namespace {

// K_NONE stands for a node that is not a number; number_class turns it into the "bad argument
// type" error. The order of the values carries no meaning, since they are tested only for
// equality.
enum Kind : uint8_t { K_FIXNUM, K_BIGNUM, K_RATIO, K_FLONUM, K_COMPLEX, K_NONE };

inline Kind kind_of(Node x) {
    switch (node_type(x)) {
    case FIXNUM: return K_FIXNUM;
    case BIGNUM: return K_BIGNUM;
    case RATIO: return K_RATIO;
    case FLONUM: return K_FLONUM;
    case COMPLEX: return K_COMPLEX;
    default: return K_NONE;
    }
}

inline Node fixnum_zero() { return make_fixnum(0); }  // a table entry: never allocates
inline Node fixnum_one() { return make_fixnum(1); }

// A real or complex number's parts; a real has the imaginary part 0.
inline Node real_part_of(Node x) { return is_complex(x) ? car(x) : x; }
inline Node imag_part_of(Node x) { return is_complex(x) ? cdr(x) : fixnum_zero(); }
// A rational's numerator and denominator; an integer n stands for n/1.
inline Node numerator_of(Node x) { return is_ratio(x) ? car(x) : x; }
// Giving an integer the denominator 1 lets the ratio formulas below take a mixed pair such as 1/2
// and 3 without a separate case.
inline Node denominator_of(Node x) { return is_ratio(x) ? cdr(x) : fixnum_one(); }

// Only the exact FIXNUM 0 counts. The flonum 0.0 does not, so a shortcut built on this test is not
// taken for it.
inline bool is_zero_exact_operand(Node x) { return is_fixnum_value(x, 0); }
// A rational or an exact complex: the operands for which a FIXNUM 0 factor
// gives the FIXNUM 0.
inline bool is_exact_number(Node x) { return is_rational(x) || (is_complex(x) && is_exact_complex(x)); }

// v is the exact 64-bit result of a + b or a - b. When it leaves the 32-bit range the operation is
// done again on the nodes: 2147483647 + 1 gives v = 2147483648, so bignum_add builds the answer
// from a and b and v is dropped.
inline Node fixnum_result(int64_t v, Node a, Node b, bool subtract) {
    if (v >= INT32_MIN && v <= INT32_MAX) return make_fixnum(static_cast<int32_t>(v));
    return integer_normal(bignum_add(a, b, subtract));
}

// A RATIO of two coprime integers, the denominator at least 2, each part in
// ratio-part form. May collect.
Node build_ratio(Node num, Node den) {
    // Both parts are held from the start because fitting one part or creating the RATIO node may
    // collect while the other is still needed. The parameters are protected here, so a caller can
    // pass a fresh, unprotected numerator.
    protect(&num, &den);
    num = integer_fit32(num);
    den = integer_fit32(den);
    Node r = new_node(RATIO);
    set_car(r, num);
    set_cdr(r, den);
    unprotect(2);
    return r;
}

// A COMPLEX of two parts already in complex form. May collect.
Node build_complex(Node re, Node im) {
    protect(&re, &im);
    Node c = new_node(COMPLEX);
    set_car(c, re);
    set_cdr(c, im);
    unprotect(2);
    return c;
}

// Adds or subtracts numbers of any kinds.
Node add_general(Node a, Node b, bool subtract) {
    // An exact 0 leaves the other operand as the result, returned as the same node, and 0 - b
    // becomes a negation. The is_number tests send a non-number on to number_class, which raises
    // the error.
    if (!subtract) {
        if (is_zero_exact_operand(a) && is_number(b)) return b;
        if (is_zero_exact_operand(b) && is_number(a)) return a;
    } else {
        if (is_zero_exact_operand(b) && is_number(a)) return a;
        if (is_zero_exact_operand(a) && is_number(b)) return number_negate(b);
    }
    switch (number_class(a, b)) {
    // number_add and number_subtract handle their own FIXNUM pairs, so this case serves the direct
    // calls: the recursion below and the RATIO step of step_number.
    case NC_FIXNUM: {
        int64_t x = fixnum_value(a), y = fixnum_value(b);
        return fixnum_result(subtract ? x - y : x + y, a, b, subtract);
    }
    case NC_INTEGER: return integer_normal(bignum_add(a, b, subtract));
    case NC_RATIO: {
        // p/q +- r/s = (p s +- r q) / (q s)
        Node t1 = NIL, t2 = NIL;
        // The temporaries start as NIL because they are registered before they hold a result. The
        // four slots must be matched by unprotect(4) on the way out.
        protect(&a, &b, &t1, &t2);
        t1 = number_multiply(numerator_of(a), denominator_of(b));
        t2 = number_multiply(numerator_of(b), denominator_of(a));
        // t1 and t2 are integers here, so the recursion ends in an integer class. For 1/2 + 1/3
        // they are 3 and 2, the sum is 5, the new denominator is 6 and the result 5/6. The final
        // division reduces to lowest terms where needed.
        t1 = add_general(t1, t2, subtract);
        t2 = number_multiply(denominator_of(a), denominator_of(b));
        Node r = number_divide(t1, t2);
        unprotect(4);
        return r;
    }
    case NC_FLOAT: {
        double x = to_double(a), y = to_double(b);
        return make_flonum(subtract ? x - y : x + y);
    }
    case NC_EXACT_COMPLEX: {
        Node re = NIL, im = NIL;
        protect(&a, &b, &re, &im);
        re = add_general(real_part_of(a), real_part_of(b), subtract);
        im = add_general(imag_part_of(a), imag_part_of(b), subtract);
        // make_complex drops an exact zero imaginary part, so (1+2i) + (3-2i) comes back as the
        // integer 4.
        Node r = make_complex(re, im);
        unprotect(4);
        return r;
    }
    case NC_INEXACT_COMPLEX: {
        double ar, ai, br, bi;
        complex_pair(a, &ar, &ai);
        complex_pair(b, &br, &bi);
        return subtract ? make_complex(ar - br, ai - bi) : make_complex(ar + br, ai + bi);
    }
    }
    return NIL;
}

Node multiply_general(Node a, Node b) {
    if (is_fixnum_value(a, 1) && is_number(b)) return b;
    if (is_fixnum_value(b, 1) && is_number(a)) return a;
    // A FIXNUM 0 wins only against an exact operand. With a flonum the product goes through the
    // float case instead, so 0 times 1.5 is 0.0, not 0.
    if (is_zero_exact_operand(a) && is_exact_number(b)) return fixnum_zero();
    if (is_zero_exact_operand(b) && is_exact_number(a)) return fixnum_zero();
    switch (number_class(a, b)) {
    case NC_FIXNUM: {
        // number_multiply arrives here with a FIXNUM pair once its product has left the 32-bit
        // range, as 65536 * 65536 = 4294967296 does. The product of two 32-bit values fits
        // int64_t, so the range test itself cannot overflow.
        int64_t p = int64_t{fixnum_value(a)} * fixnum_value(b);
        if (p >= INT32_MIN && p <= INT32_MAX) return make_fixnum(static_cast<int32_t>(p));
        return integer_normal(bignum_multiply(a, b));
    }
    case NC_INTEGER: return integer_normal(bignum_multiply(a, b));
    case NC_RATIO: {
        Node t1 = NIL, t2 = NIL;
        protect(&a, &b, &t1, &t2);
        t1 = number_multiply(numerator_of(a), numerator_of(b));
        t2 = number_multiply(denominator_of(a), denominator_of(b));
        Node r = number_divide(t1, t2);
        unprotect(4);
        return r;
    }
    case NC_FLOAT: return make_flonum(to_double(a) * to_double(b));
    case NC_EXACT_COMPLEX: {
        // (a1 + b1 i)(a2 + b2 i) = (a1 a2 - b1 b2) + (b1 a2 + a1 b2) i
        Node t1 = NIL, t2 = NIL, re = NIL;
        // re needs a slot of its own because t1 and t2 are used again for the imaginary part. For
        // (1+2i)(3+4i) the real part is 3 - 8 = -5 and the imaginary part 6 + 4 = 10.
        protect(&a, &b, &t1, &t2, &re);
        t1 = number_multiply(real_part_of(a), real_part_of(b));
        t2 = number_multiply(imag_part_of(a), imag_part_of(b));
        re = number_subtract(t1, t2);
        t1 = number_multiply(imag_part_of(a), real_part_of(b));
        t2 = number_multiply(real_part_of(a), imag_part_of(b));
        t1 = number_add(t1, t2);
        Node r = make_complex(re, t1);
        unprotect(5);
        return r;
    }
    case NC_INEXACT_COMPLEX: {
        double a1, b1, a2, b2;
        complex_pair(a, &a1, &b1);
        complex_pair(b, &a2, &b2);
        return make_complex(a1 * a2 - b1 * b2, b1 * a2 + a1 * b2);
    }
    }
    return NIL;
}

Node divide_general(Node a, Node b) {
    // This test must come before the shortcut for a zero dividend, or 0/0 would return 0. It
    // covers 0.0 and a complex zero as well; a non-number b is left for number_class to report.
    if (is_number(b) && number_zerop(b)) raise_failure("illegal zero argument");
    if (is_fixnum_value(b, 1) && is_number(a)) return a;
    if (is_zero_exact_operand(a) && is_exact_number(b)) return fixnum_zero();
    switch (number_class(a, b)) {
    case NC_FIXNUM: return make_ratio(fixnum_value(a), fixnum_value(b));
    case NC_INTEGER: return make_ratio(a, b);
    case NC_RATIO: {
        // (p/q) / (r/s) = (p s) / (q r)
        Node t1 = NIL, t2 = NIL;
        protect(&a, &b, &t1, &t2);
        t1 = number_multiply(numerator_of(a), denominator_of(b));
        // A negative divisor makes t2 negative; the sign is settled when the quotient of the two
        // integers is built. For (1/2) / (3/4) the products are 4 and 6, which give 2/3.
        t2 = number_multiply(denominator_of(a), numerator_of(b));
        Node r = number_divide(t1, t2);
        unprotect(4);
        return r;
    }
    case NC_FLOAT: return make_flonum(to_double(a) / to_double(b));
    case NC_EXACT_COMPLEX: {
        // m = a2^2 + b2^2; ((a1 a2 + b1 b2) / m, (b1 a2 - a1 b2) / m)
        Node m = NIL, t1 = NIL, t2 = NIL, re = NIL;
        protect(&a, &b, &m, &t1, &t2, &re);
        // a2 and b2 have no slots of their own: each is b itself, a part of b or the table entry
        // 0, and b is protected.
        Node a2 = real_part_of(b), b2 = imag_part_of(b);
        t1 = number_multiply(a2, a2);
        t2 = number_multiply(b2, b2);
        // m cannot be zero, since a zero divisor has already raised the error. For (1+2i) / (3+4i)
        // it is 9 + 16 = 25, and the parts become 11/25 and 2/25.
        m = number_add(t1, t2);
        t1 = number_multiply(real_part_of(a), a2);
        t2 = number_multiply(imag_part_of(a), b2);
        t1 = number_add(t1, t2);
        re = number_divide(t1, m);
        t1 = number_multiply(imag_part_of(a), a2);
        t2 = number_multiply(real_part_of(a), b2);
        t1 = number_subtract(t1, t2);
        t1 = number_divide(t1, m);
        Node r = make_complex(re, t1);
        unprotect(6);
        return r;
    }
    case NC_INEXACT_COMPLEX: {
        double a1, b1, a2, b2, re, im;
        complex_pair(a, &a1, &b1);
        complex_pair(b, &a2, &b2);
        complex_divide(a1, b1, a2, b2, &re, &im);
        return make_complex(re, im);
    }
    }
    return NIL;
}

// x + 1 (step 1) or x - 1 (step -1).
Node step_number(Node x, int step) {
    switch (node_type(x)) {
    case FIXNUM: {
        int64_t v = int64_t{fixnum_value(x)} + step;
        if (v >= INT32_MIN && v <= INT32_MAX) return make_fixnum(static_cast<int32_t>(v));
        // One bignum constant, -1, serves both directions: x + 1 is computed as x - (-1), so the
        // subtract flag is set when step is positive.
        return integer_normal(bignum_add(x, big_minus_one, step > 0));
    }
    case BIGNUM: return integer_normal(bignum_add(x, big_minus_one, step > 0));
    case FLONUM: return make_flonum(flonum_value(x) + step);
    case RATIO: {
        // (n +- d) / d is already in lowest terms.
        protect(&x);
        // Adding or subtracting d leaves the common divisor of n and d at 1, and d is at least 2,
        // so no reduction is needed and the result cannot become an integer: 3/2 + 1 = 5/2. x
        // stays protected because its denominator is read again after this allocation.
        Node n = add_general(car(x), cdr(x), step < 0);
        Node r = build_ratio(n, cdr(x));
        unprotect(1);
        return r;
    }
    case COMPLEX:
        if (!is_exact_complex(x)) return make_complex(flonum_value(car(x)) + step, flonum_value(cdr(x)));
        {
            protect(&x);
            Node re = step_number(car(x), step);
            // Only the real part changes. The imaginary part of an exact complex is not zero, so
            // the result is again a COMPLEX.
            Node r = make_complex(re, cdr(x));
            unprotect(1);
            return r;
        }
    default: bad_type(x);
    }
}

}  // namespace

// ---- classes and helpers ----------------------------------------------------------

NumberClass number_class(Node a, Node b) {
    // a is checked before b, so a is the operand reported when neither is a number.
    Kind ka = kind_of(a);
    if (ka == K_NONE) bad_type(a);
    Kind kb = kind_of(b);
    if (kb == K_NONE) bad_type(b);
    // The tests run from the widest kind to the narrowest, and the first that matches decides how
    // both operands are treated. A FIXNUM with a RATIO is computed as ratios, and a FIXNUM with a
    // BIGNUM ends as NC_INTEGER.
    if (ka == K_COMPLEX || kb == K_COMPLEX) {
        // One flonum makes the whole pair inexact, even when the complex operand has rational
        // parts.
        if (ka == K_FLONUM || kb == K_FLONUM) return NC_INEXACT_COMPLEX;
        bool exact = (ka != K_COMPLEX || is_exact_complex(a)) && (kb != K_COMPLEX || is_exact_complex(b));
        return exact ? NC_EXACT_COMPLEX : NC_INEXACT_COMPLEX;
    }
    if (ka == K_FLONUM || kb == K_FLONUM) return NC_FLOAT;
    if (ka == K_RATIO || kb == K_RATIO) return NC_RATIO;
    if (ka == K_FIXNUM && kb == K_FIXNUM) return NC_FIXNUM;
    return NC_INTEGER;
}

double complex_magnitude(double x, double y) {
    // u is to hold the larger magnitude and v the smaller, so the ratio below is at most 1 and its
    // square cannot overflow, as x * x would for 1e200.
    double u = std::fabs(x), v = std::fabs(y);
    if (u < v) {
        double t = u;
        u = v;
        v = t;
    }
    // v is too small to change u. This also returns before the division when both parts are 0,
    // which would otherwise compute 0/0.
    if (u + v == u) return u;
    double r = v / u;
    // For 3 and 4, u = 4 and r = 0.75, so the result is 4 * sqrt(1.5625) = 4 * 1.25 = 5.
    return u * std::sqrt(r * r + 1.0);
}

void complex_pair(Node x, double* re, double* im) {
    if (is_complex(x)) {
        *re = to_double(car(x));
        *im = to_double(cdr(x));
    } else {
        *re = to_double(x);
        *im = 0.0;
    }
}

void complex_divide(double a1, double b1, double a2, double b2, double* re, double* im) {
    // Dividing by the larger part of the divisor keeps |r| at most 1, so the squares of a2 and b2
    // are never formed and cannot overflow. For (1+2i) / (3+4i), r = 0.75 and t = 4 * 1.5625 =
    // 6.25, which gives 2.75 / 6.25 = 0.44 and 0.5 / 6.25 = 0.08.
    if (std::fabs(b2) >= std::fabs(a2)) {
        // In this branch a2 is no larger in magnitude than b2, so b2 = 0 means that the whole
        // divisor is zero.
        if (b2 == 0.0) raise_failure("complex division by zero");
        double r = a2 / b2, t = b2 * (r * r + 1.0);
        *re = (r * a1 + b1) / t;
        *im = (r * b1 - a1) / t;
    } else {
        double r = b2 / a2, t = a2 * (r * r + 1.0);
        *re = (a1 + r * b1) / t;
        *im = (b1 - r * a1) / t;
    }
}

Node integer_fit32(Node x) {
    if (!is_bignum(x)) return x;
    int32_t v;
    if (bignum_fits_fixnum(x, &v)) return make_fixnum(v);
    Digit local[2];
    uint32_t n;
    const Digit* d = integer_digits(x, local, &n);
    uint32_t first = digits_first_significant(d, n);
    // This picks out -2147483648: a nonzero sign unit and the two significant digits 0x8000 and 0,
    // that is, the magnitude 0x80000000. The positive number 2147483648 has the same digits but a
    // zero sign unit, and stays a BIGNUM.
    if (bignum_units(x)[0] && n - first == 2 && d[first] == 0x8000 && d[first + 1] == 0) return make_fixnum(INT32_MIN);
    return x;
}

Node integer_gcd(Node a, Node b) { return bignum_gcd(a, b); }

Node integer_divide(Node a, Node b, Node* rem) {
    if (is_fixnum(a) && is_fixnum(b)) {
        // 64 bits are needed for -2147483648 / -1, whose quotient 2147483648 does not fit a
        // FIXNUM. The remainder is smaller in magnitude than y, so it does fit. Both follow C++
        // truncation: -7 by 2 gives -3, remainder -1.
        int64_t x = fixnum_value(a), y = fixnum_value(b);
        *rem = make_fixnum(static_cast<int32_t>(x % y));
        // The remainder is already stored through rem, so it has to be held while the quotient is
        // allocated.
        protect(rem);
        Node q = make_integer64(x / y);
        unprotect(1);
        return q;
    }
    Node r = NIL;
    Node q = bignum_divide(a, b, &r);
    // Normalizing either result may allocate, so quotient and remainder are both held until the
    // two are done.
    protect(&q, &r);
    q = integer_normal(q);
    r = integer_normal(r);
    unprotect(2);
    *rem = r;
    return q;
}

// ---- rational and complex construction ---------------------------------------------

Node make_ratio(Node num, Node den) {
    protect(&num, &den);
    // Fitting first lets a pair of BIGNUMs with 32-bit values take the small path below. den must
    // not be zero; the division functions test for that before they call.
    num = integer_fit32(num);
    den = integer_fit32(den);
    if (is_fixnum(num) && is_fixnum(den)) {
        unprotect(2);
        return make_ratio(fixnum_value(num), fixnum_value(den));
    }
    Node result;
    // A zero numerator needs no common divisor; the result is the integer 0 whatever the
    // denominator.
    if (number_zerop(num)) {
        result = fixnum_zero();
    } else {
        // The sign moves to the numerator. number_compare multiplies crosswise without looking at
        // signs, and the sign tests read only the numerator, so both depend on a positive
        // denominator.
        if (integer_negative(den)) {
            num = number_negate(num);
            den = number_negate(den);
        }
        Node g = integer_gcd(num, den);
        // g divides both integers exactly, so the remainders are ignored. For 6000000000 /
        // 4000000000, g is 2000000000 and the parts become 3 and 2.
        if (!is_fixnum_value(g, 1)) {
            protect(&g);
            Node rem;
            num = integer_divide(num, g, &rem);
            den = integer_divide(den, g, &rem);
            unprotect(1);
        }
        // A denominator reduced to 1 means an integer result, so no RATIO is ever built here with
        // denominator 1.
        result = is_fixnum_value(den, 1) ? integer_fit32(num) : build_ratio(num, den);
    }
    unprotect(2);
    return result;
}

Node make_complex(Node re, Node im) {
    // Only an exact zero imaginary part collapses to the real part. With the flonum 0.0 the result
    // remains a COMPLEX.
    if (is_rational(re) && is_rational(im)) return is_fixnum_value(im, 0) ? re : build_complex(re, im);
    protect(&re, &im);
    // Both parts must end up as flonums if one is, because is_exact_complex looks only at the
    // first part. The parts 1 and 0.5 are stored as 1.0 and 0.5.
    if (!is_flonum(re)) re = make_flonum(to_double(re));
    if (!is_flonum(im)) im = make_flonum(to_double(im));
    Node c = build_complex(re, im);
    unprotect(2);
    return c;
}

// ---- generic operations ---------------------------------------------------------------

Node number_add(Node a, Node b) {
    // Two FIXNUMs are the short path: no classification, and a zero operand returns the other node
    // without making a new one.
    if (is_fixnum(a) && is_fixnum(b)) {
        int32_t x = fixnum_value(a), y = fixnum_value(b);
        if (x == 0) return b;
        if (y == 0) return a;
        return fixnum_result(int64_t{x} + y, a, b, false);
    }
    return add_general(a, b, false);
}

Node number_subtract(Node a, Node b) {
    if (is_fixnum(a) && is_fixnum(b)) {
        int32_t x = fixnum_value(a), y = fixnum_value(b);
        if (y == 0) return a;
        // Widening before the subtraction keeps the difference exact, including 0 - (-2147483648),
        // which fixnum_result passes on to the bignum code.
        return fixnum_result(int64_t{x} - y, a, b, true);
    }
    return add_general(a, b, true);
}

Node number_multiply(Node a, Node b) {
    if (is_fixnum(a) && is_fixnum(b)) {
        int32_t x = fixnum_value(a), y = fixnum_value(b);
        if (x == 1) return b;
        if (y == 1) return a;
        int64_t p = int64_t{x} * y;
        // A product outside the range falls through to multiply_general, which repeats it with
        // bignums.
        if (p >= INT32_MIN && p <= INT32_MAX) return make_fixnum(static_cast<int32_t>(p));
    }
    return multiply_general(a, b);
}

Node number_divide(Node a, Node b) {
    if (is_fixnum(a) && is_fixnum(b)) {
        int32_t x = fixnum_value(a), y = fixnum_value(b);
        if (y == 0) raise_failure("illegal zero argument");
        if (y == 1) return a;
        return make_ratio(x, y);
    }
    return divide_general(a, b);
}

Node number_negate(Node x) {
    switch (node_type(x)) {
    case FIXNUM: {
        int32_t v = fixnum_value(x);
        // -v would overflow for -2147483648, so the positive value is built from its magnitude as
        // a BIGNUM.
        if (v == INT32_MIN) return bignum_from_magnitude(0x80000000u, false);
        return make_fixnum(-v);
    }
    // A zero sign unit marks a number that is not negative, so the comparison yields the opposite
    // sign for the copy. The operand itself is left unchanged.
    case BIGNUM: return integer_normal(bignum_copy_with_sign(x, bignum_units(x)[0] == 0));
    case FLONUM: return make_flonum(-flonum_value(x));
    case RATIO: {
        protect(&x);
        Node n = number_negate(car(x));
        // Changing the sign keeps the parts coprime and the denominator positive, so the RATIO is
        // built directly, without another gcd.
        Node r = build_ratio(n, cdr(x));
        unprotect(1);
        return r;
    }
    case COMPLEX: {
        if (!is_exact_complex(x)) return make_complex(-flonum_value(car(x)), -flonum_value(cdr(x)));
        Node re = NIL;
        protect(&x, &re);
        // The negated real part must be protected, as negating the imaginary part may collect.
        re = number_negate(car(x));
        Node im = number_negate(cdr(x));
        Node r = make_complex(re, im);
        unprotect(2);
        return r;
    }
    default: bad_type(x);
    }
}

Node number_increment(Node x) { return step_number(x, 1); }
Node number_decrement(Node x) { return step_number(x, -1); }

int number_compare(Node a, Node b) {
    switch (number_class(a, b)) {
    case NC_FIXNUM: {
        int32_t x = fixnum_value(a), y = fixnum_value(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case NC_INTEGER: return bignum_compare(a, b);
    case NC_RATIO: {
        // p/q against r/s: p s against r q, the denominators being positive.
        Node t1 = NIL, t2 = NIL;
        protect(&a, &b, &t1, &t2);
        // For 1/2 against 2/3 the products are 3 and 4, so the result is -1. Both are integers, so
        // the recursive call ends in an integer case.
        t1 = number_multiply(numerator_of(a), denominator_of(b));
        t2 = number_multiply(numerator_of(b), denominator_of(a));
        int c = number_compare(t1, t2);
        unprotect(4);
        return c;
    }
    case NC_FLOAT: {
        double x = to_double(a), y = to_double(b);
        return x < y ? -1 : x == y ? 0 : 1;
    }
    case NC_EXACT_COMPLEX:
    // Complex numbers have no order. The error names the COMPLEX operand, not the real one it was
    // paired with.
    case NC_INEXACT_COMPLEX: bad_type(is_complex(a) ? a : b);
    }
    return 0;
}

bool number_equal(Node a, Node b) {
    switch (number_class(a, b)) {
    case NC_FIXNUM: return fixnum_value(a) == fixnum_value(b);
    case NC_INTEGER:
    case NC_RATIO:
    // An exact number compared with a flonum is converted to double first, so 1/2 and 0.5 are
    // equal.
    case NC_FLOAT: return number_compare(a, b) == 0;
    case NC_EXACT_COMPLEX:
        // A real operand counts as having the imaginary part 0, so it cannot equal an exact
        // COMPLEX, whose imaginary part is never 0.
        return number_equal(real_part_of(a), real_part_of(b)) && number_equal(imag_part_of(a), imag_part_of(b));
    case NC_INEXACT_COMPLEX: {
        double ar, ai, br, bi;
        complex_pair(a, &ar, &ai);
        complex_pair(b, &br, &bi);
        return ar == br && ai == bi;
    }
    }
    return false;
}

// ---- tests of one number ------------------------------------------------------------------

bool number_zerop(Node x) {
    switch (node_type(x)) {
    case FIXNUM: return fixnum_value(x) == 0;
    case FLONUM: return flonum_value(x) == 0.0;
    case BIGNUM: return bignum_is_zero(x);
    case COMPLEX: return number_zerop(car(x)) && number_zerop(cdr(x));
    // A RATIO ends here: a zero numerator gives the integer 0 when a ratio is made, so a RATIO is
    // never zero.
    default: return false;
    }
}

bool number_plusp(Node x) {
    switch (node_type(x)) {
    case FIXNUM: return fixnum_value(x) > 0;
    case FLONUM: return !(flonum_value(x) <= 0.0);
    case BIGNUM: return bignum_units(x)[0] == 0 && !bignum_is_zero(x);
    // The denominator is positive, so the numerator alone carries the sign.
    case RATIO: return number_plusp(car(x));
    default: return false;
    }
}

bool number_minusp(Node x) {
    switch (node_type(x)) {
    case FIXNUM: return fixnum_value(x) < 0;
    case FLONUM: return flonum_value(x) < 0.0;
    // The sign unit alone does not settle it, since a zero magnitude must count as neither
    // positive nor negative.
    case BIGNUM: return bignum_units(x)[0] != 0 && !bignum_is_zero(x);
    case RATIO: return number_minusp(car(x));
    default: return false;
    }
}

bool number_evenp(Node x) {
    if (is_fixnum(x)) return (fixnum_value(x) & 1) == 0;
    // Unit 0 holds the sign and the digits follow with the most significant first, so the index
    // equal to the digit count reaches the lowest digit, whose last bit gives the parity.
    if (is_bignum(x)) return (bignum_units(x)[bignum_digits(x)] & 1) == 0;
    return false;
}

bool number_oddp(Node x) {
    if (is_fixnum(x)) return (fixnum_value(x) & 1) != 0;
    if (is_bignum(x)) return (bignum_units(x)[bignum_digits(x)] & 1) != 0;
    // A number that is not an integer is neither even nor odd: both tests answer false for 1.5.
    return false;
}

// ---- built-ins ---------------------------------------------------------------------------------

namespace {

inline Node next_number() { return next_arg_if(is_number); }
inline Node truth(bool b) { return b ? sym_t : NIL; }

// Folds the remaining arguments into acc from the left with op.
template <Node (*Op)(Node, Node)>
Node fold_numbers(Node acc) {
    // acc is the only hold on the intermediate result while the next operation may collect. With
    // number_subtract, 10 3 2 folds to 7 and then 5.
    protect(&acc);
    while (more_args()) acc = Op(acc, next_arg());
    unprotect(1);
    return acc;
}

// A one-argument test of a number.
template <bool (*Test)(Node)>
Node number_test() {
    // The argument has to pass is_number before Test sees it, since the tests answer false for a
    // non-number and do not raise an error.
    Node x = next_number();
    last_arg();
    return truth(Test(x));
}

template <bool (*Pred)(Node)>
Node type_predicate() {
    // Unlike number_test this takes an argument of any type, and a non-number simply gives NIL.
    Node x = next_arg();
    last_arg();
    return truth(Pred(x));
}

bool is_integer_node(Node x) { return is_integer(x); }
bool is_float_node(Node x) { return is_flonum(x); }

// MIN (sense -1) and MAX (sense 1): the argument node that wins the fold.
Node min_max(int sense) {
    Node best = next_number();
    while (more_args()) {
        Node x = next_arg();
        int c;
        if (is_fixnum(best) && is_fixnum(x)) {
            int32_t a = fixnum_value(x), b = fixnum_value(best);
            c = a < b ? -1 : a > b ? 1 : 0;
        } else if (is_real(best) && is_real(x) && (is_flonum(best) || is_flonum(x))) {
            double a = to_double(x), b = to_double(best);
            // If either value is a NaN, both comparisons fail, c is 0 and best stays.
            c = a < b ? -1 : a > b ? 1 : 0;
        } else {
            // Exact pairs are compared here without conversion to double, and a COMPLEX or a
            // non-number raises its error.
            c = number_compare(x, best);
        }
        // Only a strict win replaces best, so the earlier of two equal arguments is kept. The node
        // is returned as it came: the maximum of 3 and 2.0 is 3, not 3.0.
        if (c == sense) best = x;
    }
    return best;
}

}  // namespace

Node fn_numberp() { return type_predicate<is_number>(); }
Node fn_integerp() { return type_predicate<is_integer_node>(); }
Node fn_floatp() { return type_predicate<is_float_node>(); }
Node fn_complexp() { return type_predicate<is_complex>(); }
Node fn_rationalp() { return type_predicate<is_rational>(); }

Node fn_minusp() { return number_test<number_minusp>(); }
Node fn_zerop() { return number_test<number_zerop>(); }
Node fn_plusp() { return number_test<number_plusp>(); }
Node fn_evenp() { return number_test<number_evenp>(); }
Node fn_oddp() { return number_test<number_oddp>(); }

Node fn_add() {
    // With no arguments the sum is 0, the value that leaves a sum unchanged; the product below is
    // 1 for the same reason.
    if (!more_args()) return fixnum_zero();
    return fold_numbers<number_add>(next_number());
}

Node fn_mul() {
    if (!more_args()) return fixnum_one();
    return fold_numbers<number_multiply>(next_number());
}

Node fn_sub() {
    Node x = next_arg();
    // A single argument is negated, not returned. number_negate does its own type check, so the
    // test below is needed only when a fold follows.
    if (!more_args()) return number_negate(x);
    if (!is_number(x)) bad_type(x);
    return fold_numbers<number_subtract>(x);
}

Node fn_div() {
    Node x = next_arg();
    // One argument gives its reciprocal: 4 becomes 1/4, and 0 raises the zero argument error in
    // number_divide.
    if (!more_args()) return number_divide(fixnum_one(), x);
    if (!is_number(x)) bad_type(x);
    return fold_numbers<number_divide>(x);
}

Node fn_1_plus() {
    Node x = next_arg();
    last_arg();
    return number_increment(x);
}

Node fn_1_minus() {
    Node x = next_arg();
    last_arg();
    return number_decrement(x);
}

Node fn_min() { return min_max(-1); }
Node fn_max() { return min_max(1); }

Node fn_abs() {
    Node x = next_arg();
    last_arg();
    if (is_complex(x)) {
        double re, im;
        complex_pair(x, &re, &im);
        // The magnitude is a flonum even for exact parts: 3+4i gives 5.0.
        return make_flonum(complex_magnitude(re, im));
    }
    // number_minusp answers false for a non-number, so without this check such an argument would
    // be returned as its own absolute value.
    if (!is_number(x)) bad_type(x);
    return number_minusp(x) ? number_negate(x) : x;
}

Node fn_float() {
    Node x = next_arg();
    // The optional second argument must be a FLONUM, but its value is not used.
    if (more_args()) next_arg_of_type(FLONUM);
    last_arg();
    if (is_flonum(x)) return x;
    return make_flonum(to_double(x));
}

Node fn_numerator() {
    Node x = next_arg();
    last_arg();
    if (is_fixnum(x)) return make_fixnum(fixnum_value(x));
    if (!is_ratio(x)) bad_type(x);
    // The stored part is already in lowest terms and carries the sign, so -3/4 gives -3; the
    // denominator is positive.
    return car(x);
}

Node fn_denominator() {
    Node x = next_arg();
    last_arg();
    if (is_fixnum(x)) return fixnum_one();
    if (!is_ratio(x)) bad_type(x);
    return cdr(x);
}

Node num_compare(Compare order) {
    Node a = next_number();
    if (order == CMP_NE) {
        // Every pair, adjacent or not.
        Node* args = arg_ptr - 1;
        // next_number has already taken the first argument, so args steps back one place to
        // include it and n counts it in addition to those remaining.
        int n = arg_count + 1;
        pop_rest();
        // Each pair is tested once, with i < j. For 1 2 1 the neighbours differ, but the first and
        // third are equal, so the answer is NIL. A single argument forms no pair and gives true.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (number_equal(args[i], args[j])) return NIL;
        return sym_t;
    }
    while (more_args()) {
        Node b = next_arg();
        bool ok = false;
        if (is_fixnum(a) && is_fixnum(b)) {
            int32_t x = fixnum_value(a), y = fixnum_value(b);
            switch (order) {
            case CMP_LT: ok = x < y; break;
            case CMP_LE: ok = x <= y; break;
            case CMP_EQ: ok = x == y; break;
            case CMP_GE: ok = x >= y; break;
            case CMP_GT: ok = x > y; break;
            case CMP_NE: ok = x != y; break;
            }
        } else if (order == CMP_EQ) {
            // Equality does not go through number_compare, which raises an error for complex
            // numbers.
            ok = number_equal(a, b);
        } else {
            int c = number_compare(a, b);
            switch (order) {
            case CMP_LT: ok = c < 0; break;
            case CMP_LE: ok = c <= 0; break;
            case CMP_GE: ok = c >= 0; break;
            case CMP_GT: ok = c > 0; break;
            case CMP_EQ:
            case CMP_NE: ok = c == 0; break;
            }
        }
        if (!ok) {
            // The first failing pair decides. The remaining arguments are dropped without being
            // examined, so a non-number after that point raises no error here.
            pop_rest();
            return NIL;
        }
        // The right operand becomes the left one of the next pair, so 1 2 3 is tested as 1 with 2
        // and then 2 with 3.
        a = b;
    }
    return sym_t;
}
