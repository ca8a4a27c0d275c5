// The evaluator's registers and stacks, dynamic binding, Contexts and the
// non-local transfers, and the native stack guard.
#pragma once

#include "memory/node.h"

#include <csetjmp>
#include <cstdint>
#include <type_traits>

// ---- evaluation stack: addresses of protected node variables -------------
inline constexpr int EVAL_STACK_SIZE = 31187;
extern Node* eval_stack[EVAL_STACK_SIZE];
extern Node** eval_sp;  // grows downward from the top
// The lowest slot protections may use: a small reserve below it lets the
// error routines report an overflow; a transfer restores the limit.
extern Node** eval_stack_limit;
inline constexpr int STACK_RESERVE = 256;

[[noreturn]] void eval_stack_overflow();

// Protects the node variable at p (it must hold a node, NIL at least) until
// the matching unprotect. Raises "evaluation stack overflow" when full.
inline void protect(Node* p) {
    if (eval_sp <= eval_stack_limit) [[unlikely]] eval_stack_overflow();
    *--eval_sp = p;
}
template <class... Rest>
inline void protect(Node* p, Rest... rest) {
    if (eval_sp - eval_stack_limit <= static_cast<long>(sizeof...(rest))) [[unlikely]] eval_stack_overflow();
    *--eval_sp = p;
    ((*--eval_sp = rest), ...);
}
inline void unprotect(int n) { eval_sp += n; }
inline Node** eval_stack_top() { return eval_stack + EVAL_STACK_SIZE; }

// ---- argument stack and call frames ---------------------------------------
extern uint32_t fixnum_table_first;  // memory/alloc.h: the node of -128
// Frame: slot 0 FIXNUM distance to the previous frame (NIL in the base slot),
// slot 1 the function, slot 2 FIXNUM argument count, then the arguments.
inline constexpr int ARG_STACK_SIZE = 41583;
extern Node arg_stack[ARG_STACK_SIZE];
extern Node* arg_sp;   // next free slot
extern Node* arg_fp;   // slot 0 of the current frame
extern Node* arg_stack_limit;  // as eval_stack_limit, at the top

[[noreturn]] void arg_stack_overflow();

inline void push_arg(Node v) {
    if (arg_sp >= arg_stack_limit) [[unlikely]] arg_stack_overflow();
    *arg_sp++ = v;
}
// Starts a frame for `fn`: pushes the distance, the function and a
// placeholder count; returns the new frame's slot 0. May collect.
Node* begin_frame_slow(Node fn);
inline Node* begin_frame(Node fn) {
    long distance = arg_sp - arg_fp;
    if (distance >= 255 || arg_sp + 3 > arg_stack_limit) [[unlikely]] return begin_frame_slow(fn);
    Node* frame = arg_sp;
    frame[0] = Node{fixnum_table_first + static_cast<uint32_t>(distance + 128) * 12};
    frame[1] = fn;
    frame[2] = NIL;
    arg_sp += 3;
    return frame;
}
// Sets the count (slots pushed since begin_frame) and makes the frame current.
// Returns the argument count. May collect (for 255 arguments or more).
int finish_frame_slow(Node* frame, int n);
inline int finish_frame(Node* frame) {
    int n = static_cast<int>(arg_sp - frame - 3);
    if (n >= 255) [[unlikely]] return finish_frame_slow(frame, n);
    frame[2] = Node{fixnum_table_first + static_cast<uint32_t>(n + 128) * 12};
    arg_fp = frame;
    return n;
}
// Pops the current frame.
inline void pop_frame() {
    arg_sp = arg_fp;
    arg_fp -= static_cast<int32_t>(cell(arg_fp[0])->w0);
}
inline Node frame_function(Node* frame) { return frame[1]; }
inline int frame_argc(Node* frame);
inline Node* frame_args(Node* frame) { return frame + 3; }

// ---- evaluator registers --------------------------------------------------
extern Node* arg_ptr;   // next argument of the running built-in
extern int arg_count;   // arguments not yet consumed
extern Node lex_env;    // lexical variable environment: list of frames
extern Node fun_env;    // function environment: list of frames
extern Node dyn_bindings;  // list of (symbol . saved value), newest first

// Multiple values: count 0..128 and the values; element 0 is the primary value.
inline constexpr int MAX_VALUES = 128;
extern int result_count;
extern Node results[MAX_VALUES];
inline Node single_value(Node v) { result_count = 1; results[0] = v; return v; }

// ---- dynamic binding ------------------------------------------------------
// Pushes (symbol . current value) on the dynamic bindings and stores value.
void bind_dynamic(Node symbol, Node value);
// Pops dynamic bindings, restoring each value, until the list is `saved`.
void unbind_to(Node saved);
// Adds (symbol . value) at the front of the innermost lexical frame.
void bind_lexical(Node symbol, Node value);

// ---- Contexts -------------------------------------------------------------
enum ContextKind : int {
    CTX_GO = 1,
    CTX_RETURN = 2,
    CTX_THROW = 4,
    CTX_ERROR = 8,
    CTX_CLEANUP = 16,
    CTX_CONTINUE = 32,
    CTX_TOPLEVEL = 64,
    CTX_BREAKLEVEL = 128,
    CTX_UNWIND = 256,
};

struct Context {
    int kinds;
    Node expr;          // tag, block name, print flag or T
    Node target;        // the block or tag target entry naming this context, or NIL
    jmp_buf jump;
    Context* enclosing;
    Node** esp;
    Node* argp;
    int argc;
    Node* fp;
    Node* sp;
    Node env, fenv, denv;
    int break_level;    // the number of active break loops when it was begun
};
static_assert(std::is_trivially_destructible_v<Context>);

extern Context* context_chain;
extern int break_level;  // active break loops, restored by every transfer
extern Context* jump_target;  // set when a transfer detours through an unwind context
extern int jump_kind;
extern Node jump_value;

// Fills the record from the registers and links it as the innermost context.
void begin_context(Context* cx, int kinds, Node expr);
// Unlinks the context (its enclosing context becomes the innermost).
inline void end_context(Context* cx) { context_chain = cx->enclosing; }

// The unwinding transfer: to `target` with resume value `kind` and `value`,
// stopping first at any unwind context on the way.
[[noreturn]] void jump_to_context(Context* target, int kind, Node value);

// Adds a block target (id . name) to the innermost lexical frame for the
// CTX_RETURN context cx, or a tag target (id tags) for a CTX_GO context.
// May collect.
void add_block_target(Context* cx, Node name);
void add_tag_target(Context* cx, Node tags);

[[noreturn]] void go_to_label(Node label);
[[noreturn]] void return_from_block(Node name, Node value);
[[noreturn]] void throw_to_tag(Node tag, Node value);
// Transfers to the innermost ERRSET (printing the message first when its
// flag is set and msg is not null); returns when there is none.
void signal_error(const char* msg, Node arg);
[[noreturn]] void to_top_level();
[[noreturn]] void to_break_level();
[[noreturn]] void clean_up();
[[noreturn]] void continue_break();

// ---- native stack guard ---------------------------------------------------
// The guard's budget is 1,000,000 bytes as a 32-bit program counts them;
// 64-bit frames are about twice as large, so one unit of the budget stands
// for NATIVE_STACK_SCALE bytes of native stack (more under the address
// sanitizer, whose frames are larger still). The program runs on a thread
// with room for the whole budget several times over.
extern char* native_stack_base;
inline constexpr long NATIVE_STACK_BUDGET = 1000000;
#if defined(__SANITIZE_ADDRESS__)
inline constexpr long NATIVE_STACK_SCALE = 6;
#else
inline constexpr long NATIVE_STACK_SCALE = 2;
#endif
inline long native_stack_left() {
    char* here = static_cast<char*>(__builtin_frame_address(0));
    return NATIVE_STACK_BUDGET - (native_stack_base - here) / NATIVE_STACK_SCALE;
}
extern long stack_mark;      // threshold of the warning (default 2000)
extern bool full_stack_flag; // set once the warning was given
// The address below which the guard acts: derived from the base, the mark and
// the flag by set_native_stack_base, set_stack_mark_value and
// set_full_stack_flag, so that the check is one comparison.
extern char* stack_check_limit;
void set_native_stack_base(char* base);
void set_full_stack_flag(bool on);
[[gnu::cold]] void native_stack_low(long left);
inline void check_native_stack() {
    if (static_cast<char*>(__builtin_frame_address(0)) < stack_check_limit) [[unlikely]]
        native_stack_low(native_stack_left());
}

// Resets the registers and stacks to their initial state (memory
// initialisation and image restore).
void reset_registers();

inline int frame_argc(Node* frame) { return static_cast<int>(static_cast<int32_t>(cell(frame[2])->w0)); }
