// The evaluation and apply hooks and the trace lines of traced functions.
#pragma once

#include "memory/node.h"

// *EVALHOOK* is not NIL: hands the form to the hook and returns its values.
Node run_eval_hook(Node form);
// *APPLYHOOK* is not NIL: evaluates the argument forms into a list and calls
// the hook with the function and that list.
Node run_apply_hook(Node function, Node arg_forms);

// The trace depth (reset by the top level).
extern int trace_depth;
// The entry line for a traced call of `name` (a symbol, or a method entry
// (class selector)) with n arguments at args.
void trace_entry(Node name, int n, Node* args);
// The exit line with the current values.
void trace_exit(Node name);
// Whether *TRACELIST* holds the symbol (EQ).
bool is_traced(Node name);
