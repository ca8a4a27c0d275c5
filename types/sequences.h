// Sequence helpers shared by the sequence, list and type built-ins: lengths
// and :START/:END ranges, element cursors, and conversions between lists,
// strings and vectors.
#pragma once

#include "memory/alloc.h"
#include "memory/node.h"

#include <cstdint>

// Lists are counted up to this many conses ("too long to process" beyond).
inline constexpr int32_t SEQUENCE_LENGTH_MAX = 1000000;

// Whether x is a sequence: NIL, a cons, a STRING or a VECTOR.
inline bool is_sequence(Node x) { return is_list(x) || is_string(x) || is_vector(x); }

// The length of a sequence: NIL 0, a string or vector its stored length, a
// list its conses (a dotted tail not counted). "bad argument type" for any
// other object, "too long to process" for a list of more than 1000000
// conses (a circular one included). Does not collect.
int32_t sequence_length(Node seq);

// The raw :START and :END values of a built-in, fetched with get_key_arg.
struct RangeArgs {
    Node start;
    Node end;
    bool has_start;
    bool has_end;
};
void fetch_range(RangeArgs* r, Node start_keyword, Node end_keyword);
// Checks the range against the length: start a FIXNUM ("bad argument type")
// in 0..length, end NIL or absent (the length) or a FIXNUM in start..length;
// "range error" with the offending value otherwise.
void resolve_range(const RangeArgs* r, int32_t length, int32_t* start, int32_t* end);

// The element at index i of a STRING (its shared character) or a VECTOR.
inline Node indexed_element(Node seq, int32_t i) {
    if (is_string(seq)) return make_char(string_bytes(seq)[i]);
    return element(seq, static_cast<uint32_t>(i));
}

// A position in a sequence. For a list, pos is the current cons; the caller
// protects &pos across anything that may collect.
struct Cursor {
    Node seq;
    Node pos;
    int32_t index;
    bool list;
};
// Places the cursor at index (within the sequence's length).
inline void cursor_start(Cursor* c, Node seq, int32_t index) {
    c->seq = seq;
    c->pos = seq;
    c->index = index;
    c->list = is_list(seq);
    if (c->list)
        for (int32_t i = 0; i < index && is_cons(c->pos); ++i) c->pos = cdr(c->pos);
}
// The element under the cursor (NIL where a list was cut short meanwhile).
inline Node cursor_element(const Cursor* c) {
    if (c->list) return is_cons(c->pos) ? car(c->pos) : NIL;
    return indexed_element(c->seq, c->index);
}
inline void cursor_next(Cursor* c) {
    ++c->index;
    if (c->list && is_cons(c->pos)) c->pos = cdr(c->pos);
}

// A fresh list of the elements of a list, string or vector. May collect.
Node sequence_to_list(Node seq);
// A new STRING of the characters of a list or vector; "can't make into
// string" with `culprit` at the first element that is not a CHAR. Lists are
// measured first ("too long to process"). May collect.
Node string_from_elements(Node seq, Node culprit);
// A new STRING of the characters of a list (as string_from_elements).
inline Node list_to_string(Node list, Node culprit) { return string_from_elements(list, culprit); }
// A new VECTOR of the elements of a list or string ("too long to process",
// "array too large"). May collect.
Node vector_from_elements(Node seq);
inline Node list_to_vector(Node list) { return vector_from_elements(list); }
// A new STRING or VECTOR holding the first n elements of seq (of the same
// kind), for results built at full length and cut down. May collect.
Node copy_prefix(Node seq, int32_t n);
