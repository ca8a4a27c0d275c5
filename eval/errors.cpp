// The error routines, the numbered break loop, the back trace and the
// built-ins ERROR, CERROR, BREAK, CLEAN-UP, TOP-LEVEL, CONTINUE, BAKTRACE.
#include "eval/errors.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/eval.h"
#include "io/format.h"
#include "io/printer.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/fatal.h"
#include "startup/system_symbols.h"
#include "startup/toplevel.h"
#include "symbols/packages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Errors are printed and then lead either to a jump out or to an interactive break loop. The raise
// functions test *BREAKENABLE*: when it is NIL they offer the error to signal_error, print it and
// jump to the previous break level, and otherwise they enter break_loop. That loop reads and
// evaluates forms until a jump to its context or the end of input stops it, with break_level
// counting the nested loops. The built-ins format their text into a ring of C strings and then use
// the same routines.
void print_error(const char* header, const char* continue_msg, const char* msg, Node arg) {
    protect(&arg);
    Node out = error_output();
    protect(&out);
    start_fresh_line(out);
    put_string(out, header);
    put_string(out, ": ");
    put_string(out, msg);
    if (arg == unbound_marker) {
        put_newline(out);
    } else {
        put_string(out, " - ");
        print_object(out, arg, true);
        put_newline(out);
    }
    if (continue_msg) {
        put_string(out, "if continued: ");
        put_string(out, continue_msg);
        put_newline(out);
    }
    unprotect(2);
}

void back_trace(int count) {
    Node out = error_output();
    protect(&out);
    // Walks from the newest frame outward. fp[0] holds the distance to the frame below, fp[1] the
    // function, and the arguments start at fp[3].
    for (Node* fp = arg_fp; fp > arg_stack && fp[0] != NIL; fp -= fixnum_value(fp[0])) {
        // A count of 2 prints two frames and stops at the third, 0 prints none, and a negative
        // count never runs down.
        if (count >= 0) {
            if (count == 0) break;
            --count;
        }
        put_string(out, "Function: ");
        print_object(out, fp[1], true);
        put_newline(out);
        int n = frame_argc(fp);
        if (n != 0) {
            put_string(out, "Arguments:\n");
            for (int i = 0; i < n; ++i) {
                put_string(out, "  ");
                print_object(out, fp[3 + i], true);
                put_newline(out);
            }
        }
    }
    unprotect(1);
}

// Prints the break loop's prompt on *DEBUG-IO*.
static void break_prompt() {
    Node out = debug_io();
    protect(&out);
    Node package = special_value(sym_package_var);
    // The variable may hold any value, so the name is printed only for a live package other than
    // the user package. At level 2 in the user package the prompt is just "2> ".
    if (package != package_user && is_live_package(package)) {
        put_string_node(out, package_name(package));
        put_string(out, " ");
    }
    char text[32];
    snprintf(text, sizeof text, "%d> ", break_level);
    put_string(out, text);
    unprotect(1);
}

// One read-eval-print step of the break loop; false at end of input.
static bool break_step() {
    break_prompt();
    Node form = NIL;
    protect(&form);
    if (!read_expression(debug_io(), &form, false, false)) {
        unprotect(1);
        return false;
    }
    // The form is recorded before it is evaluated, because an error in it may leave this function
    // by a jump.
    record_form(form);
    Node value = eval(form);
    record_value(value);
    print_results(debug_io());
    unprotect(1);
    return true;
}

// The break loop; returns only when a continuable error is continued.
static void break_loop(const char* header, const char* continue_msg, const char* msg, Node arg, bool continuable) {
    print_error(header, continue_msg, msg, arg);
    // The message is already out at this point, so a batch run reports the error before it ends
    // instead of waiting for input.
    if (batch_mode) fatal_error("uncaught error");
    flush_terminal_input();
    if (special_value(sym_tracenable) != NIL) {
        Node limit = special_value(sym_tracelimit);
        // A limit that is not a fixnum becomes -1, which prints all frames.
        back_trace(is_fixnum(limit) ? fixnum_value(limit) : -1);
    }
    ++break_level;
    Context cx;
    begin_context(&cx, CTX_BREAKLEVEL | CTX_CLEANUP | CTX_CONTINUE, sym_t);
    // It is changed after _setjmp, and without volatile C leaves such a local undefined after a
    // jump back.
    volatile bool cleaning_up = false;
    for (;;) {
        // Set again on each pass, so a later jump to this context lands here. The direct call
        // gives 0 and any kind not tested below also goes on to the next prompt.
        int kind = _setjmp(cx.jump);
        if (kind == CTX_CONTINUE) {
            // Loops opened by raise_continuable and enter_break accept CONTINUE; one opened by
            // raise_error refuses it.
            if (continuable) {
                dbg_put("[ continue from break loop ]\n");
                break;
            }
            raise_system_error("this error can't be continued");
        }
        if (kind == CTX_CLEANUP) {
            cleaning_up = true;
            break;
        }
        // End of input is treated like CLEAN-UP, since no further command can arrive.
        if (!break_step()) {
            cleaning_up = true;
            break;
        }
    }
    end_context(&cx);
    --break_level;
    // This context is closed and the level lowered first, so the jump goes to the enclosing level
    // and not back into this loop.
    if (cleaning_up) to_break_level();
}

void raise_error(const char* msg, Node arg) {
    if (special_value(sym_breakenable) == NIL) {
        // When an ERRSET takes the error this call does not come back, so the lines below run only
        // for an uncaught one.
        signal_error(msg, arg);
        print_error("error", nullptr, msg, arg);
        to_break_level();
    }
    break_loop("error", nullptr, msg, arg, false);
    to_break_level();  // not reached: a break loop that cannot be continued never returns
}

void raise_failure(const char* msg) { raise_error(msg, unbound_marker); }

// With *BREAKENABLE* NIL this does not return either. A caller must still be ready to go on after
// the user continues.
void raise_continuable(const char* continue_msg, const char* msg, Node arg) {
    if (special_value(sym_breakenable) == NIL) {
        signal_error(msg, arg);
        print_error("error", nullptr, msg, arg);
        to_break_level();
    }
    break_loop("error", continue_msg, msg, arg, true);
}

void raise_system_error(const char* msg) {
    signal_error(msg, unbound_marker);
    print_error("error", nullptr, msg, unbound_marker);
    to_break_level();
}

void enter_break(const char* msg, Node arg) { break_loop("break", "return from BREAK", msg, arg, true); }

// ---- built-ins ----------------------------------------------------------------

// Formatted messages outlive nested errors in a small ring of buffers.
static char* message_ring[8];
// The slot to be overwritten next; it runs from 0 to 7 and back to 0.
static int message_next = 0;

// The copy is owned by the ring, because an error may jump away before a caller could free it. The
// pointer stays valid until eight more messages have been kept. If strdup fails, the message is
// empty.
static const char* keep_message(Node string) {
    int i = message_next;
    message_next = (message_next + 1) % 8;
    free(message_ring[i]);
    message_ring[i] = strdup(string_text(string));
    return message_ring[i] ? message_ring[i] : "";
}

// Formats a control string with the given arguments into a kept message.
static const char* format_message(Node control, int n, Node* args) {
    Node text = format_to_string(control, n, args);
    return keep_message(text);
}

Node fn_error() {
    Node control = next_string();
    int n = arg_count;
    // The count and pointer are copied out because pop_rest consumes the argument registers.
    Node* args = arg_ptr;
    pop_rest();
    raise_error(format_message(control, n, args), unbound_marker);
}

Node fn_cerror() {
    Node ccontrol = next_string();
    Node econtrol = next_string();
    int n = arg_count;
    Node* args = arg_ptr;
    pop_rest();
    const char* cmsg = format_message(ccontrol, n, args);
    // Both texts use the same arguments. They occupy two ring slots, so formatting the second
    // leaves the first intact.
    const char* emsg = format_message(econtrol, n, args);
    raise_continuable(cmsg, emsg, unbound_marker);
    return NIL;
}

Node fn_break() {
    Node control = next_string();
    int n = arg_count;
    Node* args = arg_ptr;
    pop_rest();
    enter_break(format_message(control, n, args), unbound_marker);
    return NIL;
}

Node fn_clean_up() {
    last_arg();
    clean_up();
}

Node fn_top_level() {
    last_arg();
    to_top_level();
}

Node fn_continue() {
    last_arg();
    continue_break();
}

Node fn_baktrace() {
    // The default of -1 prints every frame, while (BAKTRACE 3) stops after three.
    int count = -1;
    if (more_args()) count = next_fixnum();
    last_arg();
    back_trace(count);
    return NIL;
}
