// The evaluator: evaluation of forms, application of functions, closures and
// lambda lists, macro expansion, multiple values and the evaluation counter.
// Every operation here may collect.
#pragma once

#include "memory/node.h"

// Evaluates a form; its values are left in the result registers.
Node eval(Node form);
// Evaluates a CONS form.
Node eval_form(Node form);
// Evaluates the forms of a list in order; the values of the last (NIL with
// one value for none) are the result.
Node eval_body(Node forms);

// Applies the function in slot 1 of the current frame to its n arguments and
// pops the frame.
Node apply_frame(int n);
// Applies a function to the arguments of a list (a frame is built).
Node apply_list(Node function, Node args);
// Calls a function with one or two arguments.
Node call1(Node function, Node a);
Node call2(Node function, Node a, Node b);
// Calls a function with no arguments.
Node call0(Node function);

// Binds the closure's parameters to n arguments at args and evaluates its
// body in its environments.
Node call_closure(Node closure, int n, Node* args);
// A method call: as call_closure with the object frame (receiver . klass)
// between the captured environment and the parameters' frame.
Node call_method(Node closure, Node receiver, Node klass, int n, Node* args);

// Builds a CLOSURE and parses the lambda list ("bad formal argument list").
Node make_closure(Node name, Node kind, Node lambda_list, Node body, Node env, Node fenv);

// Expands a macro call once; false unless macro is a CLOSURE of kind MACRO.
bool macroexpand_once(Node macro, Node args, Node* expansion);
// Expands a form until its head is no longer a macro.
Node macroexpand_all(Node form);

// Builds a call frame for `function` with each form evaluated (push_eval_args)
// or with the list elements as they are (push_args); returns the count. The
// list must stay reachable from the caller's protected nodes.
int push_eval_args(Node function, Node forms);
int push_args(Node function, Node list);

// The evaluation counter: the host's periodic check runs every 1000 counts.
extern int eval_counter;
void periodic_check();
inline void count_evaluation() {
    if (--eval_counter <= 0) [[unlikely]] {
        eval_counter = 1000;
        periodic_check();
    }
}

// Whether an environment given to EVALHOOK, (lexical . function), has the
// shape the evaluator walks: lists of frames, each frame a list of conses
// (or an object frame in the lexical part), none of them circular.
bool is_valid_environment(Node env);

// Symbol lookups (symbols/symbols.cpp): the lexical environment, object
// frames and the value element; continuable "unbound variable"/"unbound function".
Node get_value(Node symbol);
void set_value(Node symbol, Node value);
Node get_function(Node symbol);
// The function of a symbol in the function environment, else its global
// function; the unbound marker when it has none (no error).
Node find_function(Node symbol);
