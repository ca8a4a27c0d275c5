// The conditional, binding and sequencing forms (their handlers are declared
// in startup/builtins.h) and the helpers the iteration forms share with them:
// evaluation of a run of forms and the binding list parser.
#pragma once

#include "memory/node.h"

// Evaluates the n forms at `forms` (slots of a call frame) in order. The
// values of the last pass through; with none the result is the single value
// NIL. May collect.
Node eval_forms(Node* forms, int n);

// Evaluates the elements of a list in order while it continues with conses;
// the values of the last pass through, NIL (one value) for none. May collect.
Node eval_sequence(Node forms);

// How the binding list parser makes special bindings: all after the walk
// (parallel: every initial value form sees the bindings in force before the
// form) or each at once (sequential).
enum BindMode { BIND_PARALLEL, BIND_SEQUENTIAL };

// Makes the bindings of a LET-style binding list. Lexical bindings are pushed
// onto the front of `frame`, an environment cell whose car is the receiving
// frame; special bindings go onto the dynamic bindings. In sequential mode the
// caller has installed `frame` as the lexical environment already. Raises
// "bad binding", "bad argument type" (a name that is not a symbol other than
// NIL), "too few arguments" (a dotted binding) and "can't assign/bind to
// constant". May collect; `frame` must be protected by the caller.
void bind_list(Node list, Node frame, BindMode mode);
