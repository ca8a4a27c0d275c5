// TYPEP and its type specifiers, COERCE, GENERIC, and the raw memory access
// of PEEK, POKE and ADDRESS-OF. Addresses are byte offsets into the node
// arena: PEEK and POKE accept only aligned words inside committed node
// segments, so no program reads or writes outside the heap.
#include "types/typep.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "memory/alloc.h"
#include "memory/arena.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"
#include "types/lists.h"
#include "types/sequences.h"
#include "types/type_functions.h"

#include <cstring>

[[noreturn]] static void bad_specifier(Node specifier) { raise_error("bad type specifier", specifier); }

static bool is_of_symbol_type(Node object, Node type) {
    if (type == sym_t) return true;
    if (type == sym_null) return object == NIL;
    if (type == sym_atom) return !is_cons(object);
    if (type == sym_stream) return is_stream(object) || is_ustream(object);
    if (type == sym_function)
        return node_type(object) == SUBR || is_symbol(object) || is_closure(object) ||
               (is_cons(object) && car(object) == sym_lambda);
    if (object == NIL) return type == sym_list || type == sym_symbol;
    if (is_struct(object)) {
        if (type == sym_struct) return element(object, 0) != sym_hash_table;
        return type == element(object, 0);
    }
    const uint8_t t = node_type(object);
    if (type == sym_number) return is_number(object);
    if (type == sym_integer) return t == FIXNUM || t == BIGNUM;
    if (type == sym_real) return t == FIXNUM || t == FLONUM || t == BIGNUM || t == RATIO;
    if (type == sym_rational) return t == FIXNUM || t == BIGNUM || t == RATIO;
    const int named = type_name_lookup(type);
    return named == TYPE_ANY || named == t;
}

// The single element after the head of (NOT x), (SATISFIES x), (OBJECT x).
static Node only_element(Node specifier) {
    Node rest = cdr(specifier);
    if (!is_cons(rest) || cdr(rest) != NIL) bad_specifier(specifier);
    return car(rest);
}

bool is_of_type(Node object, Node specifier) {
    check_native_stack();
    if (is_symbol(specifier)) return is_of_symbol_type(object, specifier);
    if (!is_cons(specifier)) bad_specifier(specifier);
    Node head = car(specifier);
    if (head == sym_not) return !is_of_type(object, only_element(specifier));
    if (head == sym_satisfies) return test_one(object, only_element(specifier), NIL);
    if (head == sym_object) {
        Node klass = only_element(specifier);
        if (is_symbol(klass)) klass = symbol_value(klass);
        return is_object(object) && element(object, 0) == klass;
    }
    if (head != sym_and && head != sym_or && head != sym_member) bad_specifier(specifier);
    // (AND ...) stops at the first failure, (OR ...) and (MEMBER ...) at the
    // first success.
    const bool stop_on = head != sym_and;
    int32_t steps = 0;
    const int32_t bound = circularity_bound();
    for (Node x = cdr(specifier); is_cons(x); x = cdr(x)) {
        if (++steps > bound) circular_list_error();
        bool b = head == sym_member ? eql(object, car(x)) : is_of_type(object, car(x));
        if (b == stop_on) return stop_on;
    }
    return !stop_on;
}

Node fn_typep() {
    Node object = next_arg();
    Node specifier = next_arg();
    last_arg();
    return is_of_type(object, specifier) ? sym_t : NIL;
}

// ---- COERCE ---------------------------------------------------------------------------------

[[noreturn]] static void illegal_coercion(Node object) { raise_error("illegal coersion", object); }

// A one-character string or print name gives its character.
static Node only_character(Node object, Node text) {
    if (string_length(text) != 1) illegal_coercion(object);
    return make_char(string_bytes(text)[0]);
}

Node fn_coerce() {
    Node object = next_arg();
    Node type = next_arg();
    last_arg();
    const int target = is_symbol(type) ? type_name_lookup(type) : TYPE_NONE;
    if (target == TYPE_NONE) illegal_coercion(object);
    const int own = object == NIL ? static_cast<int>(CONS) : node_type(object);
    if (target == TYPE_ANY || target == own) return object;
    switch (target) {
    case FLONUM:
        if (own == FIXNUM || own == RATIO || own == BIGNUM) return make_flonum(to_double(object));
        break;
    case STRING:
        if (is_list(object) || is_vector(object)) return string_from_elements(object, object);
        break;
    case CHAR:
        if (own == FIXNUM) return make_char(fixnum_value(object));
        if (own == STRING) return only_character(object, object);
        if (own == SYMBOL) return only_character(object, symbol_pname(object));
        break;
    case CONS:
        if (own == STRING || own == VECTOR) return sequence_to_list(object);
        break;
    case COMPLEX:
        if (own == FIXNUM || own == BIGNUM || own == RATIO) return object;
        if (own == FLONUM) return make_complex(flonum_value(object), 0.0);
        break;
    case VECTOR:
        if (own == STRING || is_list(object)) return vector_from_elements(object);
        break;
    default:
        break;
    }
    illegal_coercion(object);
}

// ---- GENERIC --------------------------------------------------------------------------------

// A new STRING of the raw 16-bit units of a bignum (sign unit first), each
// in little-endian byte order.
static Node bignum_bytes(Node big) {
    const uint32_t units = bignum_digits(big) + 1;
    protect(&big);
    Node s = new_string(2 * units);
    const uint16_t* u = bignum_units(big);
    unsigned char* b = string_bytes(s);
    for (uint32_t i = 0; i < units; ++i) {
        b[2 * i] = static_cast<unsigned char>(u[i] & 0xFF);
        b[2 * i + 1] = static_cast<unsigned char>(u[i] >> 8);
    }
    unprotect(1);
    return s;
}

Node fn_generic() {
    Node x = next_arg();
    last_arg();
    switch (static_cast<NodeType>(node_type(x))) {
    case FIXNUM:
    case FLONUM:
    case CHAR:
    case RATIO:
        return x;
    case STRING: {
        Node s = new_string(string_length(x));
        memcpy(string_text(s), string_text(x), string_length(x) + 1);
        return s;
    }
    case BIGNUM:
        return bignum_bytes(x);
    case CONS:
    case USTREAM:
    case COMPLEX:  // a pair of numbers: a new CONS of its two parts
        return cons(word0(x), word1(x));
    case SYMBOL:
    case OBJECT:
    case VECTOR:
    case CLOSURE:
    case STRUCT:
    case PACKAGE: {
        const uint32_t n = node_count(x);
        Node v = new_vector(n);
        memcpy(elements(v), elements(x), n * sizeof(Node));
        return v;
    }
    case SUBR:
    case FSUBR:
    case STREAM:
    case FREE:
        break;
    }
    bad_type(x);
}

// ---- raw memory access ----------------------------------------------------------------------

// The node-arena offset held by a FIXNUM address: an aligned word inside the
// committed node segments, else "bad argument type" with the address.
static uint32_t heap_word_address(Node address) {
    const uint32_t offset = static_cast<uint32_t>(fixnum_value(address));
    if (offset % 4 != 0 || !node_arena_contains(offset)) bad_type(address);
    return offset;
}

Node fn_peek() {
    Node address = next_arg_of_type(FIXNUM);
    last_arg();
    int32_t word;
    memcpy(&word, node_base + heap_word_address(address), sizeof word);
    return make_fixnum(word);
}

Node fn_poke() {
    Node address = next_arg_of_type(FIXNUM);
    Node value = next_arg_of_type(FIXNUM);
    last_arg();
    const int32_t word = fixnum_value(value);
    memcpy(node_base + heap_word_address(address), &word, sizeof word);
    return value;
}

Node fn_address_of() {
    Node x = next_arg();
    last_arg();
    return make_fixnum(static_cast<int32_t>(node_offset(x)));
}
