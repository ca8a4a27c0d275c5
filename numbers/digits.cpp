// Digit kernels of the bignums: addition, subtraction, multiplication
// (schoolbook, Karatsuba for large operands), long division, the greatest
// common divisor (Lehmer's method), shifts, radix conversion and the bitwise
// digit functions, on most-significant-first arrays of 16-bit digits. The
// long loops run on 32-bit or 64-bit limbs packed from the digits.
#include "numbers/digits.h"

#include <cstring>

namespace {

// Products of operands of at least this many digits are computed on 32-bit
// limbs, least significant first, with 64-bit arithmetic (quotients always
// are). Both thresholds measured with bench/bignum_kernels.cpp.
constexpr uint32_t LIMB_THRESHOLD = 12;
// Limb operands shorter than this are multiplied by the schoolbook method.
constexpr size_t KARATSUBA_THRESHOLD = 48;

using Limb = uint32_t;

void mul_schoolbook(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r) {
    // Row j (digit b[j], from the least significant) adds a * b[j] into
    // r[j + 1 .. j + na] and stores its final carry in r[j].
    std::memset(r + nb, 0, na * sizeof(Digit));
    for (uint32_t j = nb; j-- > 0;) {
        uint32_t bj = b[j];
        uint32_t carry = 0;
        Digit* row = r + j + 1;
        if (bj != 0) {
            for (uint32_t i = na; i-- > 0;) {
                uint32_t t = static_cast<uint32_t>(a[i]) * bj + row[i] + carry;
                row[i] = static_cast<Digit>(t);
                carry = t >> 16;
            }
        }
        r[j] = static_cast<Digit>(carry);
    }
}

// ---- 32-bit limbs, least significant first ----

size_t limb_count(uint32_t digits) { return (static_cast<size_t>(digits) + 1) / 2; }

// Packs n most-significant-first digits into limbs.
void pack_limbs(const Digit* a, uint32_t n, Limb* l) {
    size_t m = limb_count(n);
    for (size_t i = 0; i < m; ++i) {
        size_t lo = n - 1 - 2 * i;  // index of the low digit of limb i
        Limb v = a[lo];
        if (lo > 0) v |= static_cast<Limb>(a[lo - 1]) << 16;
        l[i] = v;
    }
}

// Unpacks limbs into n most-significant-first digits (the limbs hold at
// least n digits; higher ones must be zero).
void unpack_limbs(const Limb* l, Digit* a, uint32_t n) {
    for (uint32_t k = 0; k < n; ++k) {
        Limb v = l[k / 2];
        a[n - 1 - k] = static_cast<Digit>(k % 2 ? v >> 16 : v);
    }
}

size_t limbs_significant(const Limb* a, size_t n) {
    while (n > 1 && a[n - 1] == 0) --n;
    return n;
}

// r[0..nr) = a + b, nr >= na, nb; returns the carry. r may be a.
Limb limbs_add(const Limb* a, size_t na, const Limb* b, size_t nb, Limb* r, size_t nr) {
    uint64_t carry = 0;
    for (size_t i = 0; i < nr; ++i) {
        if (i >= nb && carry == 0 && r == a && na == nr) break;
        uint64_t s = carry;
        if (i < na) s += a[i];
        if (i < nb) s += b[i];
        r[i] = static_cast<Limb>(s);
        carry = s >> 32;
    }
    return static_cast<Limb>(carry);
}

// a[0..na) -= b[0..nb) in place, a >= b.
void limbs_sub_in_place(Limb* a, size_t na, const Limb* b, size_t nb) {
    uint64_t borrow = 0;
    for (size_t i = 0; i < na; ++i) {
        if (i >= nb && borrow == 0) break;
        uint64_t y = (i < nb ? b[i] : 0) + borrow;
        borrow = a[i] < y ? 1 : 0;
        a[i] = static_cast<Limb>(a[i] - y);
    }
}

void limbs_mul_school(const Limb* a, size_t na, const Limb* b, size_t nb, Limb* r) {
    std::memset(r, 0, na * sizeof(Limb));
    for (size_t j = 0; j < nb; ++j) {
        uint64_t bj = b[j], carry = 0;
        Limb* row = r + j;
        if (bj != 0) {
            for (size_t i = 0; i < na; ++i) {
                uint64_t t = a[i] * bj + row[i] + carry;
                row[i] = static_cast<Limb>(t);
                carry = t >> 32;
            }
        }
        r[j + na] = static_cast<Limb>(carry);
    }
}

// The scratch limbs limbs_mul needs for operands of na and nb limbs.
size_t limbs_mul_work(size_t na, size_t nb) { return 8 * (na + nb) + 1024; }

// r[0..na+nb) = a * b, r distinct from a and b.
void limbs_mul(const Limb* a, size_t na, const Limb* b, size_t nb, Limb* r, Limb* work) {
    if (na < nb) {
        const Limb* t = a;
        a = b;
        b = t;
        size_t tn = na;
        na = nb;
        nb = tn;
    }
    if (nb < KARATSUBA_THRESHOLD) {
        limbs_mul_school(a, na, b, nb, r);
        return;
    }
    if (na >= 2 * nb) {
        // Unbalanced: b times chunks of nb limbs of a, added into r.
        std::memset(r, 0, (na + nb) * sizeof(Limb));
        Limb* part = work;
        Limb* rest = work + 2 * nb;
        for (size_t done = 0; done < na; done += nb) {
            size_t len = na - done < nb ? na - done : nb;
            limbs_mul(a + done, len, b, nb, part, rest);
            limbs_add(r + done, na + nb - done, part, len + nb, r + done, na + nb - done);
        }
        return;
    }
    // Karatsuba: a = a1 B^h + a0, b = b1 B^h + b0.
    const size_t h = na / 2, na1 = na - h, nb1 = nb - h;
    limbs_mul(a, h, b, h, r, work);                      // z0 into r[0 .. 2h)
    limbs_mul(a + h, na1, b + h, nb1, r + 2 * h, work);  // z2 into r[2h .. na + nb)
    const size_t ls = (h > na1 ? h : na1) + 1, lt = (h > nb1 ? h : nb1) + 1;
    Limb* sa = work;
    Limb* sb = sa + ls;
    Limb* z1 = sb + lt;
    Limb* rest = z1 + ls + lt;
    limbs_add(a, h, a + h, na1, sa, ls);
    limbs_add(b, h, b + h, nb1, sb, lt);
    size_t ms = limbs_significant(sa, ls), mt = limbs_significant(sb, lt);
    std::memset(z1 + ms + mt, 0, (ls + lt - ms - mt) * sizeof(Limb));
    limbs_mul(sa, ms, sb, mt, z1, rest);
    size_t nz = ls + lt;
    limbs_sub_in_place(z1, nz, r, 2 * h);
    limbs_sub_in_place(z1, nz, r + 2 * h, na + nb - 2 * h);
    nz = limbs_significant(z1, nz);
    limbs_add(r + h, na + nb - h, z1, nz, r + h, na + nb - h);
}

int leading_zero_bits32(Limb d) { return d == 0 ? 32 : __builtin_clz(d); }

// Knuth's algorithm D on limbs: u (m limbs) by v (n >= 2 limbs, v[n-1] != 0),
// quotient q (m - n + 1 limbs) and remainder r (n limbs). work: m + 1 + n.
void limbs_divmod(const Limb* u, size_t m, const Limb* v, size_t n, Limb* q, Limb* r, Limb* work) {
    const uint64_t B = uint64_t{1} << 32;
    Limb* un = work;
    Limb* vn = work + m + 1;
    const int s = leading_zero_bits32(v[n - 1]);
    for (size_t i = n; i-- > 0;)
        vn[i] = s ? (v[i] << s) | (i > 0 ? v[i - 1] >> (32 - s) : 0) : v[i];
    un[m] = s ? u[m - 1] >> (32 - s) : 0;
    for (size_t i = m; i-- > 0;)
        un[i] = s ? (u[i] << s) | (i > 0 ? u[i - 1] >> (32 - s) : 0) : u[i];
    const uint64_t vtop = vn[n - 1], vnext = vn[n - 2];
    for (size_t jj = m - n + 1; jj-- > 0;) {
        const size_t j = jj;
        uint64_t num = (static_cast<uint64_t>(un[j + n]) << 32) | un[j + n - 1];
        uint64_t qhat = num / vtop, rhat = num - qhat * vtop;
        while (qhat >= B || qhat * vnext > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vtop;
            if (rhat >= B) break;
        }
        // Multiply and subtract qhat * vn from un[j .. j + n]; one carry
        // takes both the high product limbs and the borrows.
        uint64_t carry = 0;
        Limb* w = un + j;
        for (size_t i = 0; i < n; ++i) {
            uint64_t p = qhat * vn[i] + carry;
            Limb low = static_cast<Limb>(p), x = w[i];
            carry = (p >> 32) + (x < low ? 1 : 0);
            w[i] = x - low;
        }
        const bool negative = w[n] < carry;
        w[n] = static_cast<Limb>(w[n] - carry);
        if (negative) {
            // The estimate was one too large: add the divisor back once.
            --qhat;
            uint64_t c = 0;
            for (size_t i = 0; i < n; ++i) {
                uint64_t sum = static_cast<uint64_t>(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<Limb>(sum);
                c = sum >> 32;
            }
            un[j + n] = static_cast<Limb>(un[j + n] + c);
        }
        q[j] = static_cast<Limb>(qhat);
    }
    for (size_t i = 0; i < n; ++i) r[i] = s ? (un[i] >> s) | (un[i + 1] << (32 - s)) : un[i];
}

using Wide = uint64_t;

size_t wide_count(uint32_t digits) { return (static_cast<size_t>(digits) + 3) / 4; }

// Packs n most-significant-first digits into 64-bit limbs, least significant first.
void pack_wide(const Digit* a, uint32_t n, Wide* l) {
    size_t m = wide_count(n);
    for (size_t i = 0; i < m; ++i) {
        Wide v = 0;
        for (unsigned k = 0; k < 4; ++k) {
            size_t pos = 4 * i + k;  // weight of the digit, 0 = least significant
            if (pos < n) v |= static_cast<Wide>(a[n - 1 - pos]) << (16 * k);
        }
        l[i] = v;
    }
}

void unpack_wide(const Wide* l, Digit* a, uint32_t n) {
    for (uint32_t k = 0; k < n; ++k) a[n - 1 - k] = static_cast<Digit>(l[k / 4] >> (16 * (k % 4)));
}

int leading_zero_bits64(Wide d) { return d == 0 ? 64 : __builtin_clzll(d); }

// Knuth's algorithm D on 64-bit limbs with 128-bit intermediates: u (m
// limbs) by v (n >= 2 limbs, v[n-1] != 0); q gets m - n + 1 limbs, r n.
// work: m + 1 + n limbs.
void wide_divmod(const Wide* u, size_t m, const Wide* v, size_t n, Wide* q, Wide* r, Wide* work) {
    using u128 = unsigned __int128;
    const u128 B = u128{1} << 64;
    Wide* un = work;
    Wide* vn = work + m + 1;
    const int s = leading_zero_bits64(v[n - 1]);
    for (size_t i = n; i-- > 0;) vn[i] = s ? (v[i] << s) | (i > 0 ? v[i - 1] >> (64 - s) : 0) : v[i];
    un[m] = s ? u[m - 1] >> (64 - s) : 0;
    for (size_t i = m; i-- > 0;) un[i] = s ? (u[i] << s) | (i > 0 ? u[i - 1] >> (64 - s) : 0) : u[i];
    const Wide vtop = vn[n - 1], vnext = vn[n - 2];
    for (size_t jj = m - n + 1; jj-- > 0;) {
        const size_t j = jj;
        u128 num = (static_cast<u128>(un[j + n]) << 64) | un[j + n - 1];
        u128 qhat = num / vtop, rhat = num - qhat * vtop;
        while (qhat >= B || qhat * vnext > ((rhat << 64) | un[j + n - 2])) {
            --qhat;
            rhat += vtop;
            if (rhat >= B) break;
        }
        const Wide qh = static_cast<Wide>(qhat);
        Wide carry = 0;
        Wide* w = un + j;
        for (size_t i = 0; i < n; ++i) {
            u128 p = static_cast<u128>(qh) * vn[i] + carry;
            Wide low = static_cast<Wide>(p), x = w[i];
            carry = static_cast<Wide>(p >> 64) + (x < low ? 1 : 0);
            w[i] = x - low;
        }
        const bool negative = w[n] < carry;
        w[n] -= carry;
        Wide qd = qh;
        if (negative) {
            --qd;
            Wide c = 0;
            for (size_t i = 0; i < n; ++i) {
                u128 sum = static_cast<u128>(w[i]) + vn[i] + c;
                w[i] = static_cast<Wide>(sum);
                c = static_cast<Wide>(sum >> 64);
            }
            w[n] += c;
        }
        q[j] = qd;
    }
    for (size_t i = 0; i < n; ++i) r[i] = s ? (un[i] >> s) | (un[i + 1] << (64 - s)) : un[i];
}

// a (n limbs, least significant first) = a / d in place; the remainder.
template <uint32_t D>
Limb limbs_div_const(Limb* a, size_t n) {
    uint64_t rem = 0;
    for (size_t i = n; i-- > 0;) {
        uint64_t cur = (rem << 32) | a[i];
        a[i] = static_cast<Limb>(cur / D);
        rem = cur % D;
    }
    return static_cast<Limb>(rem);
}

Limb limbs_div_small(Limb* a, size_t n, uint32_t d) {
    if (d == 1000000000u) return limbs_div_const<1000000000u>(a, n);
    uint64_t rem = 0;
    for (size_t i = n; i-- > 0;) {
        uint64_t cur = (rem << 32) | a[i];
        a[i] = static_cast<Limb>(cur / d);
        rem = cur % d;
    }
    return static_cast<Limb>(rem);
}


}  // namespace

uint32_t digits_first_significant(const Digit* a, uint32_t n) {
    uint32_t i = 0;
    while (i + 1 < n && a[i] == 0) ++i;
    return i;
}

bool digits_are_zero(const Digit* a, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i)
        if (a[i]) return false;
    return true;
}

int digits_compare(const Digit* a, uint32_t na, const Digit* b, uint32_t nb) {
    for (; na > nb; ++a, --na)
        if (*a) return 1;
    for (; nb > na; ++b, --nb)
        if (*b) return -1;
    for (uint32_t i = 0; i < na; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

uint32_t digits_add(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r, uint32_t nr) {
    uint32_t carry = 0;
    for (uint32_t i = 0; i < nr; ++i) {
        if (i >= nb && carry == 0 && r == a && na == nr) break;  // the rest of a is in place
        uint32_t s = carry;
        if (i < na) s += a[na - 1 - i];
        if (i < nb) s += b[nb - 1 - i];
        r[nr - 1 - i] = static_cast<Digit>(s);
        carry = s >> 16;
    }
    return carry;
}

uint32_t digits_sub(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r, uint32_t nr) {
    uint32_t borrow = 0;
    for (uint32_t i = 0; i < nr; ++i) {
        if (i >= nb && borrow == 0 && r == a && na == nr) break;  // nothing more changes
        uint32_t x = i < na ? a[na - 1 - i] : 0;
        uint32_t y = (i < nb ? b[nb - 1 - i] : 0) + borrow;
        r[nr - 1 - i] = static_cast<Digit>(x - y);
        borrow = x < y ? 1 : 0;
    }
    return borrow;
}

// The first 4-byte aligned position of a digit work area (which has a digit
// to spare for this).
static Limb* limb_area(Digit* work) {
    uintptr_t p = reinterpret_cast<uintptr_t>(work);
    return reinterpret_cast<Limb*>((p + 3) & ~uintptr_t{3});
}

size_t digits_mul_work(uint32_t na, uint32_t nb) {
    if ((na < nb ? na : nb) < LIMB_THRESHOLD) return 0;
    size_t la = limb_count(na), lb = limb_count(nb);
    return 2 * (2 * (la + lb) + limbs_mul_work(la, lb)) + 2;
}

// r (na + nb digits) = a * b for a multiplier b of at most two digits: one
// pass over a, four digits at a time.
static void mul_by_small(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r) {
    const uint64_t m = nb == 2 ? (static_cast<uint64_t>(b[0]) << 16) | b[1] : b[0];
    uint64_t carry = 0;
    uint32_t i = na, k = na + nb;  // digits of a and r not yet done, from the end
    for (; i >= 4; i -= 4, k -= 4) {
        uint64_t x = (static_cast<uint64_t>(a[i - 4]) << 48) | (static_cast<uint64_t>(a[i - 3]) << 32) |
                     (static_cast<uint64_t>(a[i - 2]) << 16) | a[i - 1];
        unsigned __int128 t = static_cast<unsigned __int128>(x) * m + carry;
        uint64_t low = static_cast<uint64_t>(t);
        r[k - 1] = static_cast<Digit>(low);
        r[k - 2] = static_cast<Digit>(low >> 16);
        r[k - 3] = static_cast<Digit>(low >> 32);
        r[k - 4] = static_cast<Digit>(low >> 48);
        carry = static_cast<uint64_t>(t >> 64);
    }
    for (; i >= 2; i -= 2, k -= 2) {
        uint64_t x = (static_cast<uint64_t>(a[i - 2]) << 16) | a[i - 1];
        uint64_t t = x * m + carry;
        r[k - 1] = static_cast<Digit>(t);
        r[k - 2] = static_cast<Digit>(t >> 16);
        carry = t >> 32;
    }
    if (i == 1) {
        uint64_t t = a[0] * m + carry;
        r[--k] = static_cast<Digit>(t);
        carry = t >> 16;
    }
    while (k > 0) {
        r[--k] = static_cast<Digit>(carry);
        carry >>= 16;
    }
}

void digits_mul(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r, Digit* work) {
    if (nb <= 2 || na <= 2) {
        if (nb <= 2) mul_by_small(a, na, b, nb, r);
        else mul_by_small(b, nb, a, na, r);
        return;
    }
    if ((na < nb ? na : nb) < LIMB_THRESHOLD) {
        mul_schoolbook(a, na, b, nb, r);
        return;
    }
    size_t la = limb_count(na), lb = limb_count(nb);
    Limb* x = limb_area(work);
    Limb* y = x + la;
    Limb* p = y + lb;
    pack_limbs(a, na, x);
    pack_limbs(b, nb, y);
    limbs_mul(x, la, y, lb, p, p + la + lb);
    unpack_limbs(p, r, na + nb);
}

uint32_t digits_mul_add_small(Digit* a, uint32_t n, uint32_t m, uint32_t add) {
    uint64_t carry = add;
    for (uint32_t i = n; i-- > 0;) {
        uint64_t t = static_cast<uint64_t>(a[i]) * m + carry;
        a[i] = static_cast<Digit>(t);
        carry = t >> 16;
    }
    return static_cast<uint32_t>(carry);
}

uint32_t digits_div_small(Digit* a, uint32_t n, uint32_t d) {
    uint64_t rem = 0;
    for (uint32_t i = 0; i < n; ++i) {
        uint64_t cur = (rem << 16) | a[i];
        a[i] = static_cast<Digit>(cur / d);
        rem = cur % d;
    }
    return static_cast<uint32_t>(rem);
}

size_t digits_divmod_work(uint32_t nu, uint32_t nv) {
    size_t lu = limb_count(nu), lv = limb_count(nv);
    size_t wu = wide_count(nu), wv = wide_count(nv);
    size_t narrow = 2 * (lu + lv + (lu - lv + 1) + lv + (lu + 1 + lv)) + 2;
    size_t wide = 4 * (wu + wv + (wu - wv + 1) + wv + (wu + 1 + wv)) + 4;
    return narrow > wide ? narrow : wide;
}

void digits_divmod(const Digit* u, uint32_t nu, const Digit* v, uint32_t nv, Digit* q, Digit* r, Digit* work) {
    if (nv > 4) {
        // 64-bit limbs: a divisor of more than four digits has at least two.
        const size_t wu = wide_count(nu), wv = wide_count(nv), wq = wu - wv + 1;
        uintptr_t p = reinterpret_cast<uintptr_t>(work);
        Wide* x = reinterpret_cast<Wide*>((p + 7) & ~uintptr_t{7});
        Wide* y = x + wu;
        Wide* qn = y + wv;
        Wide* rn = qn + wq;
        pack_wide(u, nu, x);
        pack_wide(v, nv, y);
        wide_divmod(x, wu, y, wv, qn, rn, rn + wv);
        unpack_wide(qn, q, nu - nv + 1);
        unpack_wide(rn, r, nv);
        return;
    }
    const size_t lu = limb_count(nu), lv = limb_count(nv), lq = lu - lv + 1;
    Limb* x = limb_area(work);
    Limb* y = x + lu;
    Limb* qn = y + lv;
    Limb* rn = qn + lq;
    Limb* rest = rn + lv;
    pack_limbs(u, nu, x);
    pack_limbs(v, nv, y);
    if (lv == 1) {
        // A divisor of one limb: short division with a 64-bit running remainder.
        uint64_t rem = 0, d = y[0];
        for (size_t i = lu; i-- > 0;) {
            uint64_t cur = (rem << 32) | x[i];
            qn[i] = static_cast<Limb>(cur / d);
            rem = cur % d;
        }
        rn[0] = static_cast<Limb>(rem);
    } else {
        limbs_divmod(x, lu, y, lv, qn, rn, rest);
    }
    unpack_limbs(qn, q, nu - nv + 1);
    unpack_limbs(rn, r, nv);
}

size_t digits_gcd_work(uint32_t na, uint32_t nb) {
    size_t n = limb_count(na > nb ? na : nb) + 1;
    return 2 * (8 * n + 8) + 2;
}

namespace {

// u (nu limbs) = a u + b v, all values non-negative; returns the new length.
size_t limbs_combine(const Limb* u, size_t nu, const Limb* v, size_t nv, int64_t a, int64_t b, Limb* t) {
    __int128 acc = 0;
    for (size_t i = 0; i < nu; ++i) {
        acc += static_cast<__int128>(a) * u[i];
        if (i < nv) acc += static_cast<__int128>(b) * v[i];
        t[i] = static_cast<Limb>(static_cast<unsigned __int128>(acc));
        acc >>= 32;
    }
    return limbs_significant(t, nu);
}

uint64_t limbs_u64(const Limb* a, size_t n) { return n > 1 ? (uint64_t{a[1]} << 32) | a[0] : a[0]; }

}  // namespace

uint32_t digits_gcd(const Digit* a, uint32_t na, const Digit* b, uint32_t nb, Digit* r, uint32_t nr, Digit* work) {
    // Lehmer's algorithm on limbs: the leading 32 bits of u and v decide a
    // run of Euclid's quotients whose cofactors then update u and v at once;
    // a plain division step when the leading bits cannot decide.
    const size_t n = limb_count(na > nb ? na : nb) + 1;
    Limb* u = limb_area(work);
    Limb* v = u + n;
    Limb* t = v + n;
    Limb* w = t + n;
    Limb* q = w + n;
    Limb* rest = q + n;  // 3 n + 8 limbs for the division
    std::memset(u, 0, 2 * n * sizeof(Limb));
    pack_limbs(a, na, u);
    pack_limbs(b, nb, v);
    size_t nu = limbs_significant(u, n), nv = limbs_significant(v, n);
    bool smaller = nu < nv;
    if (nu == nv) {
        size_t i = nu;
        while (i > 0 && u[i - 1] == v[i - 1]) --i;
        smaller = i > 0 && u[i - 1] < v[i - 1];
    }
    if (smaller) {
        Limb* x = u;
        u = v;
        v = x;
        size_t k = nu;
        nu = nv;
        nv = k;
    }
    uint64_t small = 0;
    for (;;) {
        if (nv == 1 && v[0] == 0) break;
        if (nu <= 2) {
            uint64_t x = limbs_u64(u, nu), y = limbs_u64(v, nv);
            while (y) {
                uint64_t k = x % y;
                x = y;
                y = k;
            }
            small = x;
            nu = 0;
            break;
        }
        const int s = leading_zero_bits32(u[nu - 1]);
        auto top = [&](const Limb* x, size_t nx) -> int64_t {
            Limb hi = nu - 1 < nx ? x[nu - 1] : 0, lo = nu - 2 < nx ? x[nu - 2] : 0;
            return s ? static_cast<int64_t>(((uint64_t{hi} << s) | (lo >> (32 - s))) & 0xFFFFFFFFu) : hi;
        };
        int64_t uh = top(u, nu), vh = top(v, nv);
        int64_t A = 1, B = 0, C = 0, D = 1;
        while (vh + C != 0 && vh + D != 0) {
            int64_t q1 = (uh + A) / (vh + C), q2 = (uh + B) / (vh + D);
            if (q1 != q2) break;
            int64_t k = A - q1 * C;
            A = C;
            C = k;
            k = B - q1 * D;
            B = D;
            D = k;
            k = uh - q1 * vh;
            uh = vh;
            vh = k;
        }
        size_t nt, nw;
        if (B == 0) {
            // u mod v by a full division.
            if (nv == 1) {
                uint64_t rem = 0;
                for (size_t i = nu; i-- > 0;) rem = ((rem << 32) | u[i]) % v[0];
                w[0] = static_cast<Limb>(rem);
                nw = 1;
            } else {
                limbs_divmod(u, nu, v, nv, q, w, rest);
                nw = limbs_significant(w, nv);
            }
            Limb* x = u;
            u = v;
            nu = nv;
            v = w;
            nv = nw;
            w = x;
            continue;
        }
        nt = limbs_combine(u, nu, v, nv, A, B, t);
        nw = limbs_combine(u, nu, v, nv, C, D, w);
        Limb* x = u;
        Limb* y = v;
        u = t;
        nu = nt;
        v = w;
        nv = nw;
        t = x;
        w = y;
    }
    std::memset(r, 0, nr * sizeof(Digit));
    if (nu == 0) {
        for (uint32_t i = nr; i-- > 0 && small; small >>= 16) r[i] = static_cast<Digit>(small);
    } else {
        uint32_t digits = static_cast<uint32_t>(2 * nu);
        for (uint32_t k = 0; k < digits && k < nr; ++k) {
            Limb x = u[k / 2];
            r[nr - 1 - k] = static_cast<Digit>(k % 2 ? x >> 16 : x);
        }
    }
    return digits_first_significant(r, nr);
}

void digits_shift_left(const Digit* a, uint32_t n, unsigned bits, Digit* r) {
    uint32_t carry = 0;
    for (uint32_t i = n; i-- > 0;) {
        uint32_t d = static_cast<uint32_t>(a[i]) << bits;
        r[i + 1] = static_cast<Digit>(d | carry);
        carry = d >> 16;
    }
    r[0] = static_cast<Digit>(carry);
}

bool digits_shift_right(const Digit* a, uint32_t n, unsigned bits, Digit* r) {
    if (bits == 0) {
        if (r != a) std::memmove(r, a, n * sizeof(Digit));
        return false;
    }
    bool lost = (a[n - 1] & ((1u << bits) - 1)) != 0;
    uint32_t upper = 0;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t d = a[i];
        r[i] = static_cast<Digit>((d >> bits) | (upper << (16 - bits)));
        upper = d & ((1u << bits) - 1);
    }
    return lost;
}

uint32_t digits_increment(Digit* a, uint32_t n) {
    for (uint32_t i = n; i-- > 0;) {
        if (++a[i] != 0) return 0;
    }
    return 1;
}

unsigned digits_text_chunk(unsigned radix, uint32_t* divisor) {
    uint64_t d = radix;
    unsigned g = 1;
    while (d * radix < (uint64_t{1} << 32)) {
        d *= radix;
        ++g;
    }
    *divisor = static_cast<uint32_t>(d);
    return g;
}

size_t digits_text_size(uint32_t n, unsigned radix) {
    // ceil(16 n / log2(radix)) characters at most; log2(radix) >= 1 and the
    // bound below uses the integer part of the bits per character.
    unsigned bits = 0;
    while ((2u << bits) <= radix) ++bits;  // floor(log2(radix)), 1..5
    return (16 * static_cast<size_t>(n)) / bits + 2;
}

static const char DIGIT_CHARS[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

size_t digits_to_text(const Digit* a, uint32_t n, unsigned radix, char* out, Digit* work) {
    uint32_t first = digits_first_significant(a, n);
    a += first;
    n -= first;
    if (n == 1 && a[0] == 0) return 0;
    size_t cap = digits_text_size(n, radix);
    char* end = out + cap;
    char* p = end;
    if ((radix & (radix - 1)) == 0) {
        // A power of two: take the bits of each character directly.
        unsigned bits = 0;
        while ((1u << bits) < radix) ++bits;
        uint32_t acc = 0;
        unsigned held = 0;
        for (uint32_t i = n; i-- > 0;) {
            acc |= static_cast<uint32_t>(a[i]) << held;
            held += 16;
            while (held >= bits) {
                *--p = DIGIT_CHARS[acc & (radix - 1)];
                acc >>= bits;
                held -= bits;
            }
        }
        if (held) *--p = DIGIT_CHARS[acc];
        while (p < end - 1 && *p == '0') ++p;
    } else {
        uint32_t divisor;
        unsigned g = digits_text_chunk(radix, &divisor);
        Limb* w = limb_area(work);
        size_t wn = limb_count(n);
        pack_limbs(a, n, w);
        for (;;) {
            uint32_t rem = limbs_div_small(w, wn, divisor);
            while (wn > 0 && w[wn - 1] == 0) --wn;
            if (wn == 0) {
                // The last chunk: its digits without leading zeros.
                while (rem) {
                    *--p = DIGIT_CHARS[rem % radix];
                    rem /= radix;
                }
                break;
            }
            for (unsigned k = 0; k < g; ++k) {
                *--p = DIGIT_CHARS[rem % radix];
                rem /= radix;
            }
        }
    }
    size_t len = static_cast<size_t>(end - p);
    std::memmove(out, p, len);
    return len;
}

void digits_from_text(const char* text, size_t len, unsigned radix, Digit* r, uint32_t nr) {
    uint32_t divisor;
    unsigned g = digits_text_chunk(radix, &divisor);
    uint32_t used = 0;  // low digits of r that may be non-zero
    size_t pos = 0;
    size_t first = len % g ? len % g : g;
    while (pos < len) {
        size_t take = pos == 0 ? first : g;
        uint32_t value = 0, scale = 1;
        for (size_t k = 0; k < take; ++k) {
            unsigned c = static_cast<unsigned char>(text[pos + k]);
            if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
            unsigned v = c < ':' ? c - '0' : c - 55;
            value = value * radix + v;
            scale *= radix;
        }
        pos += take;
        uint32_t carry = digits_mul_add_small(r + (nr - used), used, scale, value);
        while (carry && used < nr) {
            r[nr - 1 - used] = static_cast<Digit>(carry);
            carry >>= 16;
            ++used;
        }
    }
}

Digit digit_function(DigitFunction f, Digit x, Digit y) {
    uint32_t a = x, b = y, v = 0;
    switch (f) {
    case DF_AND: v = a & b; break;
    case DF_IOR: v = a | b; break;
    case DF_XOR: v = a ^ b; break;
    case DF_EQV: v = ~(a ^ b); break;
    case DF_NAND: v = ~(a & b); break;
    case DF_NOR: v = ~(a | b); break;
    case DF_ANDC1: v = ~a & b; break;
    case DF_ANDC2: v = a & ~b; break;
    case DF_ORC1: v = ~a | b; break;
    case DF_ORC2: v = a | ~b; break;
    }
    return static_cast<Digit>(v);
}

bool digits_combine_negative(DigitFunction f, bool x_negative, bool y_negative) {
    return digit_function(f, x_negative ? 0xFFFF : 0, y_negative ? 0xFFFF : 0) != 0;
}

void digits_combine(DigitFunction f, bool x_negative, const Digit* x, uint32_t nx, bool y_negative,
                    const Digit* y, uint32_t ny, Digit* r, uint32_t nr) {
    const uint32_t ex = x_negative ? 0xFFFF : 0, ey = y_negative ? 0xFFFF : 0;
    const bool negative = digits_combine_negative(f, x_negative, y_negative);
    uint32_t cx = 1, cy = 1, cr = 1;
    for (uint32_t i = 0; i < nr; ++i) {
        uint32_t dx = ex, dy = ey;
        if (i < nx) {
            dx = x[nx - 1 - i];
            if (x_negative) {
                uint32_t t = (~dx & 0xFFFF) + cx;
                dx = t & 0xFFFF;
                cx = t >> 16;
            }
        }
        if (i < ny) {
            dy = y[ny - 1 - i];
            if (y_negative) {
                uint32_t t = (~dy & 0xFFFF) + cy;
                dy = t & 0xFFFF;
                cy = t >> 16;
            }
        }
        uint32_t d = digit_function(f, static_cast<Digit>(dx), static_cast<Digit>(dy));
        if (negative) {
            uint32_t t = (~d & 0xFFFF) + cr;
            d = t & 0xFFFF;
            cr = t >> 16;
        }
        r[nr - 1 - i] = static_cast<Digit>(d);
    }
}
