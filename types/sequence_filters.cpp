// The keyword-driven sequence families: filtering (REMOVE, DELETE),
// substitution (SUBSTITUTE, NSUBSTITUTE), searching (COUNT, FIND,
// POSITION), SEARCH and REMOVE-DUPLICATES, over lists, strings and vectors.
#include "types/sequence_filters.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"
#include "types/sequences.h"

#include <climits>
#include <cstring>

// Appends cell to the list *head .. *tail (both protected by the caller).
static inline void append_cell(Node* head, Node* tail, Node cell) {
    if (*tail == NIL) *head = cell;
    else set_cdr(*tail, cell);
    *tail = cell;
}

// Stores an element at index i of a STRING (a CHAR) or a VECTOR.
static inline void put_indexed(Node seq, int32_t i, Node e) {
    if (is_string(seq)) string_bytes(seq)[i] = static_cast<unsigned char>(char_code(e));
    else set_element(seq, static_cast<uint32_t>(i), e);
}

// ---- which elements are acted on -----------------------------------------------------

struct Filter {
    Matcher m;
    int32_t start, end;  // the range
    int32_t limit;       // how many elements may be acted on (:COUNT)
    int32_t acted;
    Node plan;           // with :FROM-END and a count: a STRING of one flag per
                         // index of the range, decided beforehand; else NIL
};

// Whether element e at index i is acted on: inside the range, matching, and
// fewer than the count acted on so far (or as the plan says). May collect.
static bool acts_on(Filter* f, Node e, int32_t i) {
    if (i < f->start || i >= f->end) return false;
    if (f->plan != NIL) return string_bytes(f->plan)[i - f->start] != 0;
    if (f->acted >= f->limit) return false;
    if (!matches(&f->m, e)) return false;
    ++f->acted;
    return true;
}

// Examines the range from its last index toward the first until the count
// is reached, so that the count applies to the last matches. A list's range
// is first copied into a reversed list. f->plan must be protected.
static void plan_from_end(Filter* f, Node seq) {
    const int32_t n = f->end - f->start;
    f->plan = new_string(static_cast<uint32_t>(n));
    memset(string_text(f->plan), 0, static_cast<size_t>(n));
    if (is_list(seq)) {
        Node rev = NIL;
        protect(&rev);
        Node x = seq;
        for (int32_t i = 0; i < f->start; ++i) x = cdr(x);
        for (int32_t k = 0; k < n; ++k, x = cdr(x)) rev = cons(car(x), rev);
        for (int32_t k = n - 1; is_cons(rev) && f->acted < f->limit; rev = cdr(rev), --k) {
            if (matches(&f->m, car(rev))) {
                string_bytes(f->plan)[k] = 1;
                ++f->acted;
            }
        }
        unprotect(1);
        return;
    }
    for (int32_t i = f->end - 1; i >= f->start && f->acted < f->limit; --i) {
        if (matches(&f->m, indexed_element(seq, i))) {
            string_bytes(f->plan)[i - f->start] = 1;
            ++f->acted;
        }
    }
}

// ---- the four families ------------------------------------------------------------------

// REMOVE and SUBSTITUTE on a list: fresh conses throughout.
static Node copy_list_filtered(Filter* f, Node seq, int32_t length, bool substitute, Node new_value) {
    Node head = NIL, tail = NIL, x = seq, e = NIL;
    protect(&head, &tail, &x, &e);
    for (int32_t i = 0; i < length && is_cons(x); ++i, x = cdr(x)) {
        e = car(x);
        if (acts_on(f, e, i)) {
            if (!substitute) continue;
            e = new_value;
        }
        append_cell(&head, &tail, cons(e, NIL));
    }
    unprotect(4);
    return head;
}

// REMOVE and SUBSTITUTE on a string or vector: a fresh sequence.
static Node copy_indexed_filtered(Filter* f, Node seq, int32_t length, bool substitute, Node new_value) {
    Node r = copy_prefix(seq, length), e = NIL;
    protect(&r, &e);
    int32_t k = 0;
    for (int32_t i = 0; i < length; ++i) {
        e = indexed_element(seq, i);
        if (acts_on(f, e, i)) {
            if (!substitute) continue;
            e = new_value;
        }
        put_indexed(r, k++, e);
    }
    if (k < length) r = copy_prefix(r, k);
    unprotect(2);
    return r;
}

// DELETE on a list: matching conses are unlinked; the first kept cons is
// the result.
static Node delete_from_list(Filter* f, Node seq, int32_t length) {
    Node head = seq, prev = NIL, x = seq;
    protect(&head, &prev, &x);
    for (int32_t i = 0; i < length && is_cons(x); ++i, x = cdr(x)) {
        if (!acts_on(f, car(x), i)) {
            prev = x;
        } else if (prev == NIL) {
            head = cdr(x);
        } else {
            set_cdr(prev, cdr(x));
        }
    }
    unprotect(3);
    return head;
}

// DELETE on a string or vector: the kept elements move down inside the
// argument; a fresh sequence of them is returned when any were dropped.
static Node delete_from_indexed(Filter* f, Node seq, int32_t length) {
    Node e = NIL;
    protect(&e);
    int32_t k = 0;
    for (int32_t i = 0; i < length; ++i) {
        e = indexed_element(seq, i);
        if (!acts_on(f, e, i)) put_indexed(seq, k++, e);
    }
    unprotect(1);
    return k < length ? copy_prefix(seq, k) : seq;
}

// NSUBSTITUTE: matches replaced in place.
static Node substitute_in_place(Filter* f, Node seq, int32_t length, Node new_value) {
    if (!is_list(seq)) {
        for (int32_t i = 0; i < length; ++i)
            if (acts_on(f, indexed_element(seq, i), i)) put_indexed(seq, i, new_value);
        return seq;
    }
    Node x = seq;
    protect(&x);
    for (int32_t i = 0; i < length && is_cons(x); ++i, x = cdr(x))
        if (acts_on(f, car(x), i)) set_car(x, new_value);
    unprotect(1);
    return seq;
}

Node filter_sequence(FilterFamily family, MatchMode mode) {
    const bool substituting = family == FILTER_SUBSTITUTE || family == FILTER_NSUBSTITUTE;
    Node new_value = substituting ? next_arg() : NIL;
    Node item = next_arg();
    Node seq = next_arg();
    if (substituting && is_string(seq) && !is_char(new_value))
        raise_error("substitution invalid for string", new_value);
    Filter f;
    get_matcher(&f.m, mode, item);
    RangeArgs range;
    fetch_range(&range, kw_start, kw_end);
    Node count = NIL, from_end = NIL;
    if (!get_key_arg(kw_count, &count)) count = NIL;
    if (!get_key_arg(kw_from_end, &from_end)) from_end = NIL;
    last_key();
    if (seq == NIL) return NIL;
    const int32_t length = sequence_length(seq);
    resolve_range(&range, length, &f.start, &f.end);
    f.limit = INT32_MAX;
    if (count != NIL) {
        if (!is_fixnum(count)) bad_type(count);
        f.limit = fixnum_value(count) < 0 ? 0 : fixnum_value(count);
    }
    f.acted = 0;
    f.plan = NIL;
    protect(&f.plan);
    if (from_end != NIL && count != NIL && f.limit > 0) plan_from_end(&f, seq);
    Node result = NIL;
    const bool list = is_list(seq);
    switch (family) {
    case FILTER_REMOVE:
        result = list ? copy_list_filtered(&f, seq, length, false, NIL) : copy_indexed_filtered(&f, seq, length, false, NIL);
        break;
    case FILTER_DELETE:
        result = list ? delete_from_list(&f, seq, length) : delete_from_indexed(&f, seq, length);
        break;
    case FILTER_SUBSTITUTE:
        result = list ? copy_list_filtered(&f, seq, length, true, new_value)
                      : copy_indexed_filtered(&f, seq, length, true, new_value);
        break;
    case FILTER_NSUBSTITUTE:
        result = substitute_in_place(&f, seq, length, new_value);
        break;
    }
    unprotect(1);
    return result;
}

Node fn_remove() { return filter_sequence(FILTER_REMOVE, MATCH_ITEM); }
Node fn_remove_if() { return filter_sequence(FILTER_REMOVE, MATCH_IF); }
Node fn_remove_if_not() { return filter_sequence(FILTER_REMOVE, MATCH_IF_NOT); }
Node fn_delete() { return filter_sequence(FILTER_DELETE, MATCH_ITEM); }
Node fn_delete_if() { return filter_sequence(FILTER_DELETE, MATCH_IF); }
Node fn_delete_if_not() { return filter_sequence(FILTER_DELETE, MATCH_IF_NOT); }
Node fn_substitute() { return filter_sequence(FILTER_SUBSTITUTE, MATCH_ITEM); }
Node fn_substitute_if() { return filter_sequence(FILTER_SUBSTITUTE, MATCH_IF); }
Node fn_substitute_if_not() { return filter_sequence(FILTER_SUBSTITUTE, MATCH_IF_NOT); }
Node fn_nsubstitute() { return filter_sequence(FILTER_NSUBSTITUTE, MATCH_ITEM); }
Node fn_nsubstitute_if() { return filter_sequence(FILTER_NSUBSTITUTE, MATCH_IF); }
Node fn_nsubstitute_if_not() { return filter_sequence(FILTER_NSUBSTITUTE, MATCH_IF_NOT); }

// ---- COUNT, FIND, POSITION ---------------------------------------------------------------

Node search_sequence(SearchResult what, MatchMode mode) {
    Node item = next_arg();
    Node seq = next_arg();
    Matcher m;
    get_matcher(&m, mode, item);
    RangeArgs range;
    fetch_range(&range, kw_start, kw_end);
    Node from_end = NIL;
    if (!get_key_arg(kw_from_end, &from_end)) from_end = NIL;
    last_key();
    if (seq == NIL) return what == FOUND_COUNT ? make_fixnum(0) : NIL;
    const int32_t length = sequence_length(seq);
    int32_t start, end;
    resolve_range(&range, length, &start, &end);
    const bool first_only = what != FOUND_COUNT && from_end == NIL;
    int32_t count = 0, found_at = -1;
    Node found = NIL, e = NIL;
    Cursor c;
    cursor_start(&c, seq, start);
    protect(&found, &e, &c.pos);
    if (c.list || from_end == NIL) {
        // Forward; for a list with :FROM-END the last match is remembered.
        for (; c.index < end; cursor_next(&c)) {
            e = cursor_element(&c);
            if (!matches(&m, e)) continue;
            ++count;
            found = e;
            found_at = c.index;
            if (first_only) break;
        }
    } else {
        for (int32_t i = end - 1; i >= start; --i) {
            e = indexed_element(seq, i);
            if (!matches(&m, e)) continue;
            ++count;
            found = e;
            found_at = i;
            if (what != FOUND_COUNT) break;
        }
    }
    unprotect(3);
    if (what == FOUND_COUNT) return make_fixnum(count);
    if (found_at < 0) return NIL;
    return what == FOUND_ELEMENT ? found : make_fixnum(found_at);
}

Node fn_count() { return search_sequence(FOUND_COUNT, MATCH_ITEM); }
Node fn_count_if() { return search_sequence(FOUND_COUNT, MATCH_IF); }
Node fn_count_if_not() { return search_sequence(FOUND_COUNT, MATCH_IF_NOT); }
Node fn_find() { return search_sequence(FOUND_ELEMENT, MATCH_ITEM); }
Node fn_find_if() { return search_sequence(FOUND_ELEMENT, MATCH_IF); }
Node fn_find_if_not() { return search_sequence(FOUND_ELEMENT, MATCH_IF_NOT); }
Node fn_position() { return search_sequence(FOUND_POSITION, MATCH_ITEM); }
Node fn_position_if() { return search_sequence(FOUND_POSITION, MATCH_IF); }
Node fn_position_if_not() { return search_sequence(FOUND_POSITION, MATCH_IF_NOT); }

// ---- SEARCH ------------------------------------------------------------------------------

// Tries each position k of sequence2's range; elements compare as
// test(key(a), key(b)), a from the pattern and b from sequence2.
Node fn_search() {
    Node pattern = next_arg();
    Node seq = next_arg();
    Matcher m;
    get_matcher(&m, MATCH_ITEM, NIL);
    RangeArgs range1, range2;
    fetch_range(&range1, kw_start1, kw_end1);
    fetch_range(&range2, kw_start2, kw_end2);
    last_key();
    int32_t start1, end1, start2, end2;
    resolve_range(&range1, sequence_length(pattern), &start1, &end1);
    resolve_range(&range2, sequence_length(seq), &start2, &end2);
    const int32_t p = end1 - start1;
    if (end2 == start2 || end2 - start2 < p) return NIL;
    Cursor first, at, a, b;
    cursor_start(&first, pattern, start1);
    cursor_start(&at, seq, start2);
    a = first;
    b = at;
    protect(&first.pos, &at.pos, &a.pos, &b.pos);
    int32_t result = -1;
    for (; at.index <= end2 - p; cursor_next(&at)) {
        a = first;
        b = at;
        int32_t j = 0;
        while (j < p && matches_keyed(&m, cursor_element(&a), cursor_element(&b))) {
            ++j;
            cursor_next(&a);
            cursor_next(&b);
        }
        if (j == p) {
            result = at.index;
            break;
        }
    }
    unprotect(4);
    return result < 0 ? NIL : make_fixnum(result);
}

// ---- REMOVE-DUPLICATES ------------------------------------------------------------------

// Whether a later element of the range (from index i + 1, at cursor `later`)
// matches e: test(key(e), key(later)). later.pos must be protected.
static bool has_later_match(const Matcher* m, Node e, Cursor* later, int32_t end) {
    for (; later->index < end; cursor_next(later))
        if (matches_keyed(m, e, cursor_element(later))) return true;
    return false;
}

Node fn_remove_duplicates() {
    Node seq = next_arg();
    Matcher m;
    get_matcher(&m, MATCH_ITEM, NIL);
    RangeArgs range;
    fetch_range(&range, kw_start, kw_end);
    last_key();
    if (seq == NIL) return NIL;
    const int32_t length = sequence_length(seq);
    int32_t start, end;
    resolve_range(&range, length, &start, &end);
    Node result = NIL, tail = NIL, e = NIL;
    Cursor c, later;
    cursor_start(&c, seq, 0);
    later = c;
    protect(&result, &tail, &e, &c.pos, &later.pos);
    const bool list = c.list;
    if (!list) result = copy_prefix(seq, length);
    int32_t k = 0;
    for (; c.index < length; cursor_next(&c)) {
        e = cursor_element(&c);
        if (c.index >= start && c.index < end - 1) {
            later = c;
            cursor_next(&later);
            if (has_later_match(&m, e, &later, end)) continue;
        }
        if (list) append_cell(&result, &tail, cons(e, NIL));
        else put_indexed(result, k++, e);
    }
    if (!list && k < length) result = copy_prefix(result, k);
    unprotect(5);
    return result;
}
