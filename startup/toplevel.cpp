// Start-up: the command line, the banner, memory, the workspace image or a
// fresh system, the transcript, init.lsp, the start-up functions and the file
// arguments; then the read-eval-print loop. Also the fatal-error routine,
// shut-down, and the built-ins TOP-LEVEL-LOOP, RESET-SYSTEM and EXIT.
#include "startup/toplevel.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "eval/hooks.h"
#include "host/console.h"
#include "host/services.h"
#include "io/load.h"
#include "io/printer.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "memory/image.h"
#include "startup/builtins.h"
#include "startup/fatal.h"
#include "startup/system_symbols.h"
#include "symbols/packages.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs the interpreter from the command line to exit. tarvek_main parses the switches, restores an
// image or calls create_system, runs the start-up steps, and then keeps calling the top-level
// loop, which reads, evaluates and prints. Transfers after an error come back through cx.jump,
// which is armed again before each later step so that a failure drops that step alone; a RESTORE
// comes back through restore_buffer. shut_down and fatal_error both flush the console, close the
// transcript and shut the console down before ending the process.
bool batch_mode = false;

static jmp_buf restore_buffer;


static const char* const BANNER = "TARVEK version 3.04 CL\nCopyright (c) the TARVEK developers";
static const char* const HELP =
    "Valid Arguments:\n\t-?\tThis help\n\t-tfname\tOpen transcript (dribble) file fname\n\t-v\tLoad verbosely\n"
    "\t-b\tBatch mode (non-interactive)\n\t-w\tDon't restore from tarvek.wks\n\t-wfname\tRestore from fname\n"
    "\tfname\tLoad file fname\n";

static void close_transcript() {
    // A slot of -1 marks that no transcript is open, so a second call does nothing.
    if (transcript_slot >= 0) host_close(transcript_slot);
    transcript_slot = -1;
}

void fatal_error(const char* message) {
    console_flush();
    close_transcript();
    console_shutdown();  // the terminal is restored before the message
    fflush(stdout);
    fprintf(stderr, "FATAL ERROR: %s\n", message);
    fflush(stderr);
    exit(2);
}

void shut_down() {
    console_flush();
    close_transcript();
    console_shutdown();
    fflush(stdout);
    exit(0);
}

// ---- the history variables and the printing of results ---------------------------

void record_form(Node form) {
    // The oldest entry is overwritten first; in the opposite order one form would spread through
    // all the variables. After A, B and C are read, - holds C, + holds B and ++ holds A.
    set_symbol_value(sym_plus3, symbol_value(sym_plus2));
    set_symbol_value(sym_plus2, symbol_value(sym_plus1));
    set_symbol_value(sym_plus1, symbol_value(sym_minus));
    set_symbol_value(sym_minus, form);
}

void record_value(Node value) {
    set_symbol_value(sym_star3, symbol_value(sym_star2));
    set_symbol_value(sym_star2, symbol_value(sym_star1));
    set_symbol_value(sym_star1, value);
}

void print_results(Node stream) {
    protect(&stream);
    start_fresh_line(stream);
    if (result_count == 1) {
        print_object(stream, results[0], true);
        put_newline(stream);
    } else if (result_count > 1) {
        // The values are copied into a protected list before printing, so the loop does not depend
        // on the shared results array. Consing from the last index down keeps their order: A and B
        // give (A B).
        Node list = NIL;
        protect(&list);
        for (int i = result_count; i-- > 0;) list = cons(results[i], list);
        for (Node l = list; is_cons(l); l = cdr(l)) {
            print_object(stream, car(l), true);
            put_newline(stream);
        }
        unprotect(1);
    }
    unprotect(1);
}

// ---- the read-eval-print loop -----------------------------------------------------

static void read_eval_print() {
    Node form = NIL;
    protect(&form);
    for (;;) {
        Node out = debug_io();
        Node package = special_value(sym_package_var);
        // In USER the prompt is a bare "> "; in another live package its name comes first, as in
        // "TARVEK> ".
        if (package != package_user && is_live_package(package)) put_string_node(out, package_name(package));
        put_string(out, "> ");
        // End of input ends the process with status 0, so this loop is left through shut_down or
        // by a transfer to an outer context, not by returning.
        if (!read_expression(standard_input(), &form, false, false)) shut_down();
        record_form(form);
        Node value = eval(form);
        record_value(value);
        print_results(standard_output());
    }
}

Node fn_top_level_loop() {
    last_arg();
    read_eval_print();
    return NIL;
}

Node fn_reset_system() {
    pop_rest();
    flush_terminal_input();
    return NIL;
}

Node fn_exit() {
    last_arg();
    shut_down();
}

// ---- start-up ---------------------------------------------------------------------

static Node make_command_line(int argc, char** argv) {
    Node list = NIL;
    protect(&list);
    for (int i = argc; i-- > 0;) {
        Node s = make_string(argv[i]);
        list = cons(s, list);
    }
    unprotect(1);
    return list;
}

// The start-up settings (globals: they outlive the transfers of start-up).
static const char* workspace = "tarvek.wks";
static const char* transcript = nullptr;
static bool verbose = false;
static bool fresh = false;

int tarvek_main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* w = argv[i];
        if (w[0] != '-') continue;
        switch (w[1]) {
        case '?': fputs(HELP, stderr); return 1;
        case 't':
        case 'T': transcript = w + 2; break;
        case 'v':
        case 'V': verbose = true; break;
        case 'b':
        case 'B': batch_mode = true; break;
        case 'w':
        // A bare -w leaves an empty name, which makes the system start fresh below; -wmy.wks gives
        // my.wks.
        case 'W': workspace = w + 2; break;
        default:
            fprintf(stderr, "Bad switch: %s\n", w);
            fputs(HELP, stderr);
            return 1;
        }
    }

    host_startup(BANNER);
    memory_init();
    eval_counter = 0;
    break_level = 0;

    // Initialisation: a transfer or a RESTORE here is fatal.
    Context cx;
    begin_context(&cx, CTX_BREAKLEVEL | CTX_TOPLEVEL | CTX_CLEANUP, NIL);
    if (_setjmp(cx.jump) != 0) fatal_error("fatal initialization error");
    restore_point = &restore_buffer;
    // This target stays armed until restore_buffer is set again before the main loop, so a RESTORE
    // from init.lsp, a start-up function or a file argument also ends here.
    if (_setjmp(restore_buffer) != 0) fatal_error("RESTORE not allowed during initialization");
    fresh = workspace[0] == '\0' || !restore_image_at_startup(workspace);
    if (fresh) create_system();
    end_context(&cx);
    begin_context(&cx, CTX_BREAKLEVEL | CTX_TOPLEVEL | CTX_CLEANUP, sym_t);

    if (transcript) {
        transcript_slot = host_open(transcript, "w");
        if (transcript_slot < 0) {
            char text[512];
            snprintf(text, sizeof text, "error: can't open transcript file: \"%s\"", transcript);
            std_put(text);
        }
    }
    if (_setjmp(cx.jump) == 0) {
        Node line = make_command_line(argc, argv);
        set_symbol_value(sym_command_line, line);
        set_symbol_flags(sym_command_line, symbol_flags(sym_command_line) | SYM_SPECIAL);
    }
    if (fresh && _setjmp(cx.jump) == 0) load_file("init.lsp", true, false);
    if (_setjmp(cx.jump) == 0) {
        for (Node l = special_value(sym_startup_functions); is_cons(l); l = cdr(l)) {
            // The call may collect, so the rest of the list is protected while it runs. An error
            // that transfers to cx.jump skips the functions still to come.
            protect(&l);
            call0(car(l));
            unprotect(1);
        }
    }
    if (special_value(sym_load_file_arguments) != NIL && _setjmp(cx.jump) == 0) {
        for (int i = 1; i < argc; ++i) {
            if (argv[i][0] == '-') continue;
            if (!load_file(argv[i], true, verbose)) raise_error("can't load file", make_string(argv[i]));
        }
    }

    // From here on a RESTORE is allowed: it lands here, begins the top-level context again and
    // goes on into the main loop.
    if (_setjmp(restore_buffer) != 0) begin_context(&cx, CTX_BREAKLEVEL | CTX_TOPLEVEL | CTX_CLEANUP, sym_t);

    for (;;) {
        // A nonzero result means a transfer came back here: the hooks are cleared so that they do
        // not act on the next evaluation, and the depths and pending input start over.
        if (_setjmp(cx.jump) != 0) {
            set_symbol_value(sym_evalhook, NIL);
            set_symbol_value(sym_applyhook, NIL);
            trace_depth = 0;
            break_level = 0;
            flush_terminal_input();
        }
        set_full_stack_flag(false);
        // Read on every turn, so a new value of the variable takes effect once the running loop is
        // left.
        Node loop = symbol_value(sym_top_level_loop);
        if (loop == unbound_marker) read_eval_print();
        else call0(loop);
    }
}
