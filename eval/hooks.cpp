// The evaluation and apply hooks (*EVALHOOK*, *APPLYHOOK*, EVALHOOK,
// APPLYHOOK) and the entry and exit lines of traced calls.
#include "eval/hooks.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/eval.h"
#include "io/printer.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

// Calls the user's hook functions in place of ordinary evaluation and application, and prints the
// lines that show traced calls. The hook runners and the trace printers rebind special variables
// to NIL around their work, then unwind to a saved dyn_bindings, so the work does not set them off
// again. The entry and exit printers share trace_depth, which one raises and the other lowers, so
// their calls must pair up for the indentation to hold.
int trace_depth = 0;

// ---- hooks -------------------------------------------------------------------------

// Applies the frame already built with both hook variables bound to NIL, so
// that the hook function itself runs unhooked; its values pass through.
static Node apply_unhooked(int n) {
    Node saved_bindings = dyn_bindings;
    bind_dynamic(sym_evalhook, NIL);
    bind_dynamic(sym_applyhook, NIL);
    Node v = apply_frame(n);
    unbind_to(saved_bindings);
    return v;
}

Node run_eval_hook(Node form) {
    Node env = NIL;
    protect(&form, &env);
    // fn_evalhook takes this same pair apart again, so a hook can hand it back to evaluate further
    // in the form's own environment.
    env = cons(lex_env, fun_env);
    // The hook is fetched before apply_unhooked binds its variable to NIL; afterwards the lookup
    // would give NIL.
    Node* frame = begin_frame(special_value(sym_evalhook));
    push_arg(form);
    push_arg(env);
    int n = finish_frame(frame);
    unprotect(2);
    return apply_unhooked(n);
}

Node run_apply_hook(Node function, Node arg_forms) {
    Node head = NIL, tail = NIL;
    protect(&function, &arg_forms, &head, &tail);
    for (; is_cons(arg_forms); arg_forms = cdr(arg_forms)) {
        // Both hook variables still have their outer values here, so argument forms are evaluated
        // with hooks in force; only the hook call itself is shielded.
        Node v = eval(car(arg_forms));
        Node c = cons(v, NIL);
        if (tail == NIL) head = c;
        else set_cdr(tail, c);
        tail = c;
    }
    Node* frame = begin_frame(special_value(sym_applyhook));
    push_arg(function);
    push_arg(head);
    int n = finish_frame(frame);
    unprotect(4);
    return apply_unhooked(n);
}

// Evaluates a form without handing the form itself to the evaluation hook.
static Node eval_unhooked(Node form) {
    count_evaluation();
    if (is_cons(form)) return eval_form(form);
    if (is_symbol(form)) return single_value(get_value(form));
    return single_value(form);
}

Node fn_evalhook() {
    Node form = next_arg();
    Node eval_fn = next_arg();
    Node apply_fn = next_arg();
    Node env = NIL;
    if (more_args()) env = next_arg_if(is_list);
    last_arg();
    // The check comes before any binding or environment change, so a bad argument leaves that
    // state untouched.
    if (!is_valid_environment(env)) bad_type(env);
    Node old_env = lex_env, old_fenv = fun_env;
    protect(&old_env, &old_fenv);
    Node saved_bindings = dyn_bindings;
    bind_dynamic(sym_evalhook, eval_fn);
    bind_dynamic(sym_applyhook, apply_fn);
    lex_env = list_car(env);
    fun_env = list_cdr(env);
    Node v = eval_unhooked(form);
    unbind_to(saved_bindings);
    lex_env = old_env;
    fun_env = old_fenv;
    unprotect(2);
    return v;
}

Node fn_applyhook() {
    Node function = next_arg();
    Node args = next_arg_if(is_list);
    Node eval_fn = next_arg();
    Node apply_fn = next_arg();
    last_arg();
    Node saved_bindings = dyn_bindings;
    bind_dynamic(sym_evalhook, eval_fn);
    bind_dynamic(sym_applyhook, apply_fn);
    Node* frame = begin_frame(function);
    // The list is spread into separate arguments, so (1 2) makes a call with two; a dotted tail is
    // ignored.
    for (; is_cons(args); args = cdr(args)) push_arg(car(args));
    Node v = apply_frame(finish_frame(frame));
    unbind_to(saved_bindings);
    return v;
}

// ---- tracing -------------------------------------------------------------------------

bool is_traced(Node name) {
    for (Node list = special_value(sym_tracelist); is_cons(list); list = cdr(list))
        if (car(list) == name) return true;
    return false;
}

static void put_indent(int n) {
    for (int i = 0; i < n; ++i) trace_put(" ");
}

// The name of a class for its trace lines: its PNAME when that is a string.
static void put_class_name(Node klass) {
    const uint32_t PNAME_ELEMENT = 8;
    if (is_object(klass) && node_count(klass) > PNAME_ELEMENT) {
        Node pname = element(klass, PNAME_ELEMENT);
        if (is_string(pname)) {
            trace_put(string_text(pname));
            return;
        }
    }
    trace_put("???");
}

void trace_entry(Node name, int n, Node* args) {
    protect(&name);
    Node saved_bindings = dyn_bindings;
    bind_dynamic(sym_tracelist, NIL);
    put_indent(trace_depth);
    ++trace_depth;
    trace_put("Entering: ");
    if (is_cons(name)) {
        put_class_name(car(name));
        trace_put(",");
        trace_put(symbol_name(car(cdr(name))));
    } else {
        trace_put(symbol_name(name));
    }
    trace_put(", Argument list: (");
    for (int i = 0; i < n; ++i) {
        if (i > 0) trace_put(" ");
        trace_print(args[i]);
    }
    trace_put(")\n");
    unbind_to(saved_bindings);
    unprotect(1);
}

void trace_exit(Node name) {
    protect(&name);
    // Lowering before indenting mirrors trace_entry, which indents before raising: an entry at
    // depth 2 prints two blanks and leaves 3, and its exit returns to 2 and prints two again.
    --trace_depth;
    put_indent(trace_depth);
    Node saved_bindings = dyn_bindings;
    bind_dynamic(sym_tracelist, NIL);
    int count = result_count;
    Node* saved = arg_sp;
    // Printing can overwrite the results array, so the values wait on the argument stack and are
    // printed from there.
    for (int i = 0; i < count; ++i) push_arg(results[i]);
    trace_put("Exiting: ");
    trace_put(symbol_name(is_cons(name) ? car(cdr(name)) : name));
    trace_put(count == 0 ? ", No values. " : count == 1 ? ", Value: " : ", Values: ");
    for (int i = 0; i < count; ++i) {
        if (i > 0) trace_put(" ");
        trace_print(saved[i]);
    }
    trace_put("\n");
    for (int i = 0; i < count; ++i) results[i] = saved[i];
    result_count = count;
    // The copies may be dropped only now that results has been refilled from them.
    arg_sp = saved;
    unbind_to(saved_bindings);
    unprotect(1);
}
