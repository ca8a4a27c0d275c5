// Structures: DEFSTRUCT and its five primitives (types/structs.cpp), and the
// printing and reading of #S(...) forms used by the printer and the reader.
#pragma once

#include "memory/node.h"

// Prints a structure instance: through the type's *STRUCT-PRINT-FUNCTION*
// (called with the instance, the stream and depth as a FIXNUM; the result
// registers are kept), else as #S(TYPE SLOT VALUE ...) with components
// printed by print_node under `escape`. May collect.
void print_struct(Node stream, Node instance, int depth, bool escape);

// Builds an instance from the element list of #S(type slot value ...) by
// evaluating (MAKE-type :slot 'value ...). Raises "bad structure
// initialization list" and "expecting a slot name". May collect.
Node read_struct(Node elements);
