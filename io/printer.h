// The printer: the external representation of every node, with or without
// escapes, under the printer variables.
#pragma once

#include "memory/node.h"

#include <cstdint>

// Prints an object; sets the depth and length limits from *PRINT-LEVEL* and
// *PRINT-LENGTH* first. May collect (unnamed streams).
void print_object(Node stream, Node object, bool escape);
// The recursive worker: components printed with the same escape flag.
void print_node(Node stream, Node object, bool escape);
// The number of characters print_object would write. May collect.
int32_t flat_size(Node object, bool escape);

// The printer's depth counter, for the structure and object printers.
extern int print_depth;
extern int print_length_limit;

// Writes a symbol's name by the escape and case rules (no package prefix).
void print_symbol_name(Node stream, const char* name, bool escape);
