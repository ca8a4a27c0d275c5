// TYPEP's test of an object against a type specifier.
#pragma once

#include "memory/node.h"

// Whether the object is of the type the specifier names (a symbol, or a list
// headed by NOT, SATISFIES, OBJECT, AND, OR or MEMBER); "bad type
// specifier" with the specifier for anything else. May collect (SATISFIES).
bool is_of_type(Node object, Node specifier);
