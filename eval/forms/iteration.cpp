// Blocks, tag bodies and loops (BLOCK, RETURN, RETURN-FROM, TAGBODY, GO, PROG,
// PROG*, LOOP, DO, DO*, DOLIST, DOTIMES), the non-local exits (CATCH, THROW,
// UNWIND-PROTECT, ERRSET), the multiple-value forms (MULTIPLE-VALUE-CALL,
// MULTIPLE-VALUE-PROG1, NTH-VALUE) and TRACE/UNTRACE.
//
// Every exit point is a Context on the native stack of the function that owns
// it. The owners are kept small: they call _setjmp directly, do the work in a
// callee, and end the context on every way out. After a resume they read only
// the Context, the registers and locals set before the _setjmp.
#include "eval/forms/iteration.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "eval/forms/conditionals.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

// ---- tag bodies -------------------------------------------------------------------

// Evaluates the forms that are conses; the others are tags and are skipped.
static void eval_tagged_forms(Node* forms, int n) {
    for (int i = 0; i < n; ++i)
        if (is_cons(forms[i])) eval(forms[i]);
}

// The forms that are not conses, in source order (NIL for none). May collect.
static Node body_tags(Node* forms, int n) {
    Node head = NIL, tail = NIL;
    protect(&head, &tail);
    for (int i = 0; i < n; ++i) {
        if (is_cons(forms[i])) continue;
        Node c = cons(forms[i], NIL);
        if (tail == NIL) head = c;
        else set_cdr(tail, c);
        tail = c;
    }
    unprotect(2);
    return head;
}

// The owner of a tag body's CTX_GO context. The context records the body
// forms as its argument vector; a GO resumes the _setjmp with the 1-based
// position of its tag there, and evaluation continues after the tag.
[[gnu::noinline]] static void tagbody_context(Node* forms, int n, Node tags) {
    protect(&tags);
    Node old_env = lex_env;
    lex_env = cons(NIL, lex_env);
    arg_ptr = forms;
    arg_count = n;
    Context cx;
    begin_context(&cx, CTX_GO, NIL);
    add_tag_target(&cx, tags);
    int position = _setjmp(cx.jump);
    count_evaluation();
    eval_tagged_forms(cx.argp + position, cx.argc - position);
    end_context(&cx);
    lex_env = old_env;
    unprotect(1);
}

// Runs a tag body whose tags (body_tags) are known. A body without tags
// needs no exit point: no GO can reach it.
static Node run_tagbody_tags(Node* forms, int n, Node tags) {
    if (tags != NIL) {
        tagbody_context(forms, n, tags);
    } else {
        count_evaluation();
        eval_tagged_forms(forms, n);
    }
    return single_value(NIL);
}

Node run_tagbody(Node* forms, int n) { return run_tagbody_tags(forms, n, body_tags(forms, n)); }

Node sf_tagbody() { return run_tagbody(arg_ptr, arg_count); }

Node sf_go() {
    if (arg_count < 1) too_few();
    if (arg_count > 1) too_many();
    go_to_label(arg_ptr[0]);
}

// ---- blocks -----------------------------------------------------------------------

// The owner of a block: pushes a new lexical frame, establishes a CTX_RETURN
// context named `name` with its block target in that frame, and runs work().
// A RETURN to the block delivers its value with the result registers as the
// transfer left them. On the way out the frame is popped and the dynamic
// bindings made inside are undone.
template <class Work>
[[gnu::noinline]] static Node in_block(Node name, Work work) {
    Node saved_bindings = dyn_bindings;
    Node old_env = lex_env;
    lex_env = cons(NIL, lex_env);
    Context cx;
    begin_context(&cx, CTX_RETURN, name);
    add_block_target(&cx, name);
    Node v;
    if (_setjmp(cx.jump) == 0) v = work();
    else v = jump_value;
    end_context(&cx);
    lex_env = old_env;
    unbind_to(saved_bindings);
    return v;
}

Node sf_block() {
    if (arg_count < 1) too_few();
    Node name = arg_ptr[0];
    if (!is_symbol(name)) bad_type(name);
    Node* forms = ++arg_ptr;
    int n = --arg_count;
    return in_block(name, [forms, n]() -> Node { return eval_forms(forms, n); });
}

// RETURN (name NIL) and RETURN-FROM: the value form's values stay in the
// result registers for the block.
[[noreturn]] static void return_with(Node name, Node* value_form) {
    Node v = NIL;
    if (value_form) v = eval(*value_form);
    else single_value(NIL);
    return_from_block(name, v);
}

Node sf_return() {
    if (arg_count > 1) too_many();
    return_with(NIL, arg_count == 1 ? arg_ptr : nullptr);
}

Node sf_return_from() {
    if (arg_count < 1) too_few();
    if (arg_count > 2) too_many();
    Node name = arg_ptr[0];
    if (!is_symbol(name)) bad_type(name);
    return_with(name, arg_count == 2 ? arg_ptr + 1 : nullptr);
}

// ---- PROG, PROG*, LOOP ---------------------------------------------------------------

// Makes the frame F2 above the block's frame and binds the list into it
// (PROG and DO parallel, PROG* and DO* sequential); F2 is then the lexical
// environment. Returns F2 (protected by the caller: it is lex_env).
static Node bind_into_new_frame(Node bindings, BindMode mode) {
    Node frame = cons(NIL, lex_env);
    protect(&frame);
    if (mode == BIND_SEQUENTIAL) lex_env = frame;
    bind_list(bindings, frame, mode);
    lex_env = frame;
    unprotect(1);
    return frame;
}

static Node prog_form(BindMode mode) {
    if (arg_count < 1) too_few();
    Node bindings = arg_ptr[0];
    if (!is_list(bindings)) bad_type(bindings);
    Node* forms = ++arg_ptr;
    int n = --arg_count;
    return in_block(NIL, [=]() -> Node {
        Node frame = bind_into_new_frame(bindings, mode);
        run_tagbody(forms, n);
        lex_env = cdr(frame);
        return single_value(NIL);
    });
}

Node sf_prog() { return prog_form(BIND_PARALLEL); }
Node sf_prog_star() { return prog_form(BIND_SEQUENTIAL); }

Node sf_loop() {
    Node* forms = arg_ptr;
    int n = arg_count;
    return in_block(NIL, [forms, n]() -> Node {
        for (;;) {
            eval_tagged_forms(forms, n);
            count_evaluation();
        }
    });
}

// ---- DO, DO* ---------------------------------------------------------------------------

// Steps the variables of a DO binding list. DO* assigns each value at once;
// DO evaluates every step form first, keeping (variable, value) on the
// argument stack, then assigns them, the last gathered first.
static void step_variables(Node bindings, BindMode mode) {
    Node* gathered = arg_sp;
    for (; is_cons(bindings); bindings = cdr(bindings)) {
        Node binding = car(bindings);
        if (!is_cons(binding)) continue;
        Node var = car(binding);
        if (!is_symbol(var) || var == NIL) bad_type(var);
        Node rest = cdr(binding);
        if (!is_cons(rest)) continue;
        Node step = cdr(rest);
        if (step == NIL) continue;
        if (!is_cons(step)) raise_error("too few arguments", step);
        Node v = eval(car(step));
        if (mode == BIND_SEQUENTIAL) {
            set_value(var, v);
        } else {
            push_arg(var);
            push_arg(v);
        }
    }
    for (Node* p = arg_sp; p > gathered; p -= 2) set_value(p[-2], p[-1]);
    arg_sp = gathered;
}

static Node do_form(BindMode mode) {
    if (arg_count < 2) too_few();
    Node bindings = arg_ptr[0];
    Node end = arg_ptr[1];
    if (!is_list(bindings)) bad_type(bindings);
    if (!is_list(end)) bad_type(end);
    arg_ptr += 2;
    arg_count -= 2;
    Node* forms = arg_ptr;
    int n = arg_count;
    return in_block(NIL, [=]() -> Node {
        Node frame = bind_into_new_frame(bindings, mode);
        Node tags = body_tags(forms, n);
        protect(&tags);
        Node test = list_car(end);
        single_value(NIL);
        while (eval(test) == NIL) {
            run_tagbody_tags(forms, n, tags);
            step_variables(bindings, mode);
        }
        single_value(NIL);
        Node v = eval_sequence(list_cdr(end));
        lex_env = cdr(frame);
        unprotect(1);
        return v;
    });
}

Node sf_do() { return do_form(BIND_PARALLEL); }
Node sf_do_star() { return do_form(BIND_SEQUENTIAL); }

// ---- DOLIST, DOTIMES ------------------------------------------------------------------

// The variable of DOLIST or DOTIMES: a special one is bound dynamically and
// assigned with the set value operation; a lexical one is bound in the
// block's frame and assigned through its binding cell.
struct LoopVariable {
    Node symbol;
    Node binding;  // the (symbol . value) cell, or NIL for a special variable
};
static_assert(std::is_trivially_destructible_v<LoopVariable>);

// Binds the variable to NIL in the innermost lexical frame or dynamically.
// May collect.
static LoopVariable bind_loop_variable(Node symbol) {
    if (is_special(symbol)) {
        bind_dynamic(symbol, NIL);
        return {symbol, NIL};
    }
    bind_lexical(symbol, NIL);
    return {symbol, car(car(lex_env))};
}

static void assign_loop_variable(const LoopVariable& var, Node value) {
    if (var.binding != NIL) set_cdr(var.binding, value);
    else set_value(var.symbol, value);
}

// Checks the head list of DOLIST or DOTIMES, (var form [result]), and
// returns the variable. A constant cannot be the variable.
static Node loop_variable(Node spec) {
    if (!is_list(spec)) bad_type(spec);
    if (!is_cons(spec)) too_few();
    Node var = car(spec);
    if (!is_symbol(var) || var == NIL) bad_type(var);
    if (is_constant(var)) no_assign(var);
    return var;
}

// The second element of the head list, the form that gives the list or the
// count ("too few arguments" when it is missing).
static Node loop_source(Node spec) {
    Node rest = cdr(spec);
    if (!is_cons(rest)) too_few();
    return car(rest);
}

// The result form of the head list, evaluated after the variable was
// assigned its final value (the single value NIL when there is none).
static Node loop_result(Node spec) {
    single_value(NIL);
    Node rest = cdr(spec);
    if (!is_cons(cdr(rest))) return NIL;
    return eval(car(cdr(rest)));
}

Node sf_dolist() {
    if (arg_count < 1) too_few();
    Node spec = arg_ptr[0];
    Node symbol = loop_variable(spec);
    Node* forms = ++arg_ptr;
    int n = --arg_count;
    return in_block(NIL, [=]() -> Node {
        Node list = eval(loop_source(spec));
        if (!is_list(list)) bad_type(list);
        Node tags = NIL;
        protect(&list, &tags);
        LoopVariable var = bind_loop_variable(symbol);
        protect(&var.binding);
        tags = body_tags(forms, n);
        for (; is_cons(list); list = cdr(list)) {
            assign_loop_variable(var, car(list));
            run_tagbody_tags(forms, n, tags);
        }
        assign_loop_variable(var, NIL);
        Node v = loop_result(spec);
        unprotect(3);
        return v;
    });
}

Node sf_dotimes() {
    if (arg_count < 1) too_few();
    Node spec = arg_ptr[0];
    Node symbol = loop_variable(spec);
    Node* forms = ++arg_ptr;
    int n = --arg_count;
    return in_block(NIL, [=]() -> Node {
        Node count = eval(loop_source(spec));
        if (!is_fixnum(count)) bad_type(count);
        Node tags = NIL;
        protect(&count, &tags);
        LoopVariable var = bind_loop_variable(symbol);
        protect(&var.binding);
        tags = body_tags(forms, n);
        int32_t limit = fixnum_value(count);
        for (int32_t i = 0; i < limit; ++i) {
            assign_loop_variable(var, make_fixnum(i));
            run_tagbody_tags(forms, n, tags);
        }
        assign_loop_variable(var, count);
        Node v = loop_result(spec);
        unprotect(3);
        return v;
    });
}

// ---- CATCH and THROW -------------------------------------------------------------------

[[gnu::noinline]] static Node catch_body(Node tag, Node* forms, int n) {
    Context cx;
    begin_context(&cx, CTX_THROW, tag);
    Node v;
    if (_setjmp(cx.jump) == 0) v = eval_forms(forms, n);
    else v = jump_value;
    end_context(&cx);
    return v;
}

Node sf_catch() {
    if (arg_count < 1) too_few();
    Node* forms = arg_ptr;
    int n = arg_count;
    Node tag = eval(forms[0]);
    protect(&tag);
    arg_ptr = forms + 1;
    arg_count = n - 1;
    Node v = catch_body(tag, forms + 1, n - 1);
    unprotect(1);
    return v;
}

Node sf_throw() {
    if (arg_count < 1) too_few();
    if (arg_count > 2) too_many();
    Node* forms = arg_ptr;
    int n = arg_count;
    Node tag = eval(forms[0]);
    protect(&tag);
    Node v = NIL;
    if (n == 2) v = eval(forms[1]);
    else single_value(NIL);
    throw_to_tag(tag, v);
}

// ---- UNWIND-PROTECT ---------------------------------------------------------------------

// Evaluates the clean-up forms, keeping the result count and values on the
// argument stack meanwhile.
static void run_cleanup(Node* forms, int n) {
    Node* saved = arg_sp;
    int count = result_count;
    for (int i = 0; i < count; ++i) push_arg(results[i]);
    for (int i = 0; i < n; ++i) eval(forms[i]);
    for (int i = 0; i < count; ++i) results[i] = saved[i];
    result_count = count;
    arg_sp = saved;
}

// An interrupted transfer stopped at this unwind context: run the clean-up
// forms, then continue the transfer (it stops again at any further unwind
// context on its way). A transfer out of a clean-up form replaces it.
[[noreturn]] static void continue_transfer(Node* cleanup, int n) {
    Context* target = jump_target;
    int kind = jump_kind;
    Node value = jump_value;
    protect(&value);
    run_cleanup(cleanup, n);
    jump_to_context(target, kind, value);
}

Node sf_unwind_protect() {
    if (arg_count < 1) too_few();
    Node* forms = arg_ptr;
    int n = arg_count;
    arg_ptr = forms + 1;
    arg_count = n - 1;
    Context cx;
    begin_context(&cx, CTX_UNWIND, NIL);
    if (_setjmp(cx.jump) != 0) {
        end_context(&cx);
        continue_transfer(cx.argp, cx.argc);
    }
    eval(forms[0]);
    end_context(&cx);
    run_cleanup(forms + 1, n - 1);
    return result_count > 0 ? results[0] : NIL;
}

// ---- ERRSET -----------------------------------------------------------------------------

Node sf_errset() {
    if (arg_count < 1) too_few();
    if (arg_count > 2) too_many();
    Node form = arg_ptr[0];
    Node print_flag = arg_count == 2 ? arg_ptr[1] : sym_t;
    Context cx;
    begin_context(&cx, CTX_ERROR, print_flag);
    Node v;
    if (_setjmp(cx.jump) == 0) v = cons(eval(form), NIL);
    else v = NIL;
    end_context(&cx);
    return v;
}

// ---- multiple values --------------------------------------------------------------------

Node sf_multiple_value_call() {
    if (arg_count < 1) too_few();
    Node* forms = arg_ptr;
    int n = arg_count;
    Node function = eval(forms[0]);
    Node* frame = begin_frame(function);
    for (int i = 1; i < n; ++i) {
        eval(forms[i]);
        for (int j = 0; j < result_count; ++j) push_arg(results[j]);
    }
    return apply_frame(finish_frame(frame));
}

Node sf_multiple_value_prog1() {
    Node* forms = arg_ptr;
    int n = arg_count;
    if (n == 0) return single_value(NIL);
    eval(forms[0]);
    Node* saved = arg_sp;
    int count = result_count;
    for (int i = 0; i < count; ++i) push_arg(results[i]);
    for (int i = 1; i < n; ++i) eval(forms[i]);
    for (int i = 0; i < count; ++i) results[i] = saved[i];
    result_count = count;
    arg_sp = saved;
    return count > 0 ? results[0] : NIL;
}

Node sf_nth_value() {
    if (arg_count < 2) too_few();
    if (arg_count > 2) too_many();
    Node index = arg_ptr[0];
    if (!is_fixnum(index)) bad_type(index);
    eval(arg_ptr[1]);
    int32_t i = fixnum_value(index);
    return i >= 0 && i < result_count ? results[i] : NIL;
}

// ---- TRACE and UNTRACE ------------------------------------------------------------------

static bool list_holds(Node list, Node x) {
    for (; is_cons(list); list = cdr(list))
        if (car(list) == x) return true;
    return false;
}

Node sf_trace() {
    Node* names = arg_ptr;
    int n = arg_count;
    for (int i = 0; i < n; ++i) {
        Node name = names[i];
        if (!is_symbol(name)) bad_type(name);
        Node list = special_value(sym_tracelist);
        if (!list_holds(list, name)) set_symbol_value(sym_tracelist, cons(name, list));
    }
    return special_value(sym_tracelist);
}

// Unlinks the first occurrence of name from *TRACELIST*, destructively.
static void untrace_one(Node name) {
    Node list = special_value(sym_tracelist);
    if (!is_cons(list)) return;
    if (car(list) == name) {
        set_symbol_value(sym_tracelist, cdr(list));
        return;
    }
    for (Node prev = list; is_cons(cdr(prev)); prev = cdr(prev)) {
        if (car(cdr(prev)) == name) {
            set_cdr(prev, cdr(cdr(prev)));
            return;
        }
    }
}

Node sf_untrace() {
    Node* names = arg_ptr;
    int n = arg_count;
    if (n == 0) {
        set_symbol_value(sym_tracelist, NIL);
        return NIL;
    }
    for (int i = 0; i < n; ++i) {
        Node name = names[i];
        if (!is_symbol(name)) bad_type(name);
        untrace_one(name);
    }
    return special_value(sym_tracelist);
}
