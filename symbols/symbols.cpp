// Symbols: the name hash, creation and interning of system symbols, value and
// function lookup, property lists, and the symbol built-ins.
#include "symbols/symbols.h"

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "io/printer.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"
#include "symbols/packages.h"
#include "types/objects.h"

#include <cstdio>
#include <cstring>

// ---- the name hash ------------------------------------------------------------

int32_t string_hash_raw(const char* name, uint32_t length) {
    // Unsigned arithmetic lets high bits drop off the shift without signed overflow. For "AB", h
    // goes 0, 65, then 130 ^ 66 = 192. An empty name hashes to 0.
    uint32_t h = 0;
    for (uint32_t i = 0; i < length; ++i)
        h = (h << 1) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[i])));
    return static_cast<int32_t>(h);
}

// The raw hash may be negative and % keeps its sign, so the remainder is negated when needed: a
// raw hash of -1 with divisor 10 gives -1, then bucket 1. The divisor must be nonzero and fit in
// an int32_t.
uint32_t symbol_hash(const char* name, uint32_t length, uint32_t divisor) {
    int32_t r = string_hash_raw(name, length) % static_cast<int32_t>(divisor);
    return static_cast<uint32_t>(r < 0 ? -r : r);
}

// Both flags are set together, which sf_defconstant relies on when it looks for a constant among
// the special symbols. The value is stored directly, without the constant test that set_value
// makes.
void make_constant(Node symbol, Node value) {
    set_symbol_value(symbol, value);
    set_symbol_flags(symbol, SYM_SPECIAL | SYM_CONSTANT);
}

// The colon picks the package and is not part of the name: ":TEST" is looked up as "TEST" in
// KEYWORD. A symbol that is already accessible comes back with its status unchanged, even if it is
// internal or inherited.
Node enter_system_symbol(const char* name) {
    Node package = package_keyword;
    if (name[0] == ':') ++name;
    else package = special_value(sym_package_var);
    uint32_t length = static_cast<uint32_t>(strlen(name));
    Node found = NIL;
    if (lookup_symbol(name, length, package, &found) != NOT_FOUND) return found;
    return new_symbol_in_package(name, length, package, true);
}

// ---- lookups ----------------------------------------------------------------

void unbound_variable(Node symbol) {
    raise_continuable("try evaluating symbol again", "unbound variable", symbol);
}

void unbound_function(Node symbol) {
    raise_continuable("try evaluating symbol again", "unbound function", symbol);
}

// Walks the lexical environment, innermost frame first, for the symbol: the
// (symbol . value) cons that binds it is returned; an object frame is offered
// to `in_object`, and when it takes the symbol the walk ends with NIL and
// *taken set. NIL with *taken clear: the symbol has no lexical binding.
template <class ObjectFrame>
static inline Node lexical_binding(Node symbol, ObjectFrame in_object, bool* taken) {
    for (Node env = lex_env; env != NIL; env = cdr(env)) {
        Node frame = car(env);
        if (is_cons(frame) && is_object(car(frame))) {
            if (in_object(frame)) {
                *taken = true;
                return NIL;
            }
            // An object frame is not a plain list of bindings, so when the object does not take
            // the symbol the walk moves on to the next outer frame.
            continue;
        }
        for (; frame != NIL; frame = cdr(frame))
            if (car(car(frame)) == symbol) return car(frame);
    }
    return NIL;
}

// The order is lexical binding or instance variable first, then the symbol's global value. The
// result may be unbound_marker, which the caller has to test for.
static Node lexical_value(Node symbol) {
    Node v = NIL;
    bool taken = false;
    Node b = lexical_binding(symbol, [&](Node frame) { return ivar_lookup(frame, symbol, &v); }, &taken);
    if (taken) return v;
    return b != NIL ? cdr(b) : symbol_value(symbol);
}

// When the user continues from the error, the whole lookup is repeated, so a value given in the
// meantime is found. The symbol is needed again after the error returns, hence the protection,
// released on each pass to keep the count balanced.
Node get_value(Node symbol) {
    for (;;) {
        Node v = lexical_value(symbol);
        if (v != unbound_marker) return v;
        protect(&symbol);
        unbound_variable(symbol);
        unprotect(1);
    }
}

void set_value(Node symbol, Node value) {
    // The test comes before the walk, so a constant is refused even where a lexical binding of the
    // same symbol exists.
    if (is_constant(symbol)) no_assign(symbol);
    bool taken = false;
    Node b = lexical_binding(symbol, [&](Node frame) { return ivar_assign(frame, symbol, value); }, &taken);
    // ivar_assign has already been given the value inside the walk, so the global value must stay
    // untouched here.
    if (taken) return;
    if (b != NIL) set_cdr(b, value);
    else set_symbol_value(symbol, value);
}

// Searches the local function frames, innermost first, before the symbol's global function. Like
// lexical_value, it can return unbound_marker; get_function turns that into the error.
Node find_function(Node symbol) {
    for (Node env = fun_env; env != NIL; env = cdr(env))
        for (Node frame = car(env); frame != NIL; frame = cdr(frame)) {
            Node b = car(frame);
            if (car(b) == symbol) return cdr(b);
        }
    return symbol_function(symbol);
}

Node get_function(Node symbol) {
    for (;;) {
        Node f = find_function(symbol);
        if (f != unbound_marker) return f;
        protect(&symbol);
        unbound_function(symbol);
        unprotect(1);
    }
}

// ---- property lists -----------------------------------------------------------

// Property-list walks stop with "circular list" when a list passes more
// conses than the heap holds.
Node find_property_cell(Node list, Node indicator) {
    // Returning the cell instead of the value lets callers tell a stored NIL from a missing
    // indicator, and lets put_property overwrite in place. In (A 1 B 2), looking for B skips one
    // pair and returns the cons whose car is 2. A lone trailing indicator is ignored.
    int32_t steps = 0, bound = circularity_bound();
    for (; is_cons(list) && is_cons(cdr(list)); list = cdr(cdr(list))) {
        if (car(list) == indicator) return cdr(list);
        if (++steps > bound) circular_list_error();
    }
    return NIL;
}

// A stored NIL and a missing indicator look the same here; fn_get works on the cell itself to keep
// them apart.
Node get_property(Node symbol, Node indicator) {
    Node c = find_property_cell(symbol_plist(symbol), indicator);
    return c == NIL ? NIL : car(c);
}

void put_property(Node symbol, Node value, Node indicator) {
    Node c = find_property_cell(symbol_plist(symbol), indicator);
    if (c != NIL) {
        set_car(c, value);
        return;
    }
    // The new pair goes in front: putting 1 under A on (B 2) gives (A 1 B 2). The symbol and the
    // indicator are still needed after the first cons, which may collect.
    protect(&symbol, &indicator);
    Node rest = cons(value, symbol_plist(symbol));
    set_symbol_plist(symbol, cons(indicator, rest));
    unprotect(2);
}

// Removes every pair with the indicator, not just the first. Removing A from (A 1 B 2 A 3) first
// makes (B 2 A 3) the list, then keeps B with prev at the cell of 2, then cuts the last pair off
// that cell, leaving (B 2).
void remove_property(Node symbol, Node indicator) {
    Node prev = NIL;  // the value cell of the previous remaining pair
    Node list = symbol_plist(symbol);
    int32_t steps = 0, bound = circularity_bound();
    while (is_cons(list) && is_cons(cdr(list))) {
        if (++steps > bound) circular_list_error();
        Node next = cdr(cdr(list));
        if (car(list) == indicator) {
            if (prev == NIL) set_symbol_plist(symbol, next);
            else set_cdr(prev, next);
        } else {
            // prev moves only over pairs that stay, so several matches in a row are all unlinked
            // from the same cell.
            prev = cdr(list);
        }
        list = next;
    }
}

// ---- built-ins ----------------------------------------------------------------

Node fn_set() {
    Node sym = next_symbol();
    Node value = next_arg();
    last_arg();
    if (is_constant(sym)) no_assign(sym);
    set_symbol_value(sym, value);
    return value;
}

// Room for 100 characters and the terminator. Prefix and counter persist between calls.
static char gensym_prefix[101] = "G";
static int32_t gensym_counter = 1;

static void set_gensym_prefix(Node name) {
    uint32_t n = string_length(name);
    if (n > 100) n = 100;
    memcpy(gensym_prefix, string_text(name), n);
    gensym_prefix[n] = '\0';
}

// An argument changes the lasting state: from the initial state, a string "T" gives T1, a
// following call without arguments gives T2, and the number 7 then gives T7 and leaves the counter
// at 8. NIL is refused as a prefix although it is a symbol.
Node fn_gensym() {
    if (more_args()) {
        Node x = next_arg();
        if (is_fixnum(x)) gensym_counter = fixnum_value(x);
        else if (is_string(x)) set_gensym_prefix(x);
        else if (is_symbol(x) && x != NIL) set_gensym_prefix(symbol_pname(x));
        else bad_type(x);
    }
    last_arg();
    // Large enough for the longest case: 100 prefix characters, 11 for a negative 32-bit number
    // and the terminator.
    char name[128];
    snprintf(name, sizeof name, "%s%ld", gensym_prefix, static_cast<long>(gensym_counter));
    // Adding as unsigned avoids signed overflow at the largest counter value.
    gensym_counter = static_cast<int32_t>(static_cast<uint32_t>(gensym_counter) + 1);
    return new_symbol(name);
}

// The name checks shared by MAKE-SYMBOL and INTERN.
static void check_symbol_name(Node name) {
    // The longest accepted name has 99 characters. Bytes are compared as signed, so 128 to 255
    // count as negative and are refused along with the control characters, while 127 passes.
    if (string_length(name) >= 100) raise_error("too long", name);
    const char* t = string_text(name);
    for (uint32_t i = 0; i < string_length(name); ++i)
        if (static_cast<signed char>(t[i]) < 32) raise_error("non-printing characters", name);
}

Node fn_make_symbol() {
    Node name = next_string();
    last_arg();
    check_symbol_name(name);
    // The name is passed without a length; the check has already refused zero bytes, which would
    // otherwise end it early.
    return new_symbol(string_text(name));
}

Node fn_intern() {
    Node name = next_string();
    Node package = more_args() ? resolve_package(next_arg()) : resolve_package(special_value(sym_package_var));
    last_arg();
    check_symbol_name(name);
    protect(&package);
    Node found = NIL;
    LookupStatus status = lookup_symbol(string_text(name), string_length(name), package, &found);
    if (status == NOT_FOUND) {
        found = new_symbol_in_package(string_text(name), string_length(name), package, false);
    }
    unprotect(1);
    // The second value describes the state before the call: a symbol created just now reports NIL,
    // because status is still NOT_FOUND, while one found earlier reports its keyword.
    result_count = 2;
    results[0] = found;
    results[1] = status_keyword(status);
    return found;
}

Node fn_symbol_name() {
    Node sym = next_symbol();
    last_arg();
    return symbol_pname(sym);
}

// Reads only the global value, not lexical bindings, and tests it again each time the user
// continues from the error.
Node fn_symbol_value() {
    Node sym = next_symbol();
    last_arg();
    while (symbol_value(sym) == unbound_marker) unbound_variable(sym);
    return symbol_value(sym);
}

// Looks only at the global function; local definitions in fun_env are not consulted.
Node fn_symbol_function() {
    Node sym = next_symbol();
    last_arg();
    while (symbol_function(sym) == unbound_marker) unbound_function(sym);
    return symbol_function(sym);
}

Node fn_symbol_plist() {
    Node sym = next_symbol();
    last_arg();
    return symbol_plist(sym);
}

// The default is returned only when the indicator is missing; a property stored as NIL still
// yields NIL.
Node fn_get() {
    Node sym = next_symbol();
    Node indicator = next_arg();
    Node dflt = more_args() ? next_arg() : NIL;
    last_arg();
    Node c = find_property_cell(symbol_plist(sym), indicator);
    return c == NIL ? dflt : car(c);
}

// Takes the list itself in place of a symbol; anything that is not a cons simply yields the
// default.
Node fn_getf() {
    Node list = next_arg();
    Node indicator = next_arg();
    Node dflt = more_args() ? next_arg() : NIL;
    last_arg();
    Node c = find_property_cell(list, indicator);
    return c == NIL ? dflt : car(c);
}

Node fn_putprop() {
    Node sym = next_symbol();
    Node value = next_arg();
    Node indicator = next_arg();
    last_arg();
    put_property(sym, value, indicator);
    return value;
}

Node fn_remprop() {
    Node sym = next_symbol();
    Node indicator = next_arg();
    last_arg();
    remove_property(sym, indicator);
    return NIL;
}

// Clearing the flags also ends the symbol's special status, so constants are turned away first.
Node fn_makunbound() {
    Node sym = next_symbol();
    last_arg();
    if (is_constant(sym)) raise_error("can't unbind constant", sym);
    set_symbol_value(sym, unbound_marker);
    set_symbol_flags(sym, 0);
    return sym;
}

Node fn_fmakunbound() {
    Node sym = next_symbol();
    last_arg();
    set_symbol_function(sym, unbound_marker);
    return sym;
}

// The definition forms take (symbol [value [documentation]]) unevaluated.
static Node definition_symbol() {
    Node sym = next_symbol();
    return sym;
}

Node sf_defconstant() {
    Node sym = definition_symbol();
    Node form = next_arg();
    // The documentation operand is accepted and dropped.
    if (more_args()) next_arg();
    last_arg();
    protect(&sym);
    Node value = eval(form);
    protect(&value);
    if (sym == NIL) raise_failure("can't redefine NIL");
    // A special symbol that is not a constant is an error. For an existing constant, an eql value
    // passes silently, while a different one prints a warning and is then stored all the same.
    if (is_special(sym)) {
        if (!is_constant(sym)) raise_error("can't make special variable into a constant", sym);
        if (!eql(symbol_value(sym), value)) {
            err_put("WARNING-- redefinition of constant ");
            err_print(sym);
        }
    }
    make_constant(sym, value);
    unprotect(2);
    return single_value(sym);
}

// Evaluates and assigns on each use, even if the symbol already has a value, where sf_defvar would
// keep the old one.
Node sf_defparameter() {
    Node sym = definition_symbol();
    Node form = next_arg();
    if (more_args()) next_arg();
    last_arg();
    if (is_constant(sym)) no_assign(sym);
    protect(&sym);
    Node value = eval(form);
    set_symbol_value(sym, value);
    set_symbol_flags(sym, SYM_SPECIAL);
    unprotect(1);
    return sym;
}

Node sf_defvar() {
    Node sym = definition_symbol();
    Node form = more_args() ? next_arg() : NIL;
    if (more_args()) next_arg();
    last_arg();
    if (is_constant(sym)) no_assign(sym);
    // The form is evaluated only when there is no global value yet; a missing form counts as NIL.
    if (symbol_value(sym) == unbound_marker) {
        protect(&sym);
        Node value = eval(form);
        set_symbol_value(sym, value);
        unprotect(1);
    }
    // Done in both cases, so a symbol that already had a value also becomes special.
    set_symbol_flags(sym, SYM_SPECIAL);
    return sym;
}
