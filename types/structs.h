// Structures: printing and reading of #S(...) forms.
#pragma once

#include "memory/node.h"

// Prints a structure instance (its print function, or #S(TYPE SLOT VALUE ...)).
// May collect.
void print_struct(Node stream, Node instance, int depth, bool escape);
// Builds an instance from the element list of #S(type slot value ...).
// May collect.
Node read_struct(Node elements);
