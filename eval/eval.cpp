// The evaluator: eval, eval_form, apply_frame, closures and lambda lists,
// argument binding, macro expansion and the built-ins EVAL, APPLY, FUNCALL,
// MACROEXPAND, MACROEXPAND-1 and VALUES.
#include "eval/eval.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/hooks.h"
#include "host/console.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/function_table.h"
#include "startup/system_symbols.h"
#include "symbols/packages.h"
#include "symbols/symbols.h"

// A form is evaluated by its type: symbols give their value, conses go to eval_form, and
// everything else is its own value. A call builds a frame on the argument stack with begin_frame,
// push_arg and finish_frame, runs a built-in handler or a closure on it, and drops it with
// pop_frame. make_closure parses a lambda list once into sections, and bind_arguments walks those
// sections at every call. Values travel both as the return value and in results with result_count.
// Nodes held across an evaluation or allocation need a protect slot, released in matching number.
int eval_counter = 0;

void periodic_check() { console_periodic_check(); }

[[noreturn]] static void bad_function(Node f) { raise_error("bad function", f); }

// Calls a built-in's handler with the frame's n arguments, saving the
// argument registers; applies the multiple-values rule.
static inline Node call_subr(Node subr, int n, Node* args) {
    // A handler consumes its arguments by moving these registers, and its caller may itself be a
    // handler still reading its own, so both are put back afterwards.
    Node* saved_ptr = arg_ptr;
    int saved_count = arg_count;
    arg_ptr = args;
    arg_count = n;
    Node v = function_table[subr_index(subr)].handler();
    // A handler not marked as setting values yields exactly one. A marked one has already filled
    // results and result_count, which must be left alone.
    if (!subr_sets_values(subr)) {
        result_count = 1;
        results[0] = v;
    }
    arg_ptr = saved_ptr;
    arg_count = saved_count;
    return v;
}

Node eval(Node form) {
    count_evaluation();
    // The second lookup runs only when the symbol's own value is not NIL, and both must be set
    // before the hook takes over the form.
    if (symbol_value(sym_evalhook) != NIL && special_value(sym_evalhook) != NIL) [[unlikely]]
        return run_eval_hook(form);
    switch (node_type(form)) {
    case CONS: return eval_form(form);
    case SYMBOL: {
        Node v = get_value(form);
        result_count = 1;
        results[0] = v;
        return v;
    }
    default:
        result_count = 1;
        results[0] = form;
        return form;
    }
}

Node eval_body(Node forms) {
    protect(&forms);
    Node v = NIL;
    // Set up front so that an empty body yields the single value NIL. Otherwise the last form's
    // evaluation leaves its own values, possibly several, in results.
    result_count = 1;
    results[0] = NIL;
    for (; is_cons(forms); forms = cdr(forms)) v = eval(car(forms));
    unprotect(1);
    return v;
}

// The argument lists handed to these two are parts of forms their callers
// keep reachable (eval_form protects the whole form), so they protect nothing
// themselves: every protection slot counts towards the depth of recursion.
int push_eval_args(Node function, Node forms) {
    Node* frame = begin_frame(function);
    for (; is_cons(forms); forms = cdr(forms)) {
        Node v = eval(car(forms));
        push_arg(v);
    }
    return finish_frame(frame);
}

// The same frame with the forms left unevaluated, as special forms and macros expect them.
int push_args(Node function, Node list) {
    Node* frame = begin_frame(function);
    for (; is_cons(list); list = cdr(list)) push_arg(car(list));
    return finish_frame(frame);
}

static bool is_lambda_expression(Node x) { return is_cons(x) && car(x) == sym_lambda && is_cons(cdr(x)); }

// The expression must have passed is_lambda_expression, since the lambda list is taken without a
// check. The closure captures the environments current at this moment.
static Node close_lambda(Node expr) {
    return make_closure(NIL, sym_lambda, car(cdr(expr)), cdr(cdr(expr)), lex_env, fun_env);
}

// Calls a SUBR or a LAMBDA closure with the evaluated argument forms, through
// the apply hook when one is set, with the trace lines when `traced` names it.
static Node call_with_evaluated_args(Node head, Node arg_forms, Node traced) {
    // The hook receives the argument forms before any is evaluated, and this function then builds
    // no frame of its own.
    if (symbol_value(sym_applyhook) != NIL && special_value(sym_applyhook) != NIL) [[unlikely]]
        return run_apply_hook(head, arg_forms);
    int n = push_eval_args(head, arg_forms);
    // Read after the push, when arg_fp points at the frame just completed.
    Node* args = frame_args(arg_fp);
    if (traced != NIL) trace_entry(traced, n, args);
    Node v = node_type(head) == SUBR ? call_subr(head, n, args) : call_closure(head, n, args);
    if (traced != NIL) trace_exit(traced);
    pop_frame();
    return v;
}

Node eval_form(Node form) {
    check_native_stack();
    Node head = car(form);
    Node traced = NIL;
    // head gets a slot too, because it may be replaced below by a new closure that no other
    // structure holds.
    protect(&form, &head);
    if (is_symbol(head)) {
        // Tracing goes by the symbol in the form, so a function called through a lambda expression
        // or a function object prints no trace lines.
        if (symbol_value(sym_tracelist) != NIL && is_traced(head)) traced = head;
        // Without local functions the global definition is read directly. An unbound marker from
        // either lookup is passed on to get_function.
        Node f = fun_env == NIL ? symbol_function(head) : find_function(head);
        head = f != unbound_marker ? f : get_function(head);
        if (head == NIL) bad_function(NIL);
    }
    Node v = NIL;
    switch (node_type(head)) {
    case SUBR: v = call_with_evaluated_args(head, cdr(form), traced); break;
    case FSUBR: {
        // Special forms get their arguments as written and evaluate what they need, so this path
        // has neither an apply hook nor trace lines.
        int n = push_args(head, cdr(form));
        v = call_subr(head, n, frame_args(arg_fp));
        pop_frame();
        break;
    }
    case CONS:
        // This is the form ((LAMBDA (X) ...) 3): the head is closed over the current environments
        // and then called like any other closure.
        if (!is_lambda_expression(head)) bad_function(head);
        head = close_lambda(head);
        [[fallthrough]];
    case CLOSURE: {
        Node kind = closure_ref(head, CL_KIND);
        if (kind == sym_lambda) {
            v = call_with_evaluated_args(head, cdr(form), traced);
        } else if (kind == sym_macro) {
            Node expansion = NIL;
            protect(&expansion);
            macroexpand_once(head, cdr(form), &expansion);
            // Overwriting the call with its expansion means that the next evaluation of this form
            // finds no macro call. An atom cannot be written into the CONS, so such an expansion
            // is not stored.
            if (special_value(sym_displace_macros) != NIL && is_cons(expansion)) {
                set_car(form, car(expansion));
                set_cdr(form, cdr(expansion));
            }
            // By now the macro's own environments are gone again, and the expansion runs in those
            // of the caller.
            v = eval(expansion);
            unprotect(1);
        } else {
            bad_function(head);
        }
        break;
    }
    default: bad_function(head);
    }
    unprotect(2);
    return v;
}

// Runs the frame on top of the argument stack, which must be finished and hold n arguments, and
// pops it. Special forms and macros are rejected, since their arguments would have to be
// unevaluated forms.
Node apply_frame(int n) {
    Node* frame = arg_fp;
    Node fn = frame[1];
    if (fn == NIL) bad_function(NIL);
    // A symbol is resolved to its global function, without regard to local ones. If
    // unbound_function returns, the lookup is tried again until there is a definition.
    if (is_symbol(fn)) {
        while ((fn = symbol_function(frame[1])) == unbound_marker) unbound_function(frame[1]);
        frame[1] = fn;
        if (fn == NIL) bad_function(NIL);
    }
    Node v;
    switch (node_type(fn)) {
    case SUBR: v = call_subr(fn, n, frame_args(frame)); break;
    case CONS:
        if (!is_lambda_expression(fn)) bad_function(fn);
        fn = close_lambda(fn);
        // Putting the new closure in the frame keeps it reachable during the call and lets a back
        // trace show it.
        frame[1] = fn;
        v = call_closure(fn, n, frame_args(frame));
        break;
    case CLOSURE:
        if (closure_ref(fn, CL_KIND) != sym_lambda) bad_function(fn);
        v = call_closure(fn, n, frame_args(frame));
        break;
    default: bad_function(fn);
    }
    pop_frame();
    return v;
}

// The list needs its slot only until its elements are on the argument stack, so it is released
// before the call runs.
Node apply_list(Node function, Node args) {
    protect(&args);
    Node* frame = begin_frame(function);
    for (; is_cons(args); args = cdr(args)) push_arg(car(args));
    unprotect(1);
    return apply_frame(finish_frame(frame));
}

Node call0(Node function) {
    Node* frame = begin_frame(function);
    return apply_frame(finish_frame(frame));
}

Node call1(Node function, Node a) {
    // The argument is protected until it has been pushed, because the frame is begun first.
    protect(&a);
    Node* frame = begin_frame(function);
    push_arg(a);
    unprotect(1);
    return apply_frame(finish_frame(frame));
}

Node call2(Node function, Node a, Node b) {
    protect(&a, &b);
    Node* frame = begin_frame(function);
    push_arg(a);
    push_arg(b);
    unprotect(2);
    return apply_frame(finish_frame(frame));
}

// ---- lambda lists -------------------------------------------------------------

static bool is_lambda_keyword(Node x) {
    return x == sym_optional || x == sym_rest || x == sym_key || x == sym_aux || x == sym_allow_other_keys;
}

[[noreturn]] static void bad_lambda_list() { raise_failure("bad formal argument list"); }

// Appends x to the list whose last cons is *tail (head in *head).
static void append_to(Node* head, Node* tail, Node x) {
    Node c = cons(x, NIL);
    if (*tail == NIL) *head = c;
    else set_cdr(*tail, c);
    *tail = c;
}

// Whether the section loop continues at l: a CONS whose car is neither NIL
// nor a lambda-list keyword.
static bool section_continues(Node l) { return is_cons(l) && car(l) != NIL && !is_lambda_keyword(car(l)); }

// Parses (name [default [supplied-p]]) or name; the spec (name) is returned
// through spec for the caller to check.
static void parse_entry(Node x, Node* spec, Node* dflt, Node* supplied) {
    *dflt = NIL;
    *supplied = NIL;
    // A bare name x gives the spec x with NIL for the other two. (x 1 xp) gives the spec x, the
    // default 1 and the supplied-p variable xp.
    if (is_symbol(x)) {
        *spec = x;
        return;
    }
    if (!is_cons(x)) bad_lambda_list();
    *spec = car(x);
    Node rest = cdr(x);
    if (!is_list(rest)) bad_lambda_list();
    if (rest == NIL) return;
    *dflt = car(rest);
    Node r2 = cdr(rest);
    if (is_cons(r2)) {
        if (!is_symbol(car(r2))) bad_lambda_list();
        *supplied = car(r2);
    }
}

Node make_closure(Node name, Node kind, Node lambda_list, Node body, Node env, Node fenv) {
    // A circular lambda list is malformed (the sections below walk it).
    int32_t conses = 0, bound = circularity_bound();
    for (Node x = lambda_list; is_cons(x); x = cdr(x))
        if (++conses > bound) bad_lambda_list();
    Node closure = NIL, head = NIL, tail = NIL, entry = NIL, l = lambda_list;
    // The lambda list is covered by l at first. Once it is stored in the closure, l is free to
    // move along it.
    protect(&closure, &head, &tail, &entry, &l, &body);
    closure = new_closure(name, kind, env, fenv);
    closure_set(closure, CL_LAMBDA_LIST, lambda_list);
    closure_set(closure, CL_BODY, body);

    // Required names run up to the first lambda-list keyword. Each section below starts where the
    // previous one left l.
    for (; section_continues(l); l = cdr(l)) {
        if (!is_symbol(car(l))) bad_lambda_list();
        append_to(&head, &tail, car(l));
    }
    closure_set(closure, CL_REQUIRED, head);

    if (is_cons(l) && car(l) == sym_optional) {
        head = tail = NIL;
        // Each entry becomes (name default supplied), whatever its written form: &OPTIONAL (B 2
        // BP) C is stored as ((B 2 BP) (C NIL NIL)).
        for (l = cdr(l); section_continues(l); l = cdr(l)) {
            Node spec, dflt, supplied;
            parse_entry(car(l), &spec, &dflt, &supplied);
            if (!is_symbol(spec)) bad_lambda_list();
            entry = cons(supplied, NIL);
            entry = cons(dflt, entry);
            entry = cons(spec, entry);
            append_to(&head, &tail, entry);
        }
        closure_set(closure, CL_OPTIONAL, head);
    }

    if (is_cons(l) && car(l) == sym_rest) {
        l = cdr(l);
        // Exactly one variable must follow &REST; a missing name, NIL or another keyword is an
        // error.
        if (!is_cons(l) || !is_symbol(car(l)) || car(l) == NIL || is_lambda_keyword(car(l))) bad_lambda_list();
        closure_set(closure, CL_REST, car(l));
        l = cdr(l);
    }

    // Cleared even when there is no &KEY, because head is stored as the key section further down
    // in any case. Without this the names of an earlier section would end up there.
    head = tail = NIL;
    if (is_cons(l) && car(l) == sym_key) {
        for (l = cdr(l); section_continues(l); l = cdr(l)) {
            Node spec, dflt, supplied, keyword, var;
            parse_entry(car(l), &spec, &dflt, &supplied);
            // A bare name gets the keyword of the same spelling, so B becomes (:B B NIL NIL). The
            // form ((:K V) 3 VP) names the keyword itself and becomes (:K V 3 VP).
            if (is_symbol(spec)) {
                var = spec;
                protect(&dflt, &supplied, &var);
                keyword = intern_symbol(symbol_name(spec), string_length(symbol_pname(spec)), package_keyword);
                unprotect(3);
            } else if (is_cons(spec) && is_cons(cdr(spec))) {
                keyword = car(spec);
                var = car(cdr(spec));
                // Only a symbol of the keyword package may be given as an explicit keyword.
                if (!is_symbol(keyword) || symbol_package(keyword) != package_keyword) bad_lambda_list();
            } else {
                bad_lambda_list();
            }
            if (!is_symbol(var)) bad_lambda_list();
            // supplied needs no slot, as the first cons puts it into entry. The other three must
            // survive until their own cons.
            protect(&keyword, &var, &dflt);
            entry = cons(supplied, NIL);
            entry = cons(dflt, entry);
            entry = cons(var, entry);
            entry = cons(keyword, entry);
            unprotect(3);
            append_to(&head, &tail, entry);
        }
    }
    if (is_cons(l) && car(l) == sym_allow_other_keys) {
        // The marker is put in front of the key entries, where bind_arguments looks for it and
        // steps over it.
        head = cons(sym_allow_other_keys, head);
        l = cdr(l);
    }
    closure_set(closure, CL_KEY, head);

    if (is_cons(l) && car(l) == sym_aux) {
        head = tail = NIL;
        for (l = cdr(l); section_continues(l); l = cdr(l)) {
            Node x = car(l), var, init = NIL;
            // An auxiliary variable is stored as (var init), with NIL as the init form when none
            // is written.
            if (is_symbol(x)) {
                var = x;
            } else if (is_cons(x)) {
                var = car(x);
                if (!is_list(cdr(x))) bad_lambda_list();
                if (is_cons(cdr(x))) init = car(cdr(x));
            } else {
                bad_lambda_list();
            }
            if (!is_symbol(var)) bad_lambda_list();
            protect(&var);
            entry = cons(init, NIL);
            entry = cons(var, entry);
            unprotect(1);
            append_to(&head, &tail, entry);
        }
        closure_set(closure, CL_AUX, head);
    }

    // Whatever remains is misplaced: a stray NIL, a dotted tail or a section out of order. In
    // (&KEY A &OPTIONAL B) no later test accepts &OPTIONAL, so l still points at it.
    if (l != NIL) bad_lambda_list();
    unprotect(6);
    return closure;
}

// ---- binding arguments --------------------------------------------------------

static void bind_parameter(Node symbol, Node value) {
    // Constants are refused. A special variable gets a dynamic binding, which call_closure_in
    // undoes with unbind_to, and other names go into the lexical environment made for the call.
    if (is_constant(symbol)) no_assign(symbol);
    if (is_special(symbol)) bind_dynamic(symbol, value);
    else bind_lexical(symbol, value);
}

// Evaluates a default or init form (NIL stays NIL) in the environment being built.
static Node default_value(Node form) { return form == NIL ? NIL : eval(form); }

// p is the index of the first argument not yet used. Parameters are bound one at a time from left
// to right, so a default form can refer to the parameters before it.
static void bind_arguments(Node closure, int n, Node* args) {
    int p = 0;
    protect(&closure);
    for (Node l = closure_ref(closure, CL_REQUIRED); is_cons(l); l = cdr(l)) {
        if (p >= n) too_few();
        bind_parameter(car(l), args[p++]);
    }
    for (Node l = closure_ref(closure, CL_OPTIONAL); is_cons(l); l = cdr(l)) {
        Node entry = car(l);
        Node name = car(entry), supplied = car(cdr(cdr(entry)));
        // Checked before the default form is evaluated, so a lambda list naming a constant fails
        // without running user code.
        if (is_constant(name)) no_assign(name);
        if (supplied != NIL && is_constant(supplied)) no_assign(supplied);
        // For (A &OPTIONAL (B 2 BP)), one argument gives p = n = 1, so B is 2 and BP is NIL. With
        // the arguments 1 and 5, B is 5 and BP is T.
        if (p >= n) {
            protect(&l);
            Node v = default_value(car(cdr(entry)));
            // entry had no slot while the default was evaluated, so it is fetched again from the
            // protected list.
            entry = car(l);
            bind_parameter(car(entry), v);
            if (car(cdr(cdr(entry))) != NIL) bind_parameter(car(cdr(cdr(entry))), NIL);
            unprotect(1);
        } else {
            bind_parameter(name, args[p++]);
            if (supplied != NIL) bind_parameter(supplied, sym_t);
        }
    }
    int r = n - p;
    // &REST and &KEY each lift the check for surplus arguments at the end; keywords have their own
    // check.
    bool consumed = false;
    Node rest = closure_ref(closure, CL_REST);
    if (rest != NIL) {
        Node list = NIL;
        protect(&list);
        // Built from the last argument back to keep the order. p is not advanced, so a following
        // &KEY section sees the same arguments.
        for (int i = n - 1; i >= p; --i) list = cons(args[i], list);
        bind_parameter(closure_ref(closure, CL_REST), list);
        unprotect(1);
        consumed = true;
    }
    Node keys = closure_ref(closure, CL_KEY);
    if (keys != NIL) {
        // From p on, the arguments must form keyword and value pairs, so an odd number is an
        // error. With &REST alone any number is accepted.
        if (r & 1) raise_failure("keyword value missing");
        bool allow = car(keys) == sym_allow_other_keys;
        if (allow) keys = cdr(keys);
        // Counts the pairs not yet matched. With the single key :A and the arguments :A 1 :C 3 it
        // goes from 2 to 1, and the remainder shows that an unknown keyword was passed.
        int budget = (r + 1) / 2;
        protect(&keys);
        for (; is_cons(keys); keys = cdr(keys)) {
            Node entry = car(keys);
            Node keyword = car(entry);
            int found = -1;
            for (int i = p; i < n; i += 2) {
                if (args[i] != keyword) continue;
                // The first occurrence of a repeated keyword supplies the value. The later ones
                // are still counted off, so they are not taken for unknown keywords.
                if (found < 0) found = i;
                --budget;
            }
            Node var = car(cdr(entry)), supplied = car(cdr(cdr(cdr(entry))));
            if (found < 0) {
                Node v = default_value(car(cdr(cdr(entry))));
                // As with the optional parameters, the entry is read again after the default form
                // has run.
                entry = car(keys);
                bind_parameter(car(cdr(entry)), v);
                supplied = car(cdr(cdr(cdr(entry))));
                if (supplied != NIL) bind_parameter(supplied, NIL);
            } else {
                bind_parameter(var, args[found + 1]);
                if (supplied != NIL) bind_parameter(supplied, sym_t);
            }
        }
        unprotect(1);
        // Unknown keywords are accepted if the lambda list allows them or if the caller passes
        // :ALLOW-OTHER-KEYS with a value other than NIL.
        if (!allow && budget > 0) {
            bool other_keys = false;
            for (int i = p; i + 1 < n; i += 2)
                if (args[i] == kw_allow_other_keys && args[i + 1] != NIL) other_keys = true;
            if (!other_keys) too_many();
        }
        consumed = true;
    }
    // Auxiliary variables take no arguments. Their init forms run last and can use every parameter
    // as well as the auxiliary variables before them.
    for (Node l = closure_ref(closure, CL_AUX); is_cons(l); l = cdr(l)) {
        protect(&l);
        Node v = default_value(car(cdr(car(l))));
        bind_parameter(car(car(l)), v);
        unprotect(1);
    }
    unprotect(1);
    if (!consumed && p < n) too_many();
}

// Evaluates the body of a closure whose parameters are bound, inside the
// implicit block of a named function.
static Node run_body(Node closure) {
    Node name = closure_ref(closure, CL_NAME);
    // An anonymous closure has no block to return from, so it skips the context.
    if (name == NIL) return eval_body(closure_ref(closure, CL_BODY));
    Context cx;
    begin_context(&cx, CTX_RETURN, name);
    add_block_target(&cx, name);
    Node v;
    // The direct call gives 0 and runs the body. A return to the named block jumps back here with
    // its value in jump_value, and both ways then close the context.
    if (_setjmp(cx.jump) == 0) v = eval_body(closure_ref(closure, CL_BODY));
    else v = jump_value;
    end_context(&cx);
    return v;
}

// Calls a closure with the lexical environment `env` in front of which the
// parameters' frame is made.
static Node call_closure_in(Node closure, int n, Node* args, Node env) {
    Node saved_env = lex_env, saved_fenv = fun_env;
    Node saved_denv = dyn_bindings;
    protect(&closure, &saved_env, &saved_fenv);
    // The new empty frame for the parameters is placed in front of the closure's environment, not
    // the caller's, which gives lexical scope. It must exist before bind_arguments runs, as
    // default forms are evaluated in it.
    lex_env = cons(NIL, env);
    fun_env = closure_ref(closure, CL_FENV);
    bind_arguments(closure, n, args);
    Node v = run_body(closure);
    lex_env = saved_env;
    fun_env = saved_fenv;
    // Removes the dynamic bindings made since entry, such as those of special parameters, by going
    // back to the saved state.
    unbind_to(saved_denv);
    unprotect(3);
    return v;
}

Node call_closure(Node closure, int n, Node* args) {
    return call_closure_in(closure, n, args, closure_ref(closure, CL_ENV));
}

Node call_method(Node closure, Node receiver, Node klass, int n, Node* args) {
    protect(&closure);
    // The method sees one extra frame between its parameters and its closure environment. It is
    // the pair (receiver . klass) and not a list of bindings, a shape that is_valid_environment
    // also accepts.
    Node frame = cons(receiver, klass);
    Node env = cons(frame, closure_ref(closure, CL_ENV));
    protect(&env);
    Node v = call_closure_in(closure, n, args, env);
    unprotect(2);
    return v;
}

// ---- macros -------------------------------------------------------------------

bool macroexpand_once(Node macro, Node args, Node* expansion) {
    // A false result leaves *expansion untouched, so callers can use this call itself as the test
    // for a macro.
    if (!is_closure(macro) || closure_ref(macro, CL_KIND) != sym_macro) return false;
    int n = push_args(macro, args);
    Node v = call_closure(macro, n, frame_args(arg_fp));
    pop_frame();
    *expansion = v;
    return true;
}

Node macroexpand_all(Node form) {
    protect(&form);
    // Repeats while the head names a macro, so a macro that expands into another macro call is
    // followed to the end. Subforms are left as they are.
    while (is_cons(form) && is_symbol(car(form))) {
        Node f = find_function(car(form));
        if (f == unbound_marker || !macroexpand_once(f, cdr(form), &form)) break;
    }
    unprotect(1);
    return form;
}

// ---- environments from outside ---------------------------------------------------

// A proper list of at most the circularity bound of conses whose elements all
// pass `ok`.
template <class Ok>
static bool proper_list_of(Node list, Ok ok) {
    int32_t n = 0, bound = circularity_bound();
    for (; is_cons(list); list = cdr(list)) {
        // The bound makes a circular list fail instead of looping forever; a dotted list fails at
        // the return below. NIL passes as the empty list.
        if (++n > bound || !ok(car(list))) return false;
    }
    return list == NIL;
}

static bool is_entry_frame_list(Node frame) {
    return proper_list_of(frame, [](Node entry) { return is_cons(entry); });
}

// An environment is NIL or a pair of the lexical frames and the function entries. For example,
// (((X . 1))) in the car with NIL in the cdr is one frame with one variable.
bool is_valid_environment(Node env) {
    if (env == NIL) return true;
    if (!is_cons(env)) return false;
    bool lexical_ok = proper_list_of(car(env), [](Node frame) {
        // An object in the car marks a frame made by call_method, whose cdr must then be an object
        // too.
        if (is_cons(frame) && is_object(car(frame))) return is_object(cdr(frame));
        return is_entry_frame_list(frame);
    });
    return lexical_ok && proper_list_of(cdr(env), is_entry_frame_list);
}

// ---- built-ins ----------------------------------------------------------------

Node fn_eval() {
    Node form = next_arg();
    last_arg();
    Node saved_env = lex_env, saved_fenv = fun_env;
    protect(&saved_env, &saved_fenv);
    // The form is evaluated without the caller's local variables and functions; both environments
    // are put back afterwards.
    lex_env = fun_env = NIL;
    Node v = eval(form);
    lex_env = saved_env;
    fun_env = saved_fenv;
    unprotect(2);
    return v;
}

Node fn_apply() {
    if (arg_count < 2) too_few();
    Node fn = next_arg();
    // Read by position, since next_arg has already taken the function and the list is the last of
    // those left.
    Node list = arg_ptr[arg_count - 1];
    if (!is_list(list)) raise_error("last argument must be a list", list);
    Node* frame = begin_frame(fn);
    // For (APPLY F 1 2 '(3 4)) three arguments remain, so 1 and 2 are pushed singly and then 3 and
    // 4 from the list, making a frame of four.
    int middle = arg_count - 1;
    for (int i = 0; i < middle; ++i) push_arg(arg_ptr[i]);
    for (Node l = list; is_cons(l); l = cdr(l)) push_arg(car(l));
    pop_rest();
    return apply_frame(finish_frame(frame));
}

Node fn_funcall() {
    Node fn = next_arg();
    Node* frame = begin_frame(fn);
    // The arguments are copied into a frame of their own, because apply_frame expects the function
    // and its arguments together on top of the stack.
    for (int i = 0; i < arg_count; ++i) push_arg(arg_ptr[i]);
    pop_rest();
    return apply_frame(finish_frame(frame));
}

Node fn_macroexpand() {
    Node form = next_arg();
    last_arg();
    Node expansion = macroexpand_all(form);
    result_count = 2;
    results[0] = expansion;
    // Expansion is recognised by identity: the second value is T when the result is a different
    // object from the form.
    results[1] = expansion != form ? sym_t : NIL;
    return expansion;
}

Node fn_macroexpand_1() {
    Node form = next_arg();
    last_arg();
    Node expansion = form;
    bool expanded = false;
    if (is_cons(form) && is_symbol(car(form))) {
        Node f = find_function(car(form));
        protect(&expansion);
        // Here the flag comes from the macro call itself, so it is T even if the macro returns the
        // very same form.
        if (f != unbound_marker) expanded = macroexpand_once(f, cdr(form), &expansion);
        unprotect(1);
    }
    result_count = 2;
    results[0] = expansion;
    results[1] = expanded ? sym_t : NIL;
    return expansion;
}

Node fn_values() {
    // Tested before anything is copied, as results has room for a limited number of values.
    if (arg_count > MAX_VALUES) raise_failure("too many values ");
    int n = arg_count;
    for (int i = 0; i < n; ++i) results[i] = arg_ptr[i];
    pop_rest();
    result_count = n;
    // With no arguments result_count is 0, and a caller that wants one value still gets NIL.
    return n > 0 ? results[0] : NIL;
}
