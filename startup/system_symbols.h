// Global pointers to the system symbols the native code uses, and the
// creation of a fresh system.
#pragma once

#include "memory/node.h"

#define SYSTEM_SYMBOL(var, name) extern Node var;
#include "startup/system_symbols.def"
#undef SYSTEM_SYMBOL

// Symbols outside the list: *PACKAGE* (made first), the bignum constants'
// symbols, and the unbound marker.
extern Node sym_package_var;  // *PACKAGE*
extern Node sym_big0;         // *big0*
extern Node sym_big_minus1;   // *big-1*
extern Node unbound_marker;         // the unbound marker: an uninterned symbol "U"

// The SUBR of EQL, recognised by identity as the default test.
extern Node eql_builtin;

// The standard packages.
extern Node package_system;   // TARVEK
extern Node package_keyword;  // KEYWORD
extern Node package_user;     // USER

// Calls f on the address of every global symbol pointer (a collector root).
void for_each_system_symbol(void (*f)(Node*));

// (Re)establishes the system symbol pointers and the standard streams; run
// by create_system and after every workspace restore. May collect.
void init_system_symbols();
// Creates a fresh system: packages, symbols, built-ins, readtable, classes,
// initial variable values. May collect.
void create_system();

// The value of a special variable as seen by the native code (its value
// element; the unbound marker counts as NIL).
inline Node special_value(Node sym) {
    Node v = symbol_value(sym);
    return v == unbound_marker ? NIL : v;
}
