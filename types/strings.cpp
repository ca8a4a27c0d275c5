// String and character built-ins: the twelve string comparisons, case
// conversion, trimming, STRING and CHAR, the character conversions and
// predicates, DIGIT-CHAR-P and DIGIT-CHAR, and the twelve character
// comparisons. Letter case comes from the reader's case table.
#include "types/strings.h"

#include "eval/args.h"
#include "eval/errors.h"
#include "io/reader.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

#include <cstring>

Node designated_string(Node x) {
    if (is_string(x)) return x;
    if (is_symbol(x)) return symbol_pname(x);
    bad_type(x);
}

int fold_case(int code) { return to_lower(code); }

// The bounds of a string argument from its start and end keywords: start a
// FIXNUM in 0..length (default 0), end absent, NIL or a FIXNUM in
// 0..length; "string index out of bounds" with the offending index, then
// "starting index error" with the start when end < start.
static void string_bounds(Node s, Node start_keyword, Node end_keyword, int32_t* start, int32_t* end) {
    const int32_t length = static_cast<int32_t>(string_length(s));
    Node v = NIL;
    *start = 0;
    if (get_key_arg(start_keyword, &v)) {
        if (!is_fixnum(v)) bad_type(v);
        *start = fixnum_value(v);
        if (*start < 0 || *start > length) raise_error("string index out of bounds", v);
    }
    Node start_node = v;
    *end = length;
    if (get_key_arg(end_keyword, &v) && v != NIL) {
        if (!is_fixnum(v)) bad_type(v);
        *end = fixnum_value(v);
        if (*end < 0 || *end > length) raise_error("string index out of bounds", v);
    }
    if (*end < *start) raise_error("starting index error", start_node);
}

// ---- comparisons --------------------------------------------------------------------

// Whether `order` holds between two codes.
static bool ordered(Compare order, int a, int b) {
    switch (order) {
    case CMP_LT: return a < b;
    case CMP_LE: return a <= b;
    case CMP_EQ: return a == b;
    case CMP_NE: return a != b;
    case CMP_GE: return a >= b;
    case CMP_GT: return a > b;
    }
    return false;
}

// STRING= and STRING-EQUAL give T or NIL; the others NIL or the mismatch
// index, counted from the start of string1.
Node string_compare(Compare order, bool fold) {
    Node s1 = designated_string(next_arg());
    Node s2 = designated_string(next_arg());
    int32_t start1, end1, start2, end2;
    string_bounds(s1, kw_start1, kw_end1, &start1, &end1);
    string_bounds(s2, kw_start2, kw_end2, &start2, &end2);
    last_key();
    const unsigned char* a = string_bytes(s1);
    const unsigned char* b = string_bytes(s2);
    int32_t i = start1, j = start2;
    int ca = 0, cb = 0;
    while (i < end1 && j < end2) {
        ca = a[i];
        cb = b[j];
        if (fold) {
            ca = fold_case(ca);
            cb = fold_case(cb);
        }
        if (ca != cb) break;
        ++i;
        ++j;
    }
    const bool done1 = i >= end1, done2 = j >= end2;
    bool holds = false;
    if (!done1 && !done2) {
        holds = order != CMP_EQ && ordered(order, ca, cb);
    } else {
        switch (order) {
        case CMP_EQ: holds = done1 && done2; break;
        case CMP_NE: holds = !(done1 && done2); break;
        case CMP_LT: holds = done1 && !done2; break;
        case CMP_LE: holds = done1; break;
        case CMP_GT: holds = done2 && !done1; break;
        case CMP_GE: holds = done2; break;
        }
    }
    if (order == CMP_EQ) return holds ? sym_t : NIL;
    return holds ? make_fixnum(i) : NIL;
}

// Only neighbours are compared; arguments after the first failing pair are
// not examined.
Node char_compare(Compare order, bool fold) {
    int prev = char_code(next_arg_of_type(CHAR));
    if (fold) prev = fold_case(prev);
    while (more_args()) {
        int c = char_code(next_arg_of_type(CHAR));
        if (fold) c = fold_case(c);
        if (!ordered(order, prev, c)) {
            pop_rest();
            return NIL;
        }
        prev = c;
    }
    return sym_t;
}

// ---- case conversion ------------------------------------------------------------------

enum CaseChange { TO_UPPER, TO_LOWER, CAPITALIZE };

static void change_case(unsigned char* text, int32_t start, int32_t end, CaseChange how) {
    bool word_start = true;
    for (int32_t i = start; i < end; ++i) {
        int c = text[i];
        if (how == TO_UPPER) {
            text[i] = static_cast<unsigned char>(to_upper(c));
        } else if (how == TO_LOWER) {
            text[i] = static_cast<unsigned char>(to_lower(c));
        } else if (is_both_case(c)) {
            text[i] = static_cast<unsigned char>(word_start ? to_upper(c) : to_lower(c));
            word_start = false;
        } else {
            word_start = true;
        }
    }
}

// The copying versions take any designator and convert a new string of the
// whole text inside the bounds; the N-versions change a STRING in place.
static Node convert_case(CaseChange how, bool in_place) {
    Node s = in_place ? next_string() : designated_string(next_arg());
    int32_t start, end;
    string_bounds(s, kw_start, kw_end, &start, &end);
    last_key();
    if (!in_place) {
        protect(&s);
        Node copy = new_string(string_length(s));
        memcpy(string_text(copy), string_text(s), string_length(s));
        unprotect(1);
        s = copy;
    }
    change_case(string_bytes(s), start, end, how);
    return s;
}

Node fn_string_upcase() { return convert_case(TO_UPPER, false); }
Node fn_string_downcase() { return convert_case(TO_LOWER, false); }
Node fn_string_capitalize() { return convert_case(CAPITALIZE, false); }
Node fn_nstring_upcase() { return convert_case(TO_UPPER, true); }
Node fn_nstring_downcase() { return convert_case(TO_LOWER, true); }
Node fn_nstring_capitalize() { return convert_case(CAPITALIZE, true); }

// ---- trimming ---------------------------------------------------------------------------

static bool in_bag(Node bag, unsigned char c) {
    const unsigned char* b = string_bytes(bag);
    for (uint32_t i = 0, n = string_length(bag); i < n; ++i)
        if (b[i] == c) return true;
    return false;
}

static Node trim(bool left, bool right) {
    Node bag = designated_string(next_arg());
    Node s = designated_string(next_arg());
    last_arg();
    int32_t start = 0, end = static_cast<int32_t>(string_length(s));
    if (left)
        while (start < end && in_bag(bag, string_bytes(s)[start])) ++start;
    if (right)
        while (end > start && in_bag(bag, string_bytes(s)[end - 1])) --end;
    protect(&s);
    Node r = new_string(static_cast<uint32_t>(end - start));
    memcpy(string_text(r), string_text(s) + start, static_cast<size_t>(end - start));
    unprotect(1);
    return r;
}

Node fn_string_trim() { return trim(true, true); }
Node fn_string_left_trim() { return trim(true, false); }
Node fn_string_right_trim() { return trim(false, true); }

// ---- STRING and CHAR --------------------------------------------------------------------

Node fn_string() {
    Node x = next_arg();
    last_arg();
    if (is_string(x)) return x;
    if (is_symbol(x)) return symbol_pname(x);
    if (!is_char(x) && !is_fixnum(x)) bad_type(x);
    const int code = is_char(x) ? char_code(x) : (fixnum_value(x) & 0xFF);
    Node r = new_string(1);
    string_bytes(r)[0] = static_cast<unsigned char>(code);
    return r;
}

Node fn_char() {
    Node s = next_string();
    Node index = next_arg_of_type(FIXNUM);
    last_arg();
    const int32_t i = fixnum_value(index);
    if (i < 0 || i >= static_cast<int32_t>(string_length(s))) raise_error("index out of range", index);
    return make_char(string_bytes(s)[i]);
}

// ---- characters ---------------------------------------------------------------------------

static int next_char_code() {
    int c = char_code(next_arg_of_type(CHAR));
    last_arg();
    return c;
}

static Node truth(bool b) { return b ? sym_t : NIL; }

static bool is_ascii_digit(int c) { return c >= '0' && c <= '9'; }

Node fn_char_int() { return make_fixnum(next_char_code()); }
Node fn_char_code() { return make_fixnum(next_char_code() & 0x7F); }
Node fn_upper_case_p() { return truth(is_upper_case(next_char_code())); }
Node fn_lower_case_p() { return truth(is_lower_case(next_char_code())); }
Node fn_both_case_p() { return truth(is_both_case(next_char_code())); }
Node fn_alpha_char_p() { return truth(is_both_case(next_char_code())); }
Node fn_char_upcase() { return make_char(to_upper(next_char_code())); }
Node fn_char_downcase() { return make_char(to_lower(next_char_code())); }

Node fn_alphanumericp() {
    int c = next_char_code();
    return truth(is_both_case(c) || is_ascii_digit(c));
}

Node fn_int_char() {
    int32_t code = next_fixnum();
    last_arg();
    return make_char(code);
}

Node fn_code_char() {
    int32_t code = next_fixnum();
    last_arg();
    return code >= 0 && code <= 127 ? make_char(code) : NIL;
}

// The optional radix of DIGIT-CHAR-P and DIGIT-CHAR: a FIXNUM from 1 to 36,
// default 10; "radix out of range" otherwise.
static int32_t get_radix() {
    if (!more_args()) return 10;
    Node r = next_arg();
    if (!is_fixnum(r) || fixnum_value(r) < 1 || fixnum_value(r) > 36) raise_error("radix out of range", unbound_marker);
    return fixnum_value(r);
}

Node fn_digit_char_p() {
    const int c = char_code(next_arg_of_type(CHAR));
    const int32_t radix = get_radix();
    last_arg();
    int weight;
    if (is_ascii_digit(c)) weight = c - '0';
    else if (c >= 'A' && c <= 'Z') weight = c - 55;
    else if (c >= 'a' && c <= 'z') weight = c - 87;
    else return NIL;  // letters outside ASCII weigh 137 or more: never a digit
    return weight < radix ? make_fixnum(weight) : NIL;
}

Node fn_digit_char() {
    const int32_t weight = next_fixnum();
    const int32_t radix = get_radix();
    last_arg();
    if (weight < 0 || weight >= radix) return NIL;
    return make_char(weight < 10 ? '0' + weight : weight + 55);
}
