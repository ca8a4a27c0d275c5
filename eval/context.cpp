// Registers, stacks, dynamic binding, Contexts, the transfers and their
// searches, and the native stack guard.
#include "eval/context.h"

#include "eval/args.h"
#include "eval/errors.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/fatal.h"
#include "startup/system_symbols.h"

Node* eval_stack[EVAL_STACK_SIZE];
// Starts one past the last slot, because protect decrements before it stores.
Node** eval_sp = eval_stack + EVAL_STACK_SIZE;
Node** eval_stack_limit = eval_stack + STACK_RESERVE;
Node arg_stack[ARG_STACK_SIZE];
Node* arg_stack_limit = arg_stack + ARG_STACK_SIZE - STACK_RESERVE;
Node* arg_sp = arg_stack + 1;
Node* arg_fp = arg_stack;
Node* arg_ptr = arg_stack;
int arg_count = 0;
Node lex_env = NIL;
Node fun_env = NIL;
Node dyn_bindings = NIL;
int result_count = 0;
Node results[MAX_VALUES];

Context* context_chain = nullptr;
int break_level = 0;
Context* jump_target = nullptr;
int jump_kind = 0;
Node jump_value = NIL;

char* native_stack_base = nullptr;
long stack_mark = 2000;
bool full_stack_flag = false;
char* stack_check_limit = nullptr;

static void update_stack_limit() {
    // With the flag clear, the mark at 2000 and a scale of 2, the limit lies (1000000 - 2000) * 2
    // = 1996000 bytes below the base. A larger mark moves the limit nearer to the base, so the
    // guard acts earlier.
    long threshold = full_stack_flag ? 2000 : stack_mark;
    stack_check_limit = native_stack_base - (NATIVE_STACK_BUDGET - threshold) * NATIVE_STACK_SCALE;
}

void set_native_stack_base(char* base) {
    native_stack_base = base;
    update_stack_limit();
}

void set_full_stack_flag(bool on) {
    full_stack_flag = on;
    update_stack_limit();
}

// Set while a stack error is being reported, so that the printing of the
// message does not raise it again; cleared by the next transfer.
static bool reporting_stack_error = false;
static int32_t context_serial = 0;

// An overflow opens the reserve for the error report; an overflow while the
// reserve is open cannot be reported.
void eval_stack_overflow() {
    if (eval_stack_limit == eval_stack) fatal_error("evaluation stack overflow");
    eval_stack_limit = eval_stack;
    raise_system_error("evaluation stack overflow");
}

void arg_stack_overflow() {
    if (arg_stack_limit == arg_stack + ARG_STACK_SIZE) fatal_error("argument stack overflow");
    arg_stack_limit = arg_stack + ARG_STACK_SIZE;
    raise_system_error("argument stack overflow");
}

void reset_registers() {
    eval_sp = eval_stack_top();
    eval_stack_limit = eval_stack + STACK_RESERVE;
    arg_stack_limit = arg_stack + ARG_STACK_SIZE - STACK_RESERVE;
    // Slot 0 serves as the base frame, with NIL where other frames keep their distance. The first
    // real frame starts at slot 1 and so records a distance of 1.
    arg_stack[0] = NIL;
    arg_fp = arg_stack;
    arg_sp = arg_stack + 1;
    arg_ptr = arg_sp;
    arg_count = 0;
    // The dynamic bindings are dropped, not undone: symbols keep their current values. To restore
    // those, unbind_to has to run first.
    lex_env = fun_env = dyn_bindings = NIL;
    context_chain = nullptr;
    jump_target = nullptr;
    jump_value = NIL;
    result_count = 0;
}

// ---- frames -------------------------------------------------------------------

Node* begin_frame_slow(Node fn) {
    // Taken for distances of 255 or more, which begin_frame does not look up in the fixnum table,
    // and when fewer than three slots are left. make_fixnum may collect, hence the protection of
    // fn.
    long distance = arg_sp - arg_fp;
    protect(&fn);
    Node d = make_fixnum(static_cast<int32_t>(distance));
    unprotect(1);
    if (arg_sp + 3 > arg_stack_limit) arg_stack_overflow();
    Node* frame = arg_sp;
    frame[0] = d;
    frame[1] = fn;
    frame[2] = NIL;
    arg_sp += 3;
    return frame;
}

int finish_frame_slow(Node* frame, int n) {
    frame[2] = make_fixnum(n);  // the frame's slots are roots already
    arg_fp = frame;
    return n;
}

// ---- dynamic and lexical binding ----------------------------------------------

void bind_dynamic(Node symbol, Node value) {
    protect(&symbol, &value);
    // The old value is saved and linked before the new one is stored, so the symbol never holds a
    // value that unbind_to could not take back.
    Node entry = cons(symbol, symbol_value(symbol));
    dyn_bindings = cons(entry, dyn_bindings);
    set_symbol_value(symbol, value);
    unprotect(2);
}

void unbind_to(Node saved) {
    // Undoing runs newest first, so nested bindings of one symbol end at the oldest value: with X
    // at 1, bound to 2 and then 3, the entries restore 2 and then 1. If saved is not in the list,
    // the NIL test stops the loop after everything has been undone.
    while (dyn_bindings != saved && dyn_bindings != NIL) {
        Node entry = car(dyn_bindings);
        set_symbol_value(car(entry), cdr(entry));
        dyn_bindings = cdr(dyn_bindings);
    }
}

void bind_lexical(Node symbol, Node value) {
    Node entry = cons(symbol, value);
    // Changes the innermost frame in place, so whoever shares this environment sees the new entry
    // too. lex_env must hold at least one frame. Being first, the entry shadows an older one for
    // the same symbol.
    set_car(lex_env, cons(entry, car(lex_env)));
}

// ---- Contexts -----------------------------------------------------------------

void begin_context(Context* cx, int kinds, Node expr) {
    // The jump buffer is not filled here. The caller must call setjmp on it in a function that
    // stays active as long as the context is linked, and must do so before anything can transfer
    // to it.
    cx->kinds = kinds;
    cx->expr = expr;
    cx->target = NIL;
    cx->enclosing = context_chain;
    cx->esp = eval_sp;
    cx->argp = arg_ptr;
    cx->argc = arg_count;
    cx->fp = arg_fp;
    cx->sp = arg_sp;
    cx->env = lex_env;
    cx->fenv = fun_env;
    cx->denv = dyn_bindings;
    cx->break_level = break_level;
    context_chain = cx;
}

void jump_to_context(Context* target, int kind, Node value) {
    // An unwind context between here and the target becomes the destination instead, and the real
    // target and kind are recorded for resuming later. The target itself is not tested, so it is
    // never treated as a detour.
    Context* dest = target;
    for (Context* c = context_chain; c && c != target; c = c->enclosing) {
        if (c->kinds & CTX_UNWIND) {
            jump_target = target;
            jump_kind = kind;
            dest = c;
            break;
        }
    }
    // The destination stays linked as the innermost context; only end_context removes it.
    context_chain = dest;
    eval_sp = dest->esp;
    lex_env = dest->env;
    fun_env = dest->fenv;
    unbind_to(dest->denv);
    arg_ptr = dest->argp;
    arg_count = dest->argc;
    arg_fp = dest->fp;
    arg_sp = dest->sp;
    break_level = dest->break_level;
    jump_value = value;
    // The stack has been given back by now, so stack errors may be reported again and both
    // reserves are closed for the next overflow.
    reporting_stack_error = false;
    eval_stack_limit = eval_stack + STACK_RESERVE;
    arg_stack_limit = arg_stack + ARG_STACK_SIZE - STACK_RESERVE;
    // longjmp turns a value of 0 into 1, so kind must be nonzero to arrive unchanged.
    _longjmp(dest->jump, kind);
}

// A target entry names its Context by identity: the entry cons itself is
// what the Context records. The FIXNUM in its car is a small serial (a shared
// table node), shown only when an environment is printed.
static Node next_context_serial() {
    // After 254 comes 0 again. Repeated serials do no harm, since find_active compares entry
    // conses and not numbers.
    context_serial = (context_serial + 1) % 255;
    return make_fixnum(context_serial);
}

void add_block_target(Context* cx, Node name) {
    protect(&name);
    Node entry = cons(next_context_serial(), name);
    cx->target = entry;
    set_car(lex_env, cons(entry, car(lex_env)));
    unprotect(1);
}

void add_tag_target(Context* cx, Node tags) {
    protect(&tags);
    // The extra cons makes the entry (serial tags), whereas a block's is (serial . name).
    // go_to_label relies on a cons in the cdr to tell tag entries from block entries.
    Node rest = cons(tags, NIL);
    Node entry = cons(next_context_serial(), rest);
    cx->target = entry;
    set_car(lex_env, cons(entry, car(lex_env)));
    unprotect(1);
}

// The active context of the given kind named by a target entry, or null.
static Context* find_active(Node entry, int kind) {
    // A context that has ended is no longer on the chain, so a closure called after its block has
    // exited gets null. Recursive activations of one block each have their own entry and find
    // their own context.
    for (Context* c = context_chain; c; c = c->enclosing)
        if ((c->kinds & kind) && c->target == entry) return c;
    return nullptr;
}

// Whether a lexical frame is a list of entries (not an object frame).
static bool is_entry_frame(Node frame) { return !(is_cons(frame) && is_object(car(frame))); }

// Searches the lexical frames from the innermost outwards for a tag list holding the label, then
// finds the label's position among the arguments saved in the context. For arguments A, (F), B the
// label B is at index 2, so the context resumes with 3; the added 1 keeps the first position
// distinct from setjmp's initial 0.
void go_to_label(Node label) {
    for (Node env = lex_env; is_cons(env); env = cdr(env)) {
        Node frame = car(env);
        if (!is_entry_frame(frame)) continue;
        for (; is_cons(frame); frame = cdr(frame)) {
            Node entry = car(frame);
            // A FIXNUM in the car marks a target entry; ordinary variable entries have a symbol
            // there.
            if (!is_cons(entry) || !is_fixnum(car(entry)) || !is_cons(cdr(entry))) continue;
            for (Node tags = car(cdr(entry)); is_cons(tags); tags = cdr(tags)) {
                if (car(tags) != label) continue;
                Context* cx = find_active(entry, CTX_GO);
                // The innermost matching tag decides: if its context has ended, an outer tag of
                // the same name is not tried.
                if (!cx) raise_error("no target for GO", label);
                for (int i = 0; i < cx->argc; ++i)
                    if (cx->argp[i] == label) jump_to_context(cx, i + 1, NIL);
                raise_error("no target for GO", label);
            }
        }
    }
    raise_error("no target for GO", label);
}

void return_from_block(Node name, Node value) {
    for (Node env = lex_env; is_cons(env); env = cdr(env)) {
        Node frame = car(env);
        if (!is_entry_frame(frame)) continue;
        for (; is_cons(frame); frame = cdr(frame)) {
            Node entry = car(frame);
            if (!is_cons(entry) || !is_fixnum(car(entry)) || cdr(entry) != name) continue;
            Context* cx = find_active(entry, CTX_RETURN);
            // Leaving the loop here keeps frame a cons, which the test below uses to stop the
            // search. A frame searched to its end leaves a non-cons, and the next outer frame is
            // tried.
            if (!cx) break;
            jump_to_context(cx, CTX_RETURN, value);
        }
        if (is_cons(frame)) break;  // found but no longer active
    }
    raise_error("no target for RETURN", name);
}

// Follows the chain of active contexts, not the lexical environment, and compares tags by node
// identity. Without a match the error is raised before anything has been unwound.
void throw_to_tag(Node tag, Node value) {
    for (Context* c = context_chain; c; c = c->enclosing)
        if ((c->kinds & CTX_THROW) && c->expr == tag) jump_to_context(c, CTX_THROW, value);
    raise_failure("no target for THROW");
}

void signal_error(const char* msg, Node arg) {
    for (Context* c = context_chain; c; c = c->enclosing) {
        if (!(c->kinds & CTX_ERROR)) continue;
        // Printing comes before the transfer because the transfer undoes the dynamic bindings in
        // force where the error arose.
        if (c->expr != NIL && msg) print_error("error", nullptr, msg, arg);
        jump_to_context(c, CTX_ERROR, NIL);
    }
}

[[noreturn]] static void transfer_to_kind(int kind, const char* missing) {
    for (Context* c = context_chain; c; c = c->enclosing)
        if (c->kinds & kind) jump_to_context(c, kind, NIL);
    // With no context at all nothing could receive an error, so the program ends; otherwise the
    // missing target is reported as a system error.
    if (!context_chain) fatal_error(missing);
    raise_system_error(missing);
}

void to_top_level() {
    dbg_put("[ back to top level ]\n");
    transfer_to_kind(CTX_TOPLEVEL, "no top level");
}

void to_break_level() {
    if (batch_mode) fatal_error("uncaught error");
    transfer_to_kind(CTX_BREAKLEVEL, "no previous break level");
}

void clean_up() {
    dbg_put("[ back to previous break level ]\n");
    transfer_to_kind(CTX_CLEANUP, "not in a break loop");
}

void continue_break() { transfer_to_kind(CTX_CONTINUE, "not in a break loop"); }

// ---- the native stack guard ---------------------------------------------------

void native_stack_low(long left) {
    if (reporting_stack_error) return;
    // left is rounded to whole budget units, so an address just below the limit can still give
    // exactly the threshold; that does not count as low yet.
    if (left >= (full_stack_flag ? 2000 : stack_mark)) return;
    // Lowers the threshold to 2000 before reporting, which gives the report room to run. With a
    // mark of 50000, 49990 left raises the continuable error, and continuing allows use down to
    // 2000; 1990 left is a plain overflow error.
    set_full_stack_flag(true);
    reporting_stack_error = true;
    if (left <= 2000) raise_system_error("system stack overflow");
    raise_continuable("use full stack", "system stack is low, bytes left", make_fixnum(static_cast<int32_t>(left)));
    // Reached only when the user continues; a transfer out of the error clears the flag itself.
    reporting_stack_error = false;
}

Node fn_set_stack_mark() {
    int32_t n = next_fixnum();
    last_arg();
    long left = native_stack_left();
    long previous = stack_mark;
    long mark = n;
    if (mark > left - 2000) mark = left;
    // The mark never drops below 2000: an argument of 500 is stored as 2000.
    if (mark <= 2000) mark = 2000;
    stack_mark = mark;
    // The guard compares against the derived address only, so a new mark has no effect until this
    // runs. While full_stack_flag is set, the threshold stays at 2000 whatever the mark is.
    update_stack_limit();
    return make_fixnum(static_cast<int32_t>(previous));
}
