// The evaluation and apply hooks and the trace lines of traced functions.
#pragma once

#include "memory/node.h"

// *EVALHOOK* is not NIL: calls the hook with the form and the environment
// (lexical . function), both hook variables bound to NIL meanwhile, and
// returns its values. May collect.
Node run_eval_hook(Node form);
// *APPLYHOOK* is not NIL: evaluates the argument forms into a list and calls
// the hook with the function and that list, both hook variables bound to NIL
// meanwhile; the hook's values are the call's. May collect.
Node run_apply_hook(Node function, Node arg_forms);

// The trace depth (reset by the top level).
extern int trace_depth;
// The entry line for a traced call of `name` (a symbol, or a method entry
// (class selector)) with n arguments at args (slots of the call frame), on
// *TRACE-OUTPUT*; increments the depth. May collect.
void trace_entry(Node name, int n, Node* args);
// The exit line with the current values, which it leaves as they were;
// decrements the depth. May collect.
void trace_exit(Node name);
// Whether *TRACELIST* holds the symbol (EQ). Does not collect.
bool is_traced(Node name);
