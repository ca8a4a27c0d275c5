// Type names, the one-argument type and state predicates, MARK-AS-SPECIAL,
// and the identity and equality predicates EQ, EQL and EQUAL.
#include "types/type_functions.h"

#include "eval/args.h"
#include "eval/errors.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

// ---- the type-name table ------------------------------------------------------------

namespace {
// Holds the address of the global, not its value, so a lookup reads whatever symbol the global
// holds at that moment.
struct TypeName {
    Node* symbol;  // the global pointer of the type symbol
    int type;
};
}  // namespace

// Several symbols may share a code: LIST and CONS both give CONS, so the table can't be read
// backwards, and type_symbol_of has its own switch. A new node type needs an entry in both.
static const TypeName type_names[] = {
    {&sym_cons, CONS},       {&sym_list, CONS},           {&sym_array, VECTOR},
    {&sym_string, STRING},   {&sym_symbol, SYMBOL},       {&sym_subr, SUBR},
    {&sym_fsubr, FSUBR},     {&sym_fixnum, FIXNUM},       {&sym_flonum, FLONUM},
    {&sym_ratio, RATIO},     {&sym_bignum, BIGNUM},       {&sym_object, OBJECT},
    {&sym_file_stream, STREAM}, {&sym_closure, CLOSURE},  {&sym_character, CHAR},
    {&sym_unnamed_stream, USTREAM}, {&sym_struct, STRUCT}, {&sym_complex, COMPLEX},
    {&sym_package, PACKAGE}, {&sym_t, TYPE_ANY},
};

// Neither special result can equal a node type held in a uint8_t: TYPE_NONE is -1 and TYPE_ANY is
// 256. A caller may therefore compare the result with a type code directly, and an unknown symbol
// simply fails to match.
int type_name_lookup(Node symbol) {
    for (const TypeName& t : type_names)
        if (*t.symbol == symbol) return t.type;
    return TYPE_NONE;
}

Node type_symbol_of(Node x) {
    // Answered before the switch, so NIL gives LIST whatever node_type would say of it.
    if (x == NIL) return sym_list;
    switch (static_cast<NodeType>(node_type(x))) {
    case SUBR: return sym_subr;
    case FSUBR: return sym_fsubr;
    case FIXNUM: return sym_fixnum;
    case FLONUM: return sym_flonum;
    case STRING: return sym_string;
    case STREAM: return sym_file_stream;
    case CHAR: return sym_character;
    case BIGNUM: return sym_bignum;
    case CONS: return sym_cons;
    case COMPLEX: return sym_complex;
    case RATIO: return sym_ratio;
    case USTREAM: return sym_unnamed_stream;
    case SYMBOL: return sym_symbol;
    case OBJECT: return sym_object;
    case VECTOR: return sym_array;
    case CLOSURE: return sym_closure;
    // Element 0 of a structure holds its type symbol, so the answer is the structure's own type
    // and not STRUCT.
    case STRUCT: return element(x, 0);
    case PACKAGE: return sym_package;
    // Leaves the switch for the error below, as does a code outside the enumeration.
    case FREE: break;
    }
    raise_error("bad node type", unbound_marker);
}

Node fn_type_of() {
    Node x = next_arg();
    last_arg();
    return type_symbol_of(x);
}

// ---- predicates -------------------------------------------------------------------------

static Node truth(bool b) { return b ? sym_t : NIL; }

static Node one_arg() {
    Node x = next_arg();
    last_arg();
    return x;
}

Node fn_atom() { return truth(!is_cons(one_arg())); }
Node fn_consp() { return truth(is_cons(one_arg())); }
Node fn_listp() { return truth(is_list(one_arg())); }
Node fn_null() { return truth(one_arg() == NIL); }
Node fn_symbolp() { return truth(is_symbol(one_arg())); }
Node fn_characterp() { return truth(is_char(one_arg())); }
Node fn_stringp() { return truth(is_string(one_arg())); }
Node fn_arrayp() { return truth(is_vector(one_arg())); }
Node fn_objectp() { return truth(is_object(one_arg())); }

// Differs from fn_null only in fetching its argument with next_list.
Node fn_endp() {
    Node x = next_list();
    last_arg();
    return truth(x == NIL);
}

Node fn_boundp() {
    Node s = next_symbol();
    last_arg();
    // Unbound is a marker distinct from NIL, so a symbol whose value is NIL still counts as bound.
    return truth(symbol_value(s) != unbound_marker);
}

Node fn_fboundp() {
    Node s = next_symbol();
    last_arg();
    return truth(symbol_function(s) != unbound_marker);
}

Node fn_specialp() {
    Node x = one_arg();
    // The symbol test comes first, so is_special is asked only about symbols and other objects
    // give NIL.
    return truth(is_symbol(x) && is_special(x));
}

// A list counts only when headed by QUOTE: (QUOTE A) gives T, (CAR X) gives NIL. A symbol other
// than NIL depends on its constant flag, and any remaining object, such as 5, gives T.
Node fn_constantp() {
    Node x = one_arg();
    if (x == NIL) return sym_t;
    if (is_cons(x)) return truth(car(x) == sym_quote);
    if (is_symbol(x)) return truth(is_constant(x));
    return sym_t;
}

Node fn_mark_as_special() {
    Node s = next_symbol();
    // The optional flag must be taken before last_arg ends the argument list.
    Node flag = more_args() ? next_arg() : NIL;
    last_arg();
    // A non-NIL flag adds the constant mark to the special one; it does not replace it.
    set_symbol_flags(s, flag != NIL ? SYM_SPECIAL | SYM_CONSTANT : SYM_SPECIAL);
    return NIL;
}

// ---- identity and equality -----------------------------------------------------------------

static void two_args(Node* x, Node* y) {
    *x = next_arg();
    *y = next_arg();
    last_arg();
}

Node fn_eq() {
    Node x, y;
    two_args(&x, &y);
    // Compares the nodes themselves, not their contents, so two separately built lists (1 2) give
    // NIL.
    return truth(x == y);
}

Node fn_eql() {
    Node x, y;
    two_args(&x, &y);
    return truth(eql(x, y));
}

Node fn_equal() {
    Node x, y;
    two_args(&x, &y);
    return truth(equal(x, y));
}
