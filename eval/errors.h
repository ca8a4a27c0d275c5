// The error routines, the break loop and the back trace. Messages are fixed
// lower-case texts with at most one argument; the unbound marker as the
// argument means that there is none.
#pragma once

#include "memory/node.h"

// Ordinary error: to the innermost ERRSET, else the message and the previous
// break level; with *BREAKENABLE* set, a break loop that cannot be continued.
[[noreturn]] void raise_error(const char* msg, Node arg);
[[noreturn]] void raise_failure(const char* msg);
// Continuable error: returns when the user continues the break loop.
void raise_continuable(const char* continue_msg, const char* msg, Node arg);
// System error: never enters a break loop.
[[noreturn]] void raise_system_error(const char* msg);
// A continuable break loop with the header "break" (BREAK and the break key).
void enter_break(const char* msg, Node arg);

// Writes "header: message[ - arg]\n" and the continue line on *ERROR-OUTPUT*.
void print_error(const char* header, const char* continue_msg, const char* msg, Node arg);
// Prints `count` frames (all when negative) from the current frame outward.
void back_trace(int count);

// The number of active break loops (eval/context.h: break_level).
