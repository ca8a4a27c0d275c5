// The conditional, binding and sequencing special forms: COND, CASE, WHEN,
// UNLESS, IF, AND, OR, PROGN, PROG1, PROG2, LET, LET*, FLET, LABELS, MACROLET
// and PROGV, with the binding list parser that the PROG and DO families share.
//
// Every handler is a special form: its unevaluated argument forms are the
// arguments of its call frame, which is a collector root, so the forms need no
// protection while they are only read.
#include "eval/forms/conditionals.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

// ---- shared helpers -----------------------------------------------------------

Node eval_forms(Node* forms, int n) {
    if (n <= 0) return single_value(NIL);
    for (int i = 0; i < n - 1; ++i) eval(forms[i]);
    return eval(forms[n - 1]);
}

Node eval_sequence(Node forms) {
    if (!is_cons(forms)) return single_value(NIL);
    for (; is_cons(cdr(forms)); forms = cdr(forms)) eval(car(forms));
    return eval(car(forms));
}

// Pushes (symbol . value) onto the front of the frame held in the car of the
// environment cell `frame`. May collect (frame must be protected).
static void push_entry(Node frame, Node symbol, Node value) {
    Node entry = cons(symbol, value);
    Node entries = cons(entry, car(frame));
    set_car(frame, entries);
}

void bind_list(Node list, Node frame, BindMode mode) {
    Node specials = NIL;  // gathered (symbol . value) pairs, newest first
    Node value = NIL;
    protect(&list, &specials, &value);
    for (; is_cons(list); list = cdr(list)) {
        Node binding = car(list);
        Node symbol = binding;
        value = NIL;
        if (is_cons(binding)) {
            symbol = car(binding);
            if (!is_symbol(symbol) || symbol == NIL) bad_type(symbol);
            Node rest = cdr(binding);
            if (rest != NIL) {
                if (!is_cons(rest)) raise_error("too few arguments", rest);
                value = eval(car(rest));
            }
        } else if (!is_symbol(binding)) {
            raise_failure("bad binding");
        }
        if (is_constant(symbol)) no_assign(symbol);
        if (!is_special(symbol)) {
            push_entry(frame, symbol, value);
        } else if (mode == BIND_SEQUENTIAL) {
            bind_dynamic(symbol, value);
        } else {
            Node pair = cons(symbol, value);
            specials = cons(pair, specials);
        }
    }
    for (; is_cons(specials); specials = cdr(specials)) bind_dynamic(car(car(specials)), cdr(car(specials)));
    unprotect(3);
}

// ---- conditionals ---------------------------------------------------------------

Node sf_cond() {
    Node* forms = arg_ptr;
    int n = arg_count;
    for (int i = 0; i < n; ++i) {
        Node clause = forms[i];
        if (!is_cons(clause)) raise_error("bad cond clause", clause);
        Node test = eval(car(clause));
        if (test == NIL) continue;
        single_value(test);
        if (!is_cons(cdr(clause))) return test;
        return eval_sequence(cdr(clause));
    }
    return single_value(NIL);
}

// Whether a CASE clause whose key part is `keys` is taken for `key`. T is the
// catch-all only in the last clause; there is no OTHERWISE.
static bool case_matches(Node keys, Node key, bool last) {
    if (keys == sym_t && last) return true;
    for (Node k = keys; is_cons(k); k = cdr(k))
        if (eql(car(k), key)) return true;
    return eql(keys, key);
}

Node sf_case() {
    if (arg_count < 1) too_few();
    Node* forms = arg_ptr;
    int n = arg_count;
    Node key = eval(forms[0]);
    protect(&key);
    for (int i = 1; i < n; ++i) {
        single_value(NIL);
        Node clause = forms[i];
        if (!is_cons(clause)) raise_error("bad case clause", clause);
        if (case_matches(car(clause), key, i == n - 1)) {
            unprotect(1);
            return eval_sequence(cdr(clause));
        }
    }
    unprotect(1);
    return single_value(NIL);
}

// WHEN (when true) and UNLESS: the forms run when the test's truth is `when`.
static Node when_unless(bool when) {
    if (arg_count < 1) too_few();
    Node* forms = arg_ptr;
    int n = arg_count;
    bool truth = eval(forms[0]) != NIL;
    single_value(NIL);
    if (truth != when) return NIL;
    return eval_forms(forms + 1, n - 1);
}

Node sf_when() { return when_unless(true); }
Node sf_unless() { return when_unless(false); }

Node sf_if() {
    if (arg_count < 2) too_few();
    if (arg_count > 3) too_many();
    Node* forms = arg_ptr;
    int n = arg_count;
    if (eval(forms[0]) != NIL) return eval(forms[1]);
    if (n == 3) return eval(forms[2]);
    return single_value(NIL);
}

Node sf_and() {
    Node* forms = arg_ptr;
    int n = arg_count;
    if (n == 0) return single_value(sym_t);
    for (int i = 0; i < n - 1; ++i)
        if (eval(forms[i]) == NIL) return single_value(NIL);
    return eval(forms[n - 1]);
}

Node sf_or() {
    Node* forms = arg_ptr;
    int n = arg_count;
    if (n == 0) return single_value(NIL);
    for (int i = 0; i < n - 1; ++i) {
        Node v = eval(forms[i]);
        if (v != NIL) return single_value(v);
    }
    return eval(forms[n - 1]);
}

// ---- sequencing -------------------------------------------------------------------

Node sf_progn() { return eval_forms(arg_ptr, arg_count); }

// PROG1 (which = 1) and PROG2 (which = 2): the value of the which-th form, or
// of the last when there are fewer. One value (the evaluator sets the count).
static Node prog_kept(int which) {
    Node* forms = arg_ptr;
    int n = arg_count;
    Node kept = NIL;
    protect(&kept);
    for (int i = 0; i < n; ++i) {
        Node v = eval(forms[i]);
        if (i < which) kept = v;
    }
    unprotect(1);
    return kept;
}

Node sf_prog1() { return prog_kept(1); }
Node sf_prog2() { return prog_kept(2); }

// ---- local variables -------------------------------------------------------------

// LET (parallel) and LET* (sequential).
static Node let_form(BindMode mode) {
    if (arg_count < 1) too_few();
    Node* forms = arg_ptr;
    int n = arg_count;
    Node bindings = forms[0];
    if (!is_list(bindings)) bad_type(bindings);
    Node saved_bindings = dyn_bindings;
    Node old_env = lex_env;
    Node frame = cons(NIL, lex_env);
    protect(&frame);
    if (mode == BIND_SEQUENTIAL) lex_env = frame;
    bind_list(bindings, frame, mode);
    lex_env = frame;
    Node v = eval_forms(forms + 1, n - 1);
    lex_env = old_env;
    unbind_to(saved_bindings);
    unprotect(1);
    return v;
}

Node sf_let() { return let_form(BIND_PARALLEL); }
Node sf_let_star() { return let_form(BIND_SEQUENTIAL); }

// ---- local functions ---------------------------------------------------------------

// FLET and MACROLET (the definitions see the enclosing function environment)
// and LABELS (recursive: they see the new frame). kind is LAMBDA or MACRO.
static Node local_functions(Node kind, bool recursive) {
    if (arg_count < 1) too_few();
    Node* forms = arg_ptr;
    int n = arg_count;
    Node definitions = forms[0];
    if (!is_list(definitions)) bad_type(definitions);
    Node old_fenv = fun_env;
    Node frame = cons(NIL, fun_env);
    Node closure = NIL;
    protect(&frame, &closure);
    for (; is_cons(definitions); definitions = cdr(definitions)) {
        Node definition = car(definitions);
        if (!is_cons(definition)) raise_error("too few arguments", definition);
        Node name = car(definition);
        Node rest = cdr(definition);
        if (!is_cons(rest)) raise_error("too few arguments", rest);
        if (!is_symbol(name) || name == NIL) bad_type(name);
        Node lambda_list = car(rest);
        if (!is_list(lambda_list)) bad_type(lambda_list);
        closure = make_closure(name, kind, lambda_list, cdr(rest), lex_env, recursive ? frame : old_fenv);
        push_entry(frame, name, closure);
    }
    fun_env = frame;
    Node v = eval_forms(forms + 1, n - 1);
    fun_env = old_fenv;
    unprotect(2);
    return v;
}

Node sf_flet() { return local_functions(sym_lambda, false); }
Node sf_labels() { return local_functions(sym_lambda, true); }
Node sf_macrolet() { return local_functions(sym_macro, false); }

// ---- dynamic bindings of computed symbols ----------------------------------------

Node sf_progv() {
    if (arg_count < 2) too_few();
    Node* forms = arg_ptr;
    int n = arg_count;
    Node symbols = NIL, values = NIL;
    protect(&symbols, &values);
    symbols = eval(forms[0]);
    if (!is_list(symbols)) bad_type(symbols);
    values = eval(forms[1]);
    if (!is_list(values)) bad_type(values);
    Node saved_bindings = dyn_bindings;
    for (; is_cons(symbols); symbols = cdr(symbols)) {
        Node symbol = car(symbols);
        if (!is_symbol(symbol)) raise_error("expecting a symbol", symbol);
        if (is_constant(symbol)) no_assign(symbol);
        Node value = unbound_marker;  // more symbols than values: unbound inside
        if (is_cons(values)) {
            value = car(values);
            values = cdr(values);
        }
        bind_dynamic(symbol, value);
    }
    Node v = eval_forms(forms + 2, n - 2);
    unbind_to(saved_bindings);
    unprotect(2);
    return v;
}
