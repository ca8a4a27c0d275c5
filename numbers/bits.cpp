// Integer bit operations on integers of any size as infinite two's
// complement: the LOG family, LOGNOT, LOGTEST, LOGBITP, LOGCOUNT,
// INTEGER-LENGTH and ASH. FIXNUM operands take a 32-bit shortcut whenever its
// result is the one the multi-digit path would deliver.
#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "memory/alloc.h"
#include "numbers/arith.h"
#include "numbers/bignum.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

// Answers bit questions about integers as if their sign bit repeated forever. Each function reads
// and checks its arguments, tries 32-bit or 64-bit machine arithmetic for FIXNUMs, and otherwise
// uses bignum_combine, bignum_shift or the stored digits directly. BIGNUMs hold a sign and a
// magnitude, so the direct readers derive two's complement digits, or m - 1 for a negative value
// -m, as they go. Integer results from the multi-digit path pass through integer_normal.
static_assert(static_cast<int>(LOG_AND) == DF_AND && static_cast<int>(LOG_ORC2) == DF_ORC2 &&
                  static_cast<int>(LOG_NAND) == DF_NAND && static_cast<int>(LOG_ANDC1) == DF_ANDC1,
              "the LOG operations and the digit functions share one order");

namespace {

Node next_integer() { return next_arg_if(is_integer); }

int32_t fixnum_function(DigitFunction f, int32_t x, int32_t y) {
    switch (f) {
    case DF_AND: return x & y;
    case DF_IOR: return x | y;
    case DF_XOR: return x ^ y;
    case DF_EQV: return ~(x ^ y);
    case DF_NAND: return ~(x & y);
    case DF_NOR: return ~(x | y);
    case DF_ANDC1: return ~x & y;
    case DF_ANDC2: return x & ~y;
    case DF_ORC1: return ~x | y;
    case DF_ORC2: return x | ~y;
    }
    return 0;
}

// f of two integers. The result of the multi-digit path passes the fixnum
// test, which leaves -2147483648 a BIGNUM; the shortcut keeps to that.
Node combine(Node x, Node y, DigitFunction f) {
    if (is_fixnum(x) && is_fixnum(y)) {
        int32_t v = fixnum_function(f, fixnum_value(x), fixnum_value(y));
        // Both operands repeat their sign bit above bit 31, so the 32-bit result is exact and
        // needs no overflow test.
        if (v != INT32_MIN) return make_fixnum(v);
    }
    return bignum_combine(x, y, f);
}

int bit_length(uint32_t t) {
    int n = 0;
    for (; t; t >>= 1) ++n;
    return n;
}

// The mask matters for fn_logcount, where 0 minus a borrow wraps to 32 one bits and only 16 belong
// to the digit.
int popcount16(uint32_t d) { return __builtin_popcount(d & 0xFFFF); }

}  // namespace

Node logop(LogOp op) {
    const DigitFunction f = static_cast<DigitFunction>(op);
    if (op == LOG_AND || op == LOG_IOR || op == LOG_XOR || op == LOG_EQV) {
        // These are the identity values: -1 leaves the other operand unchanged under AND and EQV,
        // 0 under IOR and XOR.
        if (!more_args()) return make_fixnum(op == LOG_AND || op == LOG_EQV ? -1 : 0);
        Node acc = next_integer();
        protect(&acc);
        while (more_args()) acc = combine(acc, next_integer(), f);
        unprotect(1);
        return integer_normal(acc);
    }
    Node x = next_integer();
    Node y = next_integer();
    last_arg();
    return integer_normal(combine(x, y, f));
}

Node fn_logtest() {
    Node x = next_integer();
    Node y = next_integer();
    last_arg();
    if (is_fixnum(x) && is_fixnum(y)) return (fixnum_value(x) & fixnum_value(y)) != 0 ? sym_t : NIL;
    return bignum_is_zero(bignum_combine(x, y, DF_AND)) ? NIL : sym_t;
}

Node fn_lognot() {
    Node x = next_integer();
    last_arg();
    if (is_fixnum(x)) return make_fixnum(~fixnum_value(x));
    // XOR with -1 flips each bit, so init_bignum_constants must have set big_minus_one before this
    // runs.
    return integer_normal(bignum_combine(x, big_minus_one, DF_XOR));
}

Node fn_logbitp() {
    Node index = next_arg_of_type(FIXNUM);
    Node x = next_integer();
    last_arg();
    int32_t k = fixnum_value(index);
    if (k < 0) raise_error("must be non-negative", index);
    if (is_fixnum(x)) {
        int32_t v = fixnum_value(x);
        // Shifting an int32_t by 32 or more is undefined, so higher positions read the sign
        // instead.
        return (k < 32 ? ((v >> k) & 1) != 0 : v < 0) ? sym_t : NIL;
    }
    const uint32_t n = bignum_digits(x);
    const uint32_t position = static_cast<uint32_t>(k) / 16, bit = static_cast<uint32_t>(k) % 16;
    const bool negative = bignum_units(x)[0] != 0;
    if (position >= n) return negative ? sym_t : NIL;
    const Digit* d = bignum_units(x) + 1;
    uint32_t digit = d[n - 1 - position];
    if (negative) {
        // Two's complement digits from the least significant up to position.
        uint32_t carry = 1;
        // Negation is inversion plus one, and the carry can climb from the lowest digit, so the
        // lower digits must be walked too. Magnitude 1, 0 turns into 0 with carry 1, then 0xFFFF,
        // so bit 16 of -65536 is set.
        for (uint32_t i = 0; i <= position; ++i) {
            uint32_t t = (~static_cast<uint32_t>(d[n - 1 - i]) & 0xFFFF) + carry;
            digit = t & 0xFFFF;
            carry = t >> 16;
        }
    }
    return (digit >> bit) & 1 ? sym_t : NIL;
}

Node fn_logcount() {
    Node x = next_integer();
    last_arg();
    if (is_fixnum(x)) {
        int32_t v = fixnum_value(x);
        return make_fixnum(__builtin_popcount(static_cast<uint32_t>(v < 0 ? ~v : v)));
    }
    const uint32_t n = bignum_digits(x);
    const Digit* d = bignum_units(x) + 1;
    int32_t count = 0;
    if (bignum_units(x)[0] == 0) {
        for (uint32_t i = 0; i < n; ++i) count += popcount16(d[i]);
    } else {
        // The 1 bits of m - 1, subtracting with a borrow from the least significant digit.
        uint32_t borrow = 1;
        for (uint32_t i = n; i-- > 0;) {
            uint32_t t = d[i] - borrow;
            // For magnitude 1, 0 the low digit becomes 0xFFFF and borrows, the high one becomes 0,
            // and the count is 16.
            borrow = d[i] < borrow ? 1 : 0;
            count += popcount16(t);
        }
    }
    return make_fixnum(count);
}

Node fn_integer_length() {
    Node x = next_integer();
    last_arg();
    if (is_fixnum(x)) {
        int32_t v = fixnum_value(x);
        return make_fixnum(bit_length(static_cast<uint32_t>(v < 0 ? ~v : v)));
    }
    uint32_t n = bignum_digits(x);
    const Digit* d = bignum_units(x) + 1;
    uint32_t first = digits_first_significant(d, n);
    d += first;
    n -= first;
    uint32_t top = d[0];
    if (bignum_units(x)[0] != 0) {
        // The top digit of m - 1.
        bool borrow = digits_are_zero(d + 1, n - 1);
        top = borrow ? (top - 1) & 0xFFFF : top;
        if (borrow && d[0] == 0) top = 0;  // m is zero: no bits
    }
    return make_fixnum(static_cast<int32_t>(16 * (n - 1)) + bit_length(top));
}

Node fn_ash() {
    Node x = next_integer();
    int32_t count = next_fixnum();
    last_arg();
    if (is_fixnum(x)) {
        int64_t v = fixnum_value(x), r;
        bool quick = true;
        if (count >= 0) {
            // Up to 31 the product is at most 2^62 in magnitude and fits int64_t.
            quick = count < 32;
            r = quick ? v * (int64_t{1} << count) : 0;
        } else {
            // The test for -32 comes first, so -count is computed only for small counts and cannot
            // overflow.
            r = count <= -32 ? (v < 0 ? -1 : 0) : v >> -count;
        }
        if (quick && r > INT32_MIN && r <= INT32_MAX) return make_fixnum(static_cast<int32_t>(r));
        // bignum_shift returns its operand unchanged for a count of 0, so it would hand back the
        // FIXNUM.
        if (count == 0) return bignum_from_fixnum(fixnum_value(x));  // -2147483648 as the BIGNUM it becomes
    }
    return integer_normal(bignum_shift(x, count));
}
