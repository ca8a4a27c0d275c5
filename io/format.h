// FORMAT: the directive interpreter behind the FORMAT built-in, and the
// entry points through which the system formats its own messages (ERROR,
// CERROR, BREAK and the package conflict reports).
#pragma once

#include "memory/node.h"

// Interprets `control` (a STRING node) on `stream`, taking the arguments from
// the current argument registers (arg_ptr, arg_count), which it leaves after
// the last argument consumed. Returns at the end of the string or at one of
// ~; ~) ~] ~}. Raises the format errors ("unknown format directive",
// "too few arguments" ...); output written before an error stays written.
// May collect.
void format_string(Node stream, Node control);

// Formats `control` (a STRING node) with n arguments at args onto a stream.
// The arguments are copied onto the argument stack first, so args need not
// be protected by the caller beyond the call's start. May collect.
void format_to_stream(Node stream, Node control, int n, Node* args);
// Formats a C control string with node arguments onto a stream (package
// conflict reports). May collect.
void format_text(Node stream, const char* control, int n, Node* args);
// Formats into a new STRING. May collect.
Node format_to_string(Node control, int n, Node* args);
