// The object system's interface to the evaluator, printer and start-up.
#pragma once

#include "memory/node.h"

// Creates the classes CLASS and OBJECT with their primitive methods (unless a
// restored workspace holds them). May collect.
void create_classes();
// Instance and class variable lookup and assignment in an object frame
// (receiver . class); false when the symbol is no such variable.
bool ivar_lookup(Node frame, Node symbol, Node* value);
bool ivar_assign(Node frame, Node symbol, Node value);
// Prints an OBJECT by sending it :PRIN1 with the stream. May collect.
void print_object_node(Node stream, Node object);
