// Bignums: integers outside the fixnum range as a sign and a magnitude of
// 16-bit digits in vector space (unit 0 the sign, units 1..n the digits, most
// significant first). The multi-digit operations on which the generic
// arithmetic falls back.
//
// Every two-operand operation here accepts FIXNUM operands as well and treats
// them as their two-digit bignum form, without allocating that form. Results
// are BIGNUMs with the digit counts of the multi-digit arithmetic; pass them
// through integer_normal to deliver integers in normal form. Operands are
// never modified and need no protection by the caller. Everything that
// allocates may collect; a result of more than 999,999 vector words raises
// the allocator's "array too large".
#pragma once

#include "memory/node.h"
#include "numbers/digits.h"

#include <cstdint>

// ---- views of integer operands ----------------------------------------------
// The digits of an integer node: a BIGNUM's own digits (valid until the next
// allocation) or, for a FIXNUM, its two bignum digits stored in local[].
inline const Digit* integer_digits(Node x, Digit local[2], uint32_t* count) {
    if (is_fixnum(x)) {
        int32_t v = fixnum_value(x);
        uint32_t m = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
        local[0] = static_cast<Digit>(m >> 16);
        local[1] = static_cast<Digit>(m);
        *count = 2;
        return local;
    }
    *count = bignum_digits(x);
    return bignum_units(x) + 1;
}
inline bool integer_negative(Node x) {
    return is_fixnum(x) ? fixnum_value(x) < 0 : bignum_units(x)[0] != 0;
}

// ---- construction and normal form -------------------------------------------
// A two-digit BIGNUM: sign 1 for a negative value, magnitude |v| as unsigned.
Node bignum_from_fixnum(int32_t v);
// A two-digit BIGNUM of a 32-bit magnitude and a sign.
Node bignum_from_magnitude(uint32_t magnitude, bool negative);
// A new BIGNUM with b's digits (b a BIGNUM or FIXNUM) and the given sign.
Node bignum_copy_with_sign(Node b, bool negative);
// Whether every digit of the BIGNUM is zero.
bool bignum_is_zero(Node b);
// The zero constant, or a new BIGNUM without leading zero digits beyond the
// two-digit minimum.
Node bignum_normalise(Node b);
// The fixnum test: the value of the BIGNUM when its magnitude is at most
// 2147483647 (so -2147483648 does not fit).
bool bignum_fits_fixnum(Node b, int32_t* value);
// The integer in normal form: a BIGNUM that passes the fixnum test becomes a
// FIXNUM; anything else is returned itself.
Node integer_normal(Node x);

// ---- arithmetic -------------------------------------------------------------
// -1, 0 or 1 (also declared in numbers.h).
int bignum_compare(Node a, Node b);
// a + b, or a - b when subtract is set.
Node bignum_add(Node a, Node b, bool subtract);
// a * b; a zero operand is delivered itself.
Node bignum_multiply(Node a, Node b);
// The truncating quotient of a by b (b not zero); the remainder (sign of a,
// or 0) through *remainder, which the caller protects before allocating.
// "memory allocation failure in bignum calculations".
Node bignum_divide(Node a, Node b, Node* remainder);
// x * 2^count, rounded toward negative infinity for negative counts; a count
// of 0 delivers x. "shift too large" beyond 2000000 digits.
Node bignum_shift(Node x, int32_t count);

// ---- conversions -------------------------------------------------------------
// The value as a mantissa in [0.5, 1) with the sign, and a binary exponent,
// from the top four digits (lower digits truncated). Zero gives 0.0 and 0.
double bignum_mantissa(Node b, int* exponent);
// The value as a double (infinities beyond the range; also in numbers.h).
double bignum_to_double(Node b);
// a / b as a double for two integers, correct also beyond the double range.
double bignum_ratio_to_double(Node a, Node b);
// A BIGNUM holding the integer part of a finite double x.
Node bignum_from_double(double x);
// A BIGNUM from digit text (optional "-" or "+"; leading zeros skipped) in a
// radix 2..36; characters are not checked. Not normalised.
Node bignum_from_digits(const char* text, uint32_t length, int radix);
// The digits of an integer in a radix 2..36 ("-" for negatives, upper-case
// letters), as a malloc'd text the caller frees. "bignum too large to convert
// to string", "memory allocation failure in bignum calculations".
char* bignum_to_digits(Node x, int radix);

// ---- bit operations -----------------------------------------------------------
// f applied to x and y as infinite two's complement; a BIGNUM (see the bit
// operations for its digit count and normal form).
Node bignum_combine(Node x, Node y, DigitFunction f);

// The greatest common divisor of the magnitudes of two integers, not both
// zero, in normal form (a FIXNUM when it fits, else a BIGNUM).
// "memory allocation failure in bignum calculations".
Node bignum_gcd(Node a, Node b);

// Working storage of the multi-digit operations, owned by globals so that an
// error cannot lose it: slot k holds at least n digits until the next call
// for the same slot. "memory allocation failure in bignum calculations" when
// the host allocator fails.
enum ScratchSlot {
    SCRATCH_DIVIDE, SCRATCH_MULTIPLY, SCRATCH_TEXT, SCRATCH_COPY, SCRATCH_GCD_X, SCRATCH_SLOTS
};
Digit* bignum_scratch(int slot, size_t n);
