// What the rest of the system asks of the numbers: integer construction and
// conversion to and from text, the node forms of rational and complex
// construction, comparisons used by EQL, and conversions to doubles.
// Everything that allocates may collect.
#pragma once

#include "memory/node.h"

#include <cstdint>

// The BIGNUM constants 0 and -1 (values of *big0* and *big-1*).
extern Node big_zero;
extern Node big_minus_one;
// Makes *big0* and *big-1* (when unbound) and keeps pointers to their values.
void init_bignum_constants();

// An integer in normal form: a FIXNUM when it fits 32 bits, else a BIGNUM.
Node make_integer64(int64_t v);
// An integer from digit text (optional sign) in a radix 2..36: a FIXNUM when
// the value fits a signed 32-bit integer (-2147483648 included), else a
// BIGNUM. The digits are not checked. May collect.
Node integer_from_digits(const char* text, int radix);
// The digits of an integer (FIXNUM or BIGNUM) in a radix, upper-case
// letters, "-" for negatives; a malloc'd text the caller frees.
// "bignum too large to convert to string".
char* integer_to_digits(Node integer, int radix);

// -1, 0 or 1 as a is below, equal to or above b (BIGNUMs or FIXNUMs).
int bignum_compare(Node a, Node b);
// The value as a double: infinity beyond the double range. No allocation.
double bignum_to_double(Node b);
// The quotient of a RATIO's parts as a double, also for parts beyond the
// double range. No allocation.
double ratio_to_double(Node r);

// The rational num/den of two integer nodes (den not zero) in lowest terms:
// an integer when den divides num, else a RATIO. May collect.
Node make_ratio(Node num, Node den);
// The complex re + im i of two reals: the real part itself when im is the
// FIXNUM 0; parts converted to FLONUMs unless both are rational. "not a
// number" for a part that is not a real. May collect.
Node make_complex(Node re, Node im);

// Whether a node is a number of any kind.
inline bool is_number(Node n) {
    uint8_t t = node_type(n);
    return t == FIXNUM || t == FLONUM || t == BIGNUM || t == RATIO || t == COMPLEX;
}

// A new random state structure with DATA 1 (for *RANDOM-STATE* at start-up).
// May collect.
Node new_random_state();
