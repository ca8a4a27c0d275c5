// Digit kernels of the bignums: magnitude arithmetic on plain arrays of
// 16-bit digits, most significant digit first, as a BIGNUM stores them.
// Nothing here touches the node heap, allocates or raises an error; every
// output array is supplied by the caller. Leading zero digits are allowed in
// every input unless a function says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

using Digit = uint16_t;

// The index of the first non-zero digit, or n - 1 when all are zero (n >= 1),
// so that a[index..n) is the value with at least one digit.
uint32_t digits_first_significant(const Digit* a, uint32_t n);

// Whether every digit is zero.
bool digits_are_zero(const Digit* a, uint32_t n);

// -1, 0 or 1 as the value of a (na digits) is below, equal to or above b's.
int digits_compare(const Digit* a, uint32_t na, const Digit* b, uint32_t nb);

// r (nr digits) = a + b, the three aligned at their least significant digit;
// nr >= na and nr >= nb. Returns the carry out of r (0 or 1). r may be a or b
// when that operand has exactly nr digits.
uint32_t digits_add(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r, uint32_t nr);

// r (nr digits) = a - b, aligned as for digits_add; requires a >= b and
// nr >= na, nr >= nb. Returns the final borrow (0 when a >= b).
uint32_t digits_sub(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r, uint32_t nr);

// r (na + nb digits) = a * b. r must not overlap a or b. Operands of more
// than a few digits are multiplied on 32-bit limbs (Karatsuba's method for
// large ones) in the scratch space `work` of digits_mul_work(na, nb) digits,
// which may be null when that is 0.
void digits_mul(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r, Digit* work);
size_t digits_mul_work(uint32_t na, uint32_t nb);

// a = a * m + add in place (m, add < 2^32); returns what did not fit (the
// carry, below 2^32).
uint32_t digits_mul_add_small(Digit* a, uint32_t n, uint32_t m, uint32_t add);

// a = a / d in place (0 < d < 2^32); returns the remainder.
uint32_t digits_div_small(Digit* a, uint32_t n, uint32_t d);

// Long division (Knuth's algorithm D, on 32-bit or 64-bit limbs) of u (nu
// digits) by v (nv digits):
// q gets nu - nv + 1 digits, r gets nv digits. Requires nv >= 2, v[0] != 0
// and nu >= nv; `work` holds digits_divmod_work(nu, nv) digits. q and r must
// not overlap the inputs.
void digits_divmod(const Digit* u, uint32_t nu, const Digit* v, uint32_t nv, Digit* q, Digit* r, Digit* work);
size_t digits_divmod_work(uint32_t nu, uint32_t nv);

// The greatest common divisor of a and b (not both zero) into r (nr >=
// max(na, nb) digits, right-aligned); returns the index of its first
// significant digit. `work` holds digits_gcd_work(na, nb) digits.
uint32_t digits_gcd(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r, uint32_t nr, Digit* work);
size_t digits_gcd_work(uint32_t na, uint32_t nb);

// r (n + 1 digits) = a << bits, 0 < bits < 16: r[0] takes the bits shifted
// out of a[0]. r must not overlap a.
void digits_shift_left(const Digit* a, uint32_t n, unsigned bits, Digit* r);

// r (n digits) = a >> bits, 0 <= bits < 16; returns whether a 1 bit was
// shifted out. r may equal a.
bool digits_shift_right(const Digit* a, uint32_t n, unsigned bits, Digit* r);

// Adds 1 to a in place; returns the carry out of the top digit.
uint32_t digits_increment(Digit* a, uint32_t n);

// The number of radix digits that a chunk of one division holds, and the
// chunk divisor radix^chunk (below 2^32), for radixes 2..36.
unsigned digits_text_chunk(unsigned radix, uint32_t* divisor);

// Writes the magnitude a (n digits) in a radix 2..36 as characters ("0"-"9",
// upper-case "A"-"Z"), without sign or terminator, to out, and returns their
// count (0 for zero). out holds at least digits_text_size(n, radix) bytes;
// `work` holds n + 2 digits and is overwritten.
size_t digits_to_text(const Digit* a, uint32_t n, unsigned radix, char* out, Digit* work);
size_t digits_text_size(uint32_t n, unsigned radix);

// r (nr digits, zero on entry) = the value of the digit characters
// text[0..len) in the radix; a lower-case letter counts as upper case and the
// characters are not checked. Digits that do not fit nr are lost.
void digits_from_text(const char* text, size_t len, unsigned radix, Digit* r, uint32_t nr);

// The bitwise digit functions of the LOG family, in the order of LogOp.
enum DigitFunction : uint8_t {
    DF_AND, DF_IOR, DF_XOR, DF_EQV, DF_NAND, DF_NOR, DF_ANDC1, DF_ANDC2, DF_ORC1, DF_ORC2
};
// f applied to two digits, taken to 16 bits.
Digit digit_function(DigitFunction f, Digit x, Digit y);

// Whether f of a value with sign x_negative and one with sign y_negative is
// negative (f applied to their extension digits is not 0).
bool digits_combine_negative(DigitFunction f, bool x_negative, bool y_negative);

// f applied bit by bit to x and y taken as infinite two's complement (each a
// sign and a magnitude). r (nr digits) receives the magnitude of the result,
// whose sign is digits_combine_negative; nr must be at least max(nx, ny),
// plus one when the result is negative.
void digits_combine(DigitFunction f, bool x_negative, const Digit* x, uint32_t nx, bool y_negative,
                    const Digit* y, uint32_t ny, Digit* r, uint32_t nr);
