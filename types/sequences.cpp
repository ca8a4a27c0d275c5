// Sequence built-ins over lists, strings and vectors: ELT, the mapping
// functions and quantifiers, CONCATENATE, SUBSEQ, REVERSE, NREVERSE, REDUCE,
// and the helpers the other sequence and list files share.
#include "types/sequences.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"
#include "types/lists.h"

#include <cstring>

// ---- shared helpers --------------------------------------------------------------

int32_t sequence_length(Node seq) {
    if (is_string(seq)) return static_cast<int32_t>(string_length(seq));
    if (is_vector(seq)) return static_cast<int32_t>(node_count(seq));
    // NIL passes as a list and has length 0. For a list only the conses count, so (A B . C) has
    // length 2.
    if (!is_list(seq)) bad_type(seq);
    int32_t n = 0;
    // The count stops at SEQUENCE_LENGTH_MAX, so a circular list ends in too_long() instead of an
    // endless walk.
    for (; is_cons(seq); seq = cdr(seq))
        if (++n > SEQUENCE_LENGTH_MAX) too_long();
    return n;
}

// Only collects the keyword values, without checking them, because the callers fetch their
// remaining keywords and call last_key() before they measure the sequence. The has_ flags keep a
// keyword given as NIL apart from one left out; resolve_range treats the two differently for the
// start.
void fetch_range(RangeArgs* r, Node start_keyword, Node end_keyword) {
    r->start = r->end = NIL;
    r->has_start = get_key_arg(start_keyword, &r->start);
    r->has_end = get_key_arg(end_keyword, &r->end);
}

// Turns the fetched values into a half-open range with 0 <= start <= end <= length, which lets
// callers index without further tests. With length 5, a start of 2 and no end give 2 to 5; a start
// of 5 gives an empty range; start 3 with end 2 raises the error on the end value.
void resolve_range(const RangeArgs* r, int32_t length, int32_t* start, int32_t* end) {
    *start = 0;
    if (r->has_start) {
        if (!is_fixnum(r->start)) bad_type(r->start);
        *start = fixnum_value(r->start);
        if (*start < 0 || *start > length) raise_error("range error", r->start);
    }
    *end = length;
    // An end of NIL means the length, as if the keyword were absent. A start of NIL has no such
    // meaning and fails the FIXNUM test above.
    if (r->has_end && r->end != NIL) {
        if (!is_fixnum(r->end)) bad_type(r->end);
        *end = fixnum_value(r->end);
        if (*end < *start || *end > length) raise_error("range error", r->end);
    }
}

// Appends cell to the list *head .. *tail (both protected by the caller).
static inline void append_cell(Node* head, Node* tail, Node cell) {
    // A NIL tail marks the empty list, so both variables must begin as NIL and be changed only
    // here.
    if (*tail == NIL) *head = cell;
    else set_cdr(*tail, cell);
    *tail = cell;
}

// Builds the list from fresh conses even when the argument is already a list, so callers may
// relink the result without touching the argument. The elements themselves are shared, and the
// atom ending a dotted list is dropped.
Node sequence_to_list(Node seq) {
    Node head = NIL, tail = NIL;
    protect(&seq, &head, &tail);
    if (is_list(seq)) {
        // The list is copied in a single pass without being measured first; the step count
        // therefore has to catch a circular list while the copy is growing.
        int32_t steps = 0;
        const int32_t bound = circularity_bound();
        for (Node x = seq; is_cons(x); x = cdr(x)) {
            if (++steps > bound) circular_list_error();
            append_cell(&head, &tail, cons(car(x), NIL));
        }
    } else {
        const int32_t n = sequence_length(seq);
        for (int32_t i = 0; i < n; ++i) append_cell(&head, &tail, cons(indexed_element(seq, i), NIL));
    }
    unprotect(3);
    return head;
}

// The culprit is the value named in the error, which lets a caller report something other than the
// sequence being converted. A sequence of length 0 gives an empty string.
Node string_from_elements(Node seq, Node culprit) {
    const int32_t n = sequence_length(seq);
    protect(&seq, &culprit);
    Node s = new_string(static_cast<uint32_t>(n));
    Cursor c;
    cursor_start(&c, seq, 0);
    for (int32_t i = 0; i < n; ++i, cursor_next(&c)) {
        Node e = cursor_element(&c);
        // The element type is tested before char_code is applied; one element that is not a CHAR
        // abandons the whole string.
        if (!is_char(e)) raise_error("can't make into string", culprit);
        string_bytes(s)[i] = static_cast<unsigned char>(char_code(e));
    }
    unprotect(2);
    return s;
}

// Unlike string_from_elements this puts no condition on the elements, so only the length call can
// reject the argument's type.
Node vector_from_elements(Node seq) {
    const int32_t n = sequence_length(seq);
    protect(&seq);
    Node v = new_vector(static_cast<uint32_t>(n));
    Cursor c;
    cursor_start(&c, seq, 0);
    for (int32_t i = 0; i < n; ++i, cursor_next(&c)) set_element(v, static_cast<uint32_t>(i), cursor_element(&c));
    unprotect(1);
    return v;
}

// Copies the first n elements into a new object of the same kind: "abcde" with n = 3 gives "abc".
// There are no checks here: n must lie between 0 and the length, and a list must not be passed,
// since whatever is not a string is handled as a vector.
Node copy_prefix(Node seq, int32_t n) {
    protect(&seq);
    Node r;
    if (is_string(seq)) {
        // The text addresses are taken after the allocation, not before it, so nothing that
        // happens during the allocation can make them stale.
        r = new_string(static_cast<uint32_t>(n));
        memcpy(string_text(r), string_text(seq), static_cast<size_t>(n));
    } else {
        r = new_vector(static_cast<uint32_t>(n));
        memcpy(elements(r), elements(seq), static_cast<size_t>(n) * sizeof(Node));
    }
    unprotect(1);
    return r;
}

// The result kind named by a result-type symbol: LIST or CONS a list, STRING
// a string, ARRAY a vector; "invalid result type" for anything else.
static uint8_t result_kind(Node type) {
    // The kinds are the node type tags themselves. NIL is not accepted here, so fn_map handles its
    // NIL type before calling, while CONCATENATE with a NIL type gets the error.
    if (type == sym_list || type == sym_cons) return CONS;
    if (type == sym_string) return STRING;
    if (type == sym_array) return VECTOR;
    raise_error("invalid result type", type);
}

// ---- ELT ---------------------------------------------------------------------------

Node fn_elt() {
    Node seq = next_arg();
    Node index = next_arg_of_type(FIXNUM);
    last_arg();
    const int32_t i = fixnum_value(index);
    if (is_list(seq)) {
        Node x = seq;
        // Walks only as far as the index instead of measuring the list. For (A B C), index 2 stops
        // on the cons of C, while index 3 runs off the end and fails the is_cons test below. A
        // negative index skips the loop and is rejected by the same line.
        for (int32_t k = 0; k < i && is_cons(x); ++k) x = cdr(x);
        if (i < 0 || !is_cons(x)) raise_error("index out of bounds", index);
        return car(x);
    }
    if (!is_string(seq) && !is_vector(seq)) bad_type(seq);
    if (i < 0 || i >= sequence_length(seq)) raise_error("index out of bounds", index);
    return indexed_element(seq, i);
}

// ---- mapping over sequences ----------------------------------------------------------

// The smallest length among n sequences (each must be a sequence).
static int32_t shortest(Node* seqs, int n, int32_t limit) {
    // The limit is both the starting value and the result when n is 0. Each argument is measured
    // even after a short one is found, so a wrong type is reported before the mapped function has
    // run at all. A circular list is an error here, even beside a finite sequence.
    for (int i = 0; i < n; ++i) {
        int32_t len = sequence_length(seqs[i]);
        if (len < limit) limit = len;
    }
    return limit;
}

// Calls the function with the j-th element of each sequence; the value goes
// to *result (protected by the caller). The current cons of a list is kept
// in its argument slot of the built-in's frame (a collector root) and
// advanced. False, without a call, when a list was cut short meanwhile by
// the function itself: the mapping then stops.
static bool call_with_elements(Node function, Node* seqs, int n, int32_t j, Node* result) {
    // The lists are all tested before the frame is begun, so stopping leaves no half-built frame
    // and no list advanced ahead of the others.
    for (int i = 0; i < n; ++i)
        if (is_list(seqs[i]) && !is_cons(seqs[i])) return false;
    Node* frame = begin_frame(function);
    for (int i = 0; i < n; ++i) {
        Node s = seqs[i];
        // The slot moves on before the function is applied, so the next position is already fixed
        // when the function runs. With (A B) and "xy", the call for j = 1 finds (B) in the first
        // slot, pushes B and the character y, and leaves NIL there. Afterwards the slots no longer
        // hold the original lists.
        if (is_cons(s)) {
            push_arg(car(s));
            seqs[i] = cdr(s);
        } else {
            push_arg(indexed_element(s, j));
        }
    }
    *result = apply_frame(finish_frame(frame));
    return true;
}

// Stores a result at index j of a STRING or VECTOR result.
static void store_indexed(Node target, int32_t j, Node value) {
    // The value comes from a user function, so a string target has to test it before narrowing it
    // to a byte; a vector takes whatever it is given.
    if (is_string(target)) {
        if (!is_char(value)) raise_error("map function returned non-character", value);
        string_bytes(target)[j] = static_cast<unsigned char>(char_code(value));
    } else {
        set_element(target, static_cast<uint32_t>(j), value);
    }
}

Node fn_map() {
    Node type = next_arg();
    Node function = next_arg();
    // At least one sequence is required, since with none shortest would return its limit and the
    // function would be called that many times.
    if (arg_count <= 0) too_few();
    // The pointer and count are taken before pop_rest consumes the remaining arguments;
    // call_with_elements later updates these same slots.
    Node* seqs = arg_ptr;
    const int n = arg_count;
    pop_rest();
    // Kind 0 stands for a NIL result type: the function is called for its effects, its values are
    // dropped and NIL is returned.
    const uint8_t kind = type == NIL ? 0 : result_kind(type);
    const int32_t count = shortest(seqs, n, SEQUENCE_LENGTH_MAX);
    Node result = NIL, tail = NIL, r = NIL;
    protect(&result, &tail, &r);
    if (kind == STRING) {
        result = new_string(static_cast<uint32_t>(count));
        // The string has its full length from the start, so positions not reached when the mapping
        // stops early hold zero bytes.
        memset(string_text(result), 0, static_cast<size_t>(count));
    } else if (kind == VECTOR) {
        result = new_vector(static_cast<uint32_t>(count));
    }
    for (int32_t j = 0; j < count; ++j) {
        if (!call_with_elements(function, seqs, n, j, &r)) break;
        if (kind == CONS) append_cell(&result, &tail, cons(r, NIL));
        else if (kind != 0) store_indexed(result, j, r);
    }
    unprotect(3);
    return result;
}

Node fn_map_into() {
    Node target = next_arg();
    Node function = next_arg();
    // No sequence is required here, unlike in fn_map: with none, the function is called without
    // arguments once for each element of the target.
    Node* seqs = arg_ptr;
    const int n = arg_count;
    pop_rest();
    if (!is_sequence(target)) raise_error("invalid result type", target);
    // The target's length is the upper limit. A target of 4 with sequences of 6 and 3 gives 3
    // calls, and the fourth element keeps its old value.
    const int32_t count = shortest(seqs, n, sequence_length(target));
    Node pos = target, r = NIL;
    protect(&pos, &r);
    for (int32_t j = 0; j < count; ++j) {
        if (!call_with_elements(function, seqs, n, j, &r)) break;
        if (is_list(target)) {
            // The function may also have shortened the target list itself, so the position is
            // tested again after the call and before the store.
            if (!is_cons(pos)) break;
            set_car(pos, r);
            pos = cdr(pos);
        } else {
            store_indexed(target, j, r);
        }
    }
    unprotect(2);
    return target;
}

// Selects the test that ends the loop in quantify and the answer given when no element ends it.
enum Quantifier { Q_SOME, Q_EVERY, Q_NOTANY, Q_NOTEVERY };

static Node quantify(Quantifier q) {
    Node predicate = next_arg();
    if (arg_count <= 0) too_few();
    Node* seqs = arg_ptr;
    const int n = arg_count;
    pop_rest();
    const int32_t count = shortest(seqs, n, SEQUENCE_LENGTH_MAX);
    // T is the value that EVERY returns when the sequences are empty and the predicate is never
    // called.
    Node r = sym_t;
    protect(&r);
    // This is the answer if the loop runs to its end: NIL for SOME and NOTEVERY, T for EVERY and
    // NOTANY. Each test in the loop replaces it with the opposite outcome and stops, so later
    // elements are not examined.
    Node result = q == Q_SOME || q == Q_NOTEVERY ? NIL : sym_t;
    for (int32_t j = 0; j < count; ++j) {
        if (!call_with_elements(predicate, seqs, n, j, &r)) break;
        if (q == Q_EVERY && r == NIL) { result = NIL; break; }
        // SOME returns the predicate's own value, not T, so it can serve as a lookup.
        if (q == Q_SOME && r != NIL) { result = r; break; }
        if (q == Q_NOTEVERY && r == NIL) { result = sym_t; break; }
        if (q == Q_NOTANY && r != NIL) { result = NIL; break; }
    }
    if (q == Q_EVERY && result != NIL) result = r;  // the last value, T when none
    unprotect(1);
    return result;
}

Node fn_some() { return quantify(Q_SOME); }
Node fn_every() { return quantify(Q_EVERY); }
Node fn_notany() { return quantify(Q_NOTANY); }
Node fn_notevery() { return quantify(Q_NOTEVERY); }

// ---- construction ----------------------------------------------------------------------

// CONCATENATE to a string or vector: the total length first, then a copy.
static Node concatenate_indexed(uint8_t kind, Node* seqs, int n) {
    int32_t total = 0;
    for (int i = 0; i < n; ++i) {
        // This pass also checks the type of each argument before the result is allocated. The
        // limit is tested after each addition, so the sum never goes more than one argument beyond
        // it.
        total += sequence_length(seqs[i]);
        if (total > SEQUENCE_LENGTH_MAX) too_long();
    }
    Node result = kind == STRING ? new_string(static_cast<uint32_t>(total)) : new_vector(static_cast<uint32_t>(total));
    int32_t k = 0;
    for (int i = 0; i < n; ++i) {
        Node s = seqs[i];
        // A string holds nothing but characters, so its bytes can be copied as a block. Lists and
        // vectors need the element loop below, where each element is tested.
        if (kind == STRING && is_string(s)) {
            memcpy(string_text(result) + k, string_text(s), string_length(s));
            k += static_cast<int32_t>(string_length(s));
            continue;
        }
        const int32_t len = sequence_length(s);
        Cursor c;
        cursor_start(&c, s, 0);
        // j restarts for each argument, while k continues through the result: after "ab", a
        // one-element list is stored at k = 2 and leaves k at 3.
        for (int32_t j = 0; j < len; ++j, ++k, cursor_next(&c)) {
            Node e = cursor_element(&c);
            if (kind == VECTOR) {
                set_element(result, static_cast<uint32_t>(k), e);
            } else {
                // The error names the whole argument, not the offending element.
                if (!is_char(e)) raise_error("can't make into string", s);
                string_bytes(result)[k] = static_cast<unsigned char>(char_code(e));
            }
        }
    }
    return result;
}

// CONCATENATE to a list: every list argument is walked with the circularity
// bound first, then each element is copied.
static Node concatenate_list(Node* seqs, int n) {
    Node head = NIL, tail = NIL;
    protect(&head, &tail);
    for (int i = 0; i < n; ++i) {
        Node s = seqs[i];
        if (is_list(s)) {
            // Called only for its circularity check; the count is unused. The copying loop after
            // it has no bound of its own.
            count_conses(s);
            // The last argument is copied like the others, so the result shares no conses with any
            // of them. The atom ending a dotted list is dropped.
            for (Node x = s; is_cons(x); x = cdr(x)) append_cell(&head, &tail, cons(car(x), NIL));
        } else {
            const int32_t len = sequence_length(s);
            for (int32_t j = 0; j < len; ++j) append_cell(&head, &tail, cons(indexed_element(s, j), NIL));
        }
    }
    unprotect(2);
    return head;
}

Node fn_concatenate() {
    Node type = next_arg();
    Node* seqs = arg_ptr;
    const int n = arg_count;
    pop_rest();
    // The type is checked before the sequences are looked at. With no sequences the result is an
    // empty one of the requested kind.
    const uint8_t kind = result_kind(type);
    return kind == CONS ? concatenate_list(seqs, n) : concatenate_indexed(kind, seqs, n);
}

Node fn_subseq() {
    Node seq = next_arg();
    Node start_node = next_arg_of_type(FIXNUM);
    Node end_node = NIL;
    // An explicit NIL end is accepted and means the same as leaving it out.
    if (more_args()) end_node = next_arg_if([](Node x) { return x == NIL || is_fixnum(x); });
    last_arg();
    const int32_t length = sequence_length(seq);
    const int32_t start = fixnum_value(start_node);
    // A start equal to the length is allowed and gives an empty result. For "hello" with 1 and 3,
    // n becomes 2 and the result is "el".
    if (start < 0 || start > length) raise_error("sequence index out of bounds", start_node);
    int32_t end = length;
    if (end_node != NIL) {
        end = fixnum_value(end_node);
        if (end < start || end > length) raise_error("sequence index out of bounds", end_node);
    }
    const int32_t n = end - start;
    if (is_string(seq)) {
        Node r = new_string(static_cast<uint32_t>(n));
        memcpy(string_text(r), string_text(seq) + start, static_cast<size_t>(n));
        return r;
    }
    if (is_vector(seq)) {
        Node r = new_vector(static_cast<uint32_t>(n));
        memcpy(elements(r), elements(seq) + start, static_cast<size_t>(n) * sizeof(Node));
        return r;
    }
    Node x = seq, head = NIL, tail = NIL;
    // The range was checked against the counted length, so these steps and the copy below stay on
    // conses and need no is_cons test.
    for (int32_t i = 0; i < start; ++i) x = cdr(x);
    protect(&head, &tail);
    for (int32_t i = 0; i < n; ++i, x = cdr(x)) append_cell(&head, &tail, cons(car(x), NIL));
    unprotect(2);
    return head;
}

Node fn_reverse() {
    Node seq = next_arg();
    last_arg();
    if (is_list(seq)) {
        Node result = NIL;
        int32_t steps = 0;
        const int32_t bound = circularity_bound();
        // Each element is put in front of those before it: (A B C) grows as (A), (B A), (C B A).
        // No tail pointer is needed, and the argument is left unchanged.
        for (Node x = seq; is_cons(x); x = cdr(x)) {
            if (++steps > bound) circular_list_error();
            result = cons(car(x), result);
        }
        return result;
    }
    const int32_t n = sequence_length(seq);
    if (is_string(seq)) {
        Node r = new_string(static_cast<uint32_t>(n));
        const unsigned char* from = string_bytes(seq);
        unsigned char* to = string_bytes(r);
        // With n = 4, index 0 reads index 3 and index 3 reads index 0; an empty string skips the
        // loop.
        for (int32_t i = 0; i < n; ++i) to[i] = from[n - 1 - i];
        return r;
    }
    Node r = new_vector(static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n; ++i) set_element(r, static_cast<uint32_t>(i), element(seq, static_cast<uint32_t>(n - 1 - i)));
    return r;
}

Node fn_nreverse() {
    Node seq = next_arg();
    last_arg();
    if (is_list(seq)) {
        Node prev = NIL, x = seq;
        int32_t steps = 0;
        const int32_t bound = circularity_bound();
        while (is_cons(x)) {
            if (++steps > bound) circular_list_error();
            // The rest of the list must be read before set_cdr overwrites the link to it. The
            // argument's first cons ends up last, so callers must use the returned value, not
            // their old pointer.
            Node next = cdr(x);
            set_cdr(x, prev);
            prev = x;
            x = next;
        }
        return prev;
    }
    const int32_t n = sequence_length(seq);
    // Swaps from both ends toward the middle inside the argument, which is also the result. With n
    // = 5 the pairs are 0 and 4, then 1 and 3, and index 2 stays; with n = 0, j starts at -1 and
    // nothing is swapped.
    for (int32_t i = 0, j = n - 1; i < j; ++i, --j) {
        if (is_string(seq)) {
            unsigned char* t = string_bytes(seq);
            unsigned char c = t[i];
            t[i] = t[j];
            t[j] = c;
        } else {
            Node e = element(seq, static_cast<uint32_t>(i));
            set_element(seq, static_cast<uint32_t>(i), element(seq, static_cast<uint32_t>(j)));
            set_element(seq, static_cast<uint32_t>(j), e);
        }
    }
    return seq;
}

// ---- REDUCE --------------------------------------------------------------------------

Node fn_reduce() {
    Node function = next_arg();
    Node seq = next_arg();
    Node initial = NIL;
    // Presence is recorded apart from the value, because NIL is a valid initial value.
    const bool has_initial = get_key_arg(kw_initial_value, &initial);
    RangeArgs range;
    fetch_range(&range, kw_start, kw_end);
    last_key();
    const int32_t length = sequence_length(seq);
    int32_t start, end;
    resolve_range(&range, length, &start, &end);
    // An empty range never calls the function with elements: the initial value is returned as it
    // is, or the function is called with no arguments to supply the result.
    if (seq == NIL || start == end) return has_initial ? initial : call0(function);
    Cursor c;
    cursor_start(&c, seq, start);
    Node acc = NIL;
    // The function called in the loop can run arbitrary Lisp code, so the cursor's position and
    // the accumulated value are protected across the calls.
    protect(&c.pos, &acc);
    if (has_initial) {
        acc = initial;
    } else {
        // The first element takes the place of the initial value, so a range of one element is
        // returned without any call.
        acc = cursor_element(&c);
        cursor_next(&c);
    }
    // The accumulated value is the first argument, so the grouping is from the left. Adding over
    // (1 2 3 4) with start 1 and end 3 begins with 2 and gives 5; with an initial value of 10 it
    // gives 15.
    for (; c.index < end; cursor_next(&c)) acc = call2(function, acc, cursor_element(&c));
    unprotect(2);
    return acc;
}
