// FORMAT for the system's own callers.
#pragma once

#include "memory/node.h"

// Formats `control` (a STRING node) with n arguments at args onto a stream.
// May collect.
void format_to_stream(Node stream, Node control, int n, Node* args);
// Formats a C control string with node arguments onto a stream (package
// conflict reports). May collect.
void format_text(Node stream, const char* control, int n, Node* args);
// Formats into a new STRING. May collect.
Node format_to_string(Node control, int n, Node* args);
