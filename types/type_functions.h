// Type names: the table from type symbols to node types (used by TYPEP and
// COERCE) and the type symbol of a node (TYPE-OF).
#pragma once

#include "memory/node.h"

// What the type-name table gives for a symbol: a node type code, TYPE_ANY
// for T, or TYPE_NONE for a symbol it does not know.
inline constexpr int TYPE_ANY = 0x100;
inline constexpr int TYPE_NONE = -1;
int type_name_lookup(Node symbol);

// The type symbol of a node: LIST for NIL, a structure's own type symbol for
// a STRUCT. "bad node type" (no argument) for a FREE node or an unknown
// type code. Does not collect.
Node type_symbol_of(Node x);
