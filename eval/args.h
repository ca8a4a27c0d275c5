// Argument access for built-ins: positional and keyword fetching with the
// standard argument errors, the :TEST/:TEST-NOT/:KEY helpers, EQL and EQUAL,
// the error shortcuts and the stream and file-name fetchers.
#pragma once

#include "eval/context.h"
#include "memory/node.h"

// ---- error shortcuts (ordinary errors; never return) ---------------------
[[noreturn]] void bad_type(Node x);      // "bad argument type" - x
[[noreturn]] void too_few();             // "too few arguments"
[[noreturn]] void too_many();            // "too many arguments"
[[noreturn]] void too_long();            // "too long to process"
[[noreturn]] void no_assign(Node sym);   // "can't assign/bind to constant" - sym

// ---- positional arguments -------------------------------------------------
inline bool more_args() { return arg_count > 0; }
inline Node next_arg() {
    if (arg_count <= 0) [[unlikely]] too_few();
    --arg_count;
    return *arg_ptr++;
}
// Fetches an argument of the node type t ("bad argument type" otherwise,
// without consuming it).
inline Node next_arg_of_type(uint8_t t) {
    if (arg_count <= 0) [[unlikely]] too_few();
    Node x = *arg_ptr;
    if (node_type(x) != t) [[unlikely]] bad_type(x);
    --arg_count;
    ++arg_ptr;
    return x;
}
template <class Pred>
inline Node next_arg_if(Pred ok) {
    if (arg_count <= 0) [[unlikely]] too_few();
    Node x = *arg_ptr;
    if (!ok(x)) [[unlikely]] bad_type(x);
    --arg_count;
    ++arg_ptr;
    return x;
}
inline Node next_symbol() { return next_arg_of_type(SYMBOL); }
inline Node next_string() { return next_arg_of_type(STRING); }
inline Node next_cons() { return next_arg_of_type(CONS); }
inline Node next_list() { return next_arg_if(is_list); }
inline int32_t next_fixnum() { return fixnum_value(next_arg_of_type(FIXNUM)); }
inline void last_arg() {
    if (arg_count > 0) [[unlikely]] too_many();
}
inline void pop_rest() {
    arg_ptr += arg_count;
    arg_count = 0;
}

// ---- keyword arguments ----------------------------------------------------
// Finds `keyword` among the remaining key/value pairs; every matching pair is
// moved to the front and consumed, the first one's value returned through
// value. "keyword value missing" for an odd count.
bool get_key_arg(Node keyword, Node* value);
// As get_key_arg; a found value that is not a FIXNUM is "bad argument type".
bool get_key_fixnum(Node keyword, int32_t* value);
// Refuses leftover arguments unless :ALLOW-OTHER-KEYS with a non-NIL value.
void last_key();
// :TEST (sense true), else :TEST-NOT (sense false), else the EQL built-in.
void get_test(Node* function, bool* sense);
// :KEY's value, NIL when absent or the symbol IDENTITY.
Node get_key_function();

// ---- applying tests (may collect) -----------------------------------------
Node apply_key(Node function, Node x);
bool test_one(Node x, Node predicate, Node key);
bool test_two(Node x, Node y, Node function, Node key);
bool test_two_keyed(Node x, Node y, Node function, Node key);
// Whether function is the EQL built-in (tested inline, without a frame).
bool is_eql_function(Node function);

// ---- comparisons ----------------------------------------------------------
bool eql_slow(Node x, Node y);
inline bool eql(Node x, Node y) {
    if (x == y) return true;
    if (x == NIL) return false;
    uint8_t t = node_type(x);
    if (t == FIXNUM) return node_type(y) == FIXNUM && cell(x)->w0 == cell(y)->w0;
    if (t == CONS || t == SYMBOL) return false;
    return eql_slow(x, y);
}
bool string_equal_bytes(Node x, Node y);
// The circularity bound: a walk that passes more conses than there are
// nodes in memory can only be following a cycle.
int32_t circularity_bound();
// Raises "circular list" (no argument).
[[noreturn]] void circular_list_error();
// Raises "circular list" when the cdr chains run longer than the heap.
bool equal(Node x, Node y);

// FIXNUM, FLONUM, BIGNUM or RATIO as a double; "not a number" otherwise.
double to_double(Node x);

// ---- streams and file names ----------------------------------------------
// Fetches a character stream designator (NIL: *STANDARD-OUTPUT* or
// *STANDARD-INPUT*, T: *TERMINAL-IO*). "file not open", "binary file",
// "bad argument type".
Node get_char_stream(bool for_output);
// Resolves a stream designator that is already fetched.
Node resolve_char_stream(Node designator, bool for_output);
// Fetches a file name: a STRING, a SYMBOL's print name or an open file
// stream's recorded path; "file name too long" above 62 characters. May collect.
Node get_file_name();
// Whether a file name lacks an extension.
bool needs_extension(const char* name);
inline constexpr int FILE_NAME_MAX = 62;
