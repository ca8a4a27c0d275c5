// Arrays and hash tables: MAKE-ARRAY, AREF, VECTOR, the object hash and
// HASH, and hash tables (STRUCTs of type HASH-TABLE with fixed buckets of
// (key . value) entries and any test function).
#include "types/arrays.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/function_table.h"
#include "startup/system_symbols.h"
#include "symbols/symbols.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>

// ---- the object hash ----------------------------------------------------------

namespace {

// Bounds of one hash computation. Vector-like nodes are summed element by
// element; the path of those being summed is kept, so a node that contains
// itself adds 0 where it recurs. The depth bound keeps the native stack
// small; the budget bounds shared substructure that would otherwise be
// summed exponentially often.
constexpr int HASH_DEPTH = 64;
constexpr uint32_t HASH_BUDGET = 100000;

struct HashWalk {
    uint32_t divisor;
    int depth;
    uint32_t budget;
    Node path[HASH_DEPTH];
};
static_assert(std::is_trivially_destructible_v<HashWalk>);

uint32_t hash_walk(HashWalk* w, Node x);

// Follows payload word 0 of CONS and USTREAM nodes to the first other node;
// false when the chain loops (found by Brent's cycle test).
bool follow_car_chain(Node* x) {
    Node n = *x, mark = n;
    uint32_t power = 1, steps = 0;
    while (node_type(n) == CONS || node_type(n) == USTREAM) {
        n = word0(n);
        if (n == mark) return false;
        if (++steps == power) {
            mark = n;
            power <<= 1;
            steps = 0;
        }
    }
    *x = n;
    return true;
}

uint32_t hash_elements(HashWalk* w, Node x) {
    if (w->depth == HASH_DEPTH || w->budget == 0) return 0;
    for (int i = 0; i < w->depth; ++i)
        if (w->path[i] == x) return 0;
    --w->budget;
    w->path[w->depth++] = x;
    uint32_t sum = 0;
    uint32_t n = node_count(x);
    for (uint32_t i = 0; i < n; ++i) sum += hash_walk(w, element(x, i));
    --w->depth;
    return sum % w->divisor;
}

// The single-precision bit pattern. -0.0 hashes as 0.0, the value EQL takes
// it for; doubles beyond the single range become infinities.
uint32_t flonum_hash(double v, uint32_t d) {
    float f;
    if (v == 0.0) f = 0.0f;
    else if (std::isfinite(v) && std::fabs(v) > FLT_MAX) f = v > 0 ? INFINITY : -INFINITY;
    else f = static_cast<float>(v);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits % d;
}

uint32_t bignum_hash(Node b, uint32_t d) {
    uint32_t sum = 0;
    const uint16_t* u = bignum_units(b);
    for (uint32_t i = 0; i < bignum_digits(b); ++i) sum += u[i];
    return sum % d;
}

uint32_t hash_walk(HashWalk* w, Node x) {
    uint32_t d = w->divisor;
    switch (static_cast<NodeType>(node_type(x))) {
    case SUBR:
    case FSUBR:
        return static_cast<uint32_t>(static_cast<int16_t>(subr_index(x))) % d;
    case FIXNUM:
        return static_cast<uint32_t>(fixnum_value(x)) % d;
    case FLONUM:
        return flonum_hash(flonum_value(x), d);
    case STRING:
        return symbol_hash(string_text(x), string_length(x), d);
    case SYMBOL: {
        Node name = symbol_pname(x);
        return symbol_hash(string_text(name), string_length(name), d);
    }
    case CHAR:
        return static_cast<uint32_t>(char_code(x)) % d;
    case BIGNUM:
        return bignum_hash(x, d);
    case CONS:
    case USTREAM:
        return follow_car_chain(&x) ? hash_walk(w, x) : 0;
    case RATIO:
    case COMPLEX:
        return (hash_walk(w, car(x)) + hash_walk(w, cdr(x))) % d;
    case OBJECT:
        if (x == symbol_value(sym_class)) return 123 % d;
        return hash_elements(w, x);
    case VECTOR:
    case CLOSURE:
    case STRUCT:
    case PACKAGE:
        return hash_elements(w, x);
    case STREAM:
    case FREE:
        return 0;
    }
    return 0;
}

}  // namespace

uint32_t object_hash(Node x, uint32_t d) {
    // The common keys without the walk's state.
    switch (node_type(x)) {
    case FIXNUM:
        return static_cast<uint32_t>(fixnum_value(x)) % d;
    case SYMBOL: {
        Node name = symbol_pname(x);
        return symbol_hash(string_text(name), string_length(name), d);
    }
    case STRING:
        return symbol_hash(string_text(x), string_length(x), d);
    default:
        break;
    }
    HashWalk w;
    w.divisor = d;
    w.depth = 0;
    w.budget = HASH_BUDGET;
    return hash_walk(&w, x);
}

// (HASH object divisor)
Node fn_hash() {
    Node x = next_arg();
    Node d = next_arg_of_type(FIXNUM);
    last_arg();
    if (fixnum_value(d) <= 0) bad_type(d);
    return make_fixnum(static_cast<int32_t>(object_hash(x, static_cast<uint32_t>(fixnum_value(d)))));
}

// ---- arrays ---------------------------------------------------------------------

// (MAKE-ARRAY size [:INITIAL-CONTENTS sequence | :INITIAL-ELEMENT object])
Node fn_make_array() {
    Node size = next_arg_of_type(FIXNUM);
    int32_t n = fixnum_value(size);
    if (n < 0 || n > 1000000) raise_error("out of range", size);
    Node contents = NIL, initial = NIL;
    bool have_contents = get_key_arg(kw_initial_contents, &contents);
    if (!have_contents) get_key_arg(kw_initial_element, &initial);
    last_key();
    Node v = new_vector(static_cast<uint32_t>(n));
    uint32_t count = static_cast<uint32_t>(n);
    Node* e = elements(v);
    if (contents != NIL) {
        if (is_string(contents)) {
            if (string_length(contents) != count) raise_failure("initial contents sequence wrong length");
            const unsigned char* s = string_bytes(contents);
            for (uint32_t i = 0; i < count; ++i) e[i] = make_char(s[i]);
        } else if (is_vector(contents)) {
            if (node_count(contents) != count) raise_failure("initial contents sequence wrong length");
            std::memcpy(e, elements(contents), count * sizeof(Node));
        } else if (is_cons(contents)) {
            // Counted up to one past the size, so a circular list ends too.
            uint32_t length = 0;
            for (Node l = contents; is_cons(l) && length <= count; l = cdr(l)) ++length;
            if (length != count) raise_failure("initial contents sequence wrong length");
            Node l = contents;
            for (uint32_t i = 0; i < count; ++i, l = cdr(l)) e[i] = car(l);
        } else {
            bad_type(contents);
        }
    } else if (initial != NIL) {
        for (uint32_t i = 0; i < count; ++i) e[i] = initial;
    }
    return v;
}

// (AREF array index): an element of a VECTOR or a character of a STRING.
Node fn_aref() {
    Node a = next_arg();
    Node index = next_arg_of_type(FIXNUM);
    last_arg();
    int32_t i = fixnum_value(index);
    if (is_string(a)) {
        if (i < 0 || static_cast<uint32_t>(i) >= string_length(a)) raise_error("string index out of bounds", index);
        return make_char(string_bytes(a)[i]);
    }
    if (is_vector(a)) {
        if (i < 0 || static_cast<uint32_t>(i) >= node_count(a)) raise_error("array index out of bounds", index);
        return element(a, static_cast<uint32_t>(i));
    }
    bad_type(a);
}

// (VECTOR object ...)
Node fn_vector() {
    int n = arg_count;
    Node v = new_vector(static_cast<uint32_t>(n));
    Node* e = elements(v);
    for (int i = 0; i < n; ++i) e[i] = arg_ptr[i];
    pop_rest();
    return v;
}

// ---- hash tables ------------------------------------------------------------------

namespace {

constexpr uint32_t HT_TEST = 1, HT_BUCKETS = 2;

Node next_hash_table() { return next_arg_if(is_hash_table); }

uint32_t bucket_of(Node key, Node table) {
    return HT_BUCKETS + object_hash(key, node_count(table) - HT_BUCKETS);
}

// Whether a test is the built-in EQUAL, which is then compared inline too.
bool is_equal_builtin(Node test) {
    return node_type(test) == SUBR && function_table[subr_index(test)].handler == fn_equal;
}

// The cell of bucket b whose entry's key matches key under the table's
// test, or NIL; *prev gets the cell before it (NIL for the first). Elements
// that are not entries are skipped. The default test, and EQUAL, compare
// inline; any other test is called (may collect).
Node find_cell(Node key, Node table, uint32_t b, Node* prev) {
    Node test = element(table, HT_TEST);
    Node p = NIL;
    if (test == eql_builtin) {
        for (Node l = element(table, b); is_cons(l); p = l, l = cdr(l)) {
            Node e = car(l);
            if (is_cons(e) && eql(key, car(e))) {
                *prev = p;
                return l;
            }
        }
        return NIL;
    }
    // EQUAL makes no call, but its stack check can enter a break loop.
    bool inline_equal = is_equal_builtin(test);
    Node l = element(table, b);
    protect(&key, &test, &l, &p);
    for (; is_cons(l); p = l, l = cdr(l)) {
        Node e = car(l);
        if (is_cons(e) && (inline_equal ? equal(key, car(e)) : test_two(key, car(e), test, NIL))) break;
    }
    unprotect(4);
    *prev = p;
    return is_cons(l) ? l : NIL;
}

}  // namespace

bool is_hash_table(Node x) {
    return is_struct(x) && node_count(x) > HT_BUCKETS && element(x, 0) == sym_hash_table;
}

void hash_store(Node key, Node table, Node value) {
    if (!is_hash_table(table)) bad_type(table);
    protect(&key, &table, &value);
    uint32_t b = bucket_of(key, table);
    Node prev;
    Node cell = find_cell(key, table, b, &prev);
    if (cell != NIL) {
        set_cdr(car(cell), value);
    } else {
        Node entry = cons(key, value);
        set_element(table, b, cons(entry, element(table, b)));
    }
    unprotect(3);
}

// (MAKE-HASH-TABLE [:SIZE n] [:TEST function])
Node fn_make_hash_table() {
    Node size = NIL, test = eql_builtin;
    int32_t n = 31;
    if (get_key_arg(kw_size, &size)) {
        if (!is_fixnum(size) || fixnum_value(size) <= 0) bad_type(size);
        n = fixnum_value(size);
    }
    get_key_arg(kw_test, &test);
    last_key();
    protect(&test);
    Node table = new_struct(sym_hash_table, static_cast<uint32_t>(n) + 1);
    set_element(table, HT_TEST, test);
    unprotect(1);
    return table;
}

// (GETHASH key table [default]): the value and T, or the default and NIL.
Node fn_gethash() {
    Node key = next_arg();
    Node table = next_hash_table();
    Node otherwise = more_args() ? next_arg() : NIL;
    last_arg();
    Node prev;
    Node cell = find_cell(key, table, bucket_of(key, table), &prev);
    result_count = 2;
    if (cell != NIL) {
        results[0] = cdr(car(cell));
        results[1] = sym_t;
    } else {
        results[0] = otherwise;
        results[1] = NIL;
    }
    return results[0];
}

// (REMHASH key table): unlinks the first matching entry.
Node fn_remhash() {
    Node key = next_arg();
    Node table = next_hash_table();
    last_arg();
    uint32_t b = bucket_of(key, table);
    Node prev;
    Node cell = find_cell(key, table, b, &prev);
    if (cell == NIL) return NIL;
    if (prev == NIL) set_element(table, b, cdr(cell));
    else set_cdr(prev, cdr(cell));
    return sym_t;
}

// (CLRHASH table)
Node fn_clrhash() {
    Node table = next_hash_table();
    last_arg();
    for (uint32_t b = HT_BUCKETS; b < node_count(table); ++b) set_element(table, b, NIL);
    return table;
}

// (HASH-TABLE-COUNT table): the conses of all bucket lists.
Node fn_hash_table_count() {
    Node table = next_hash_table();
    last_arg();
    int32_t count = 0;
    for (uint32_t b = HT_BUCKETS; b < node_count(table); ++b)
        for (Node l = element(table, b); is_cons(l); l = cdr(l)) ++count;
    return make_fixnum(count);
}

// (MAPHASH function table): the buckets from the last to the first, each in
// list order; the next cell is taken before the call, so the function may
// remove the entry it is given.
Node fn_maphash() {
    Node function = next_arg();
    Node table = next_hash_table();
    last_arg();
    Node l = NIL, next = NIL;
    protect(&l, &next);
    for (uint32_t b = node_count(table) - 1; b >= HT_BUCKETS; --b)
        for (l = element(table, b); is_cons(l); l = next) {
            next = cdr(l);
            Node e = car(l);
            if (is_cons(e)) call2(function, car(e), cdr(e));
        }
    unprotect(2);
    return NIL;
}
