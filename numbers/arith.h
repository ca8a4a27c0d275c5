// The numeric tower as the numbers' own files use it (numbers.h is what the
// rest of the system uses): the operand classes,
// the generic operations on numbers of every kind, the tests of one number
// and the helpers shared by the rounding, mathematical, bit and random
// built-ins. All operations take and return nodes in normal form, never
// modify their operands and need no protection of them by the caller; those
// that allocate may collect. Errors: "bad argument type" with a non-number
// (the first operand when both are), "illegal zero argument", "not a number".
#pragma once

#include "memory/node.h"

#include <cstdint>

// ---- kinds and operand classes ----------------------------------------------
enum NumberClass : uint8_t {
    NC_FIXNUM, NC_INTEGER, NC_RATIO, NC_FLOAT, NC_EXACT_COMPLEX, NC_INEXACT_COMPLEX
};
// The class of a pair of numbers; "bad argument type" with a non-number.
NumberClass number_class(Node a, Node b);

inline bool is_ratio(Node x) { return node_type(x) == RATIO; }
inline bool is_complex(Node x) { return node_type(x) == COMPLEX; }
inline bool is_rational(Node x) {
    uint8_t t = node_type(x);
    return t == FIXNUM || t == BIGNUM || t == RATIO;
}
inline bool is_real(Node x) { return is_rational(x) || is_flonum(x); }
// A complex is exact when its parts are rationals.
inline bool is_exact_complex(Node c) { return !is_flonum(car(c)); }
inline bool is_fixnum_value(Node x, int32_t v) { return is_fixnum(x) && fixnum_value(x) == v; }

// ---- generic operations --------------------------------------------------------
Node number_add(Node a, Node b);
Node number_subtract(Node a, Node b);
Node number_multiply(Node a, Node b);
// "illegal zero argument" for a zero divisor of any kind.
Node number_divide(Node a, Node b);
Node number_negate(Node x);
Node number_increment(Node x);
Node number_decrement(Node x);
// -1, 0 or 1; reals only ("bad argument type" with a COMPLEX). May collect.
int number_compare(Node a, Node b);
// Numeric equality of any two numbers. May collect.
bool number_equal(Node a, Node b);

// ---- tests of one number (the argument must be a number) ----------------------
bool number_zerop(Node x);
bool number_plusp(Node x);
bool number_minusp(Node x);
bool number_evenp(Node x);
bool number_oddp(Node x);

// ---- helpers -------------------------------------------------------------------
// The absolute value of the complex number x + y i, without overflow.
double complex_magnitude(double x, double y);
// A number as a pair of doubles: a real gives (value, 0); "not a number".
void complex_pair(Node x, double* re, double* im);
// Smith's complex division of (a1, b1) by (a2, b2); "complex division by zero".
void complex_divide(double a1, double b1, double a2, double b2, double* re, double* im);
// The integer in ratio-part form: a BIGNUM whose value fits 32 bits (including
// -2147483648) becomes a FIXNUM; anything else is returned itself.
Node integer_fit32(Node x);
// The greatest common divisor of the magnitudes of two integers, not both
// zero, in normal form. May collect.
Node integer_gcd(Node a, Node b);
// Truncating integer division: the quotient, and the remainder through *rem
// (protect it before allocating); both in normal form. b must not be zero.
Node integer_divide(Node a, Node b, Node* rem);
