// Symbols: creation, flags, the string hash of the package tables, property
// lists and the constant definitions.
#pragma once

#include "memory/node.h"

#include <cstdint>

// The hash of a name: shift left and exclusive-or each byte (as a signed
// byte); the bucket is the non-negative remainder by `divisor`.
int32_t string_hash_raw(const char* name, uint32_t length);
uint32_t symbol_hash(const char* name, uint32_t length, uint32_t divisor);

// Stores the value and makes the symbol a constant (flags 3).
void make_constant(Node symbol, Node value);

// Enters a system symbol: ":NAME" in KEYWORD, any other name in the current
// package; an accessible symbol of that name is returned, otherwise a new
// external one is made. May collect.
Node enter_system_symbol(const char* name);

// Property lists (indicators compared with EQ).
Node find_property_cell(Node list, Node indicator);  // the value cell or NIL
Node get_property(Node symbol, Node indicator);
void put_property(Node symbol, Node value, Node indicator);  // may collect
void remove_property(Node symbol, Node indicator);

// "unbound variable"/"unbound function" as continuable errors; return when
// the user continues.
void unbound_variable(Node symbol);
void unbound_function(Node symbol);
