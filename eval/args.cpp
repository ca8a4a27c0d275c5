// Argument access, keyword arguments, test functions, EQL and EQUAL, and the
// stream and file-name fetchers.
#include "eval/args.h"

#include "eval/errors.h"
#include "eval/eval.h"
#include "host/services.h"
#include "memory/alloc.h"
#include "numbers/numbers.h"
#include "startup/system_symbols.h"

#include <cstring>

void bad_type(Node x) { raise_error("bad argument type", x); }
void too_few() { raise_failure("too few arguments"); }
void too_many() { raise_failure("too many arguments"); }
void too_long() { raise_failure("too long to process"); }
void no_assign(Node sym) { raise_error("can't assign/bind to constant", sym); }

// ---- keyword arguments ----------------------------------------------------------

bool get_key_arg(Node keyword, Node* value) {
    // The loop reads arg_ptr[i + 1] for each i, so an odd count has to be refused before it
    // starts.
    if (arg_count & 1) raise_failure("keyword value missing");
    bool found = false;
    int moved = 0;  // matching pairs gathered at the front
    for (int i = 0; i < arg_count; i += 2) {
        if (arg_ptr[i] != keyword) continue;
        // The first pair supplies the value. Later duplicates are still gathered and consumed, so
        // last_key does not see them as leftovers.
        if (!found) {
            *value = arg_ptr[i + 1];
            found = true;
        }
        // Rotate the pair down to position `moved`, keeping the others' order.
        Node k = arg_ptr[i], v = arg_ptr[i + 1];
        // For example, looking up :K in (:A 1 :K 2) finds it at i = 2 with moved = 0: the pair :A
        // 1 shifts to slots 2 and 3, :K 2 goes into slots 0 and 1, and moved becomes 2. Stepping
        // past two slots then leaves (:A 1).
        for (int j = i; j > moved; j -= 2) {
            arg_ptr[j] = arg_ptr[j - 2];
            arg_ptr[j + 1] = arg_ptr[j - 1];
        }
        arg_ptr[moved] = k;
        arg_ptr[moved + 1] = v;
        moved += 2;
    }
    arg_ptr += moved;
    arg_count -= moved;
    return found;
}

// When the keyword is absent, value is left untouched, so a caller can store its default there
// beforehand.
bool get_key_fixnum(Node keyword, int32_t* value) {
    Node v = NIL;
    if (!get_key_arg(keyword, &v)) return false;
    if (!is_fixnum(v)) bad_type(v);
    *value = fixnum_value(v);
    return true;
}

// Call this after the other keywords have been fetched: each fetch removes its pairs, so whatever
// remains here was not asked for.
void last_key() {
    if (arg_count <= 0) return;
    // Testing i + 1 keeps the loop from reading past the end when the leftovers are not in pairs.
    // A lone last argument then ends in "too many arguments".
    for (int i = 0; i + 1 < arg_count; i += 2) {
        if (arg_ptr[i] != kw_allow_other_keys) continue;
        if (arg_ptr[i + 1] != NIL) {
            arg_ptr += arg_count;
            arg_count = 0;
            return;
        }
        // The first :ALLOW-OTHER-KEYS decides; a later one with a non-NIL value does not override
        // a NIL.
        break;
    }
    too_many();
}

// If both keywords are given, :TEST wins and the :TEST-NOT pair stays among the arguments, where
// last_key refuses it unless other keys are allowed.
void get_test(Node* function, bool* sense) {
    if (get_key_arg(kw_test, function)) {
        *sense = true;
    } else if (get_key_arg(kw_test_not, function)) {
        *sense = false;
    } else {
        *function = eql_builtin;
        *sense = true;
    }
}

// Mapping IDENTITY to NIL lets the test helpers skip the key call altogether.
Node get_key_function() {
    Node key = NIL;
    if (!get_key_arg(kw_key, &key) || key == sym_identity) return NIL;
    return key;
}

// ---- applying tests -------------------------------------------------------------

bool is_eql_function(Node function) { return function == eql_builtin; }

Node apply_key(Node function, Node x) { return call1(function, x); }

bool test_one(Node x, Node predicate, Node key) {
    // The key call may collect while predicate is still needed. x needs no protection here, since
    // it is passed straight into each call.
    protect(&predicate);
    if (key != NIL) x = apply_key(key, x);
    bool r = call1(predicate, x) != NIL;
    unprotect(1);
    return r;
}

// Applies the key to y only; x is compared as given. test_two_keyed is the variant that applies it
// to both.
bool test_two(Node x, Node y, Node function, Node key) {
    if (key != NIL) {
        protect(&x, &function);
        y = apply_key(key, y);
        unprotect(2);
    }
    if (is_eql_function(function)) return eql(x, y);
    return call2(function, x, y) != NIL;
}

bool test_two_keyed(Node x, Node y, Node function, Node key) {
    if (key != NIL) {
        // All four are needed after the first key call. Because x is protected as a variable, the
        // slot covers its keyed value during the second call.
        protect(&x, &y, &function, &key);
        x = apply_key(key, x);
        y = apply_key(key, y);
        unprotect(4);
    }
    if (is_eql_function(function)) return eql(x, y);
    return call2(function, x, y) != NIL;
}

// ---- comparisons ----------------------------------------------------------------

bool eql_slow(Node x, Node y) {
    // eql has already settled identical nodes and an x that is NIL, a FIXNUM, a CONS or a SYMBOL,
    // so only the remaining types arrive here.
    uint8_t t = node_type(x);
    if (node_type(y) != t) return false;
    switch (t) {
    case FLONUM: return flonum_value(x) == flonum_value(y);
    case BIGNUM: return bignum_compare(x, y) == 0;
    case COMPLEX:
    // These types keep their two parts in car and cdr. Comparing the parts with eql means a FIXNUM
    // part never matches a FLONUM part.
    case RATIO: return eql(car(x), car(y)) && eql(cdr(x), cdr(y));
    default: return false;
    }
}

bool string_equal_bytes(Node x, Node y) {
    uint32_t n = string_length(x);
    return n == string_length(y) && memcmp(string_text(x), string_text(y), n) == 0;
}

int32_t circularity_bound() { return mem.total_nodes; }
void circular_list_error() { raise_failure("circular list"); }

// Recurses on the cars but loops along the cdrs, so a long flat list uses no extra native stack.
// Only nesting through cars deepens the recursion, and the stack check below guards that.
bool equal(Node x, Node y) {
    int64_t steps = 0;
    while (x != y) {
        if (x == NIL) return false;
        switch (node_type(x)) {
        case FIXNUM:
        case FLONUM:
        case BIGNUM: return eql(x, y);
        case STRING: return node_type(y) == STRING && string_equal_bytes(x, y);
        case CONS:
            if (node_type(y) != CONS) return false;
            check_native_stack();
            if (!equal(car(x), car(y))) return false;
            x = cdr(x);
            y = cdr(y);
            // Each call counts its own cdr steps. A cycle running through cars is not caught here
            // but by the native stack check.
            if (++steps > mem.total_nodes) circular_list_error();
            break;
        case COMPLEX:
        case RATIO: return node_type(y) == node_type(x) && eql(car(x), car(y)) && eql(cdr(x), cdr(y));
        default: return false;
        }
    }
    return true;
}

double to_double(Node x) {
    switch (node_type(x)) {
    case FIXNUM: return fixnum_value(x);
    case FLONUM: return flonum_value(x);
    case BIGNUM: return bignum_to_double(x);
    case RATIO: return ratio_to_double(x);
    default: raise_error("not a number", x);
    }
}

// ---- streams and file names -----------------------------------------------------

Node resolve_char_stream(Node s, bool for_output) {
    // The designator is resolved one level only: if the variable itself holds NIL or T, the tests
    // below end in "bad argument type".
    if (s == NIL) s = special_value(for_output ? sym_standard_output : sym_standard_input);
    else if (s == sym_t) s = special_value(sym_terminal_io);
    if (is_stream(s)) {
        // An index of -1 marks a closed stream.
        if (stream_index(s) == -1) raise_failure("file not open");
        if (stream_flags(s) & SF_BINARY) raise_failure("binary file");
        return s;
    }
    if (is_ustream(s)) return s;
    bad_type(s);
}

Node get_char_stream(bool for_output) { return resolve_char_stream(next_arg(), for_output); }

Node get_file_name() {
    Node x = next_arg();
    Node name;
    // A stream at or below SLOT_CONSOLE does not qualify as a file and falls through to the
    // remaining tests.
    if (is_stream(x) && stream_index(x) > SLOT_CONSOLE) name = make_string(host_path(stream_index(x)));
    else if (is_symbol(x)) name = symbol_pname(x);
    else if (is_string(x)) name = x;
    else bad_type(x);
    if (string_length(name) > FILE_NAME_MAX) raise_error("file name too long", name);
    return name;
}

// Scans back from the end until a character decides. "init.lsp" meets the dot first and gives
// false; "a.d/init" meets the slash first, so the dot in the directory part does not count. An
// empty name gives true.
bool needs_extension(const char* name) {
    for (size_t i = strlen(name); i-- > 0;) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '.') return false;
        bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum) return true;
    }
    return true;
}
