// LOAD of source files and DRIBBLE transcripts.
#include "io/load.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/eval.h"
#include "host/services.h"
#include "io/printer.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

#include <cstdio>
#include <cstring>

// Reads and evaluates every expression of an open stream.
static void load_loop(Node stream, bool print) {
    Node form = NIL;
    protect(&stream, &form);
    while (read_expression(stream, &form, false, false)) {
        Node v = eval(form);
        if (print) std_print(v);
    }
    unprotect(2);
}

bool load_file(const char* given, bool verbose, bool print) {
    char name[FILE_NAME_MAX + 8];
    snprintf(name, sizeof name, "%s%s", given, needs_extension(given) ? ".lsp" : "");
    // A form in the file may change the current package, so the value on entry is kept and put
    // back however the load ends.
    Node saved_package = special_value(sym_package_var);
    Node stream = NIL;
    protect(&saved_package, &stream);
    // Made with index -1 before the file is opened, so an error while allocating the node cannot
    // leave a host slot open with nothing to close it.
    stream = make_file_stream(-1, SF_INPUT);
    int slot = host_open_search(name, false);
    if (slot < 0) {
        unprotect(2);
        return false;
    }
    set_stream_index(stream, slot);
    if (verbose) {
        char text[FILE_NAME_MAX + 32];
        snprintf(text, sizeof text, "; loading \"%s\"\n", name);
        dbg_put(text);
    }
    Context cx;
    // Errors and transfers that pass through this load land at the _setjmp below with a nonzero
    // kind, so the same cleanup serves them and a normal end of file.
    begin_context(&cx, CTX_ERROR | CTX_UNWIND, sym_t);
    int kind = _setjmp(cx.jump);
    if (kind == 0) load_loop(stream, print);
    end_context(&cx);
    // An interrupted transfer is held in the jump registers: keep it while
    // the file is closed.
    Context* target = jump_target;
    int target_kind = jump_kind;
    Node value = jump_value;
    set_symbol_value(sym_package_var, saved_package);
    host_close(stream_index(stream));
    set_stream_index(stream, -1);
    unprotect(2);
    // An error ends here and becomes a false result. Other transfers resume toward their own
    // target, but only after the package is restored and the slot closed.
    if (kind != 0 && kind != CTX_ERROR) jump_to_context(target, target_kind, value);
    return kind == 0;
}

Node fn_load() {
    Node name = get_file_name();
    Node verbose = sym_t, print = NIL;
    get_key_arg(kw_verbose, &verbose);
    get_key_arg(kw_print, &print);
    last_key();
    char text[FILE_NAME_MAX + 1];
    snprintf(text, sizeof text, "%s", string_text(name));
    Node saved_env = lex_env, saved_fenv = fun_env;
    protect(&saved_env, &saved_fenv);
    // Loaded forms are evaluated at top level, without sight of the lexical variables and
    // functions of the code that called LOAD.
    lex_env = fun_env = NIL;
    bool ok = load_file(text, verbose != NIL, print != NIL);
    lex_env = saved_env;
    fun_env = saved_fenv;
    unprotect(2);
    return ok ? sym_t : NIL;
}

Node fn_dribble() {
    Node name = more_args() ? get_file_name() : NIL;
    last_arg();
    // The old transcript is closed before the new one is opened, so at most one slot is held.
    // Without a name the call just stops the transcript and returns NIL.
    if (transcript_slot >= 0) host_close(transcript_slot);
    transcript_slot = -1;
    if (name != NIL) {
        char text[FILE_NAME_MAX + 1];
        snprintf(text, sizeof text, "%s", string_text(name));
        transcript_slot = host_open(text, "w");
    }
    return transcript_slot >= 0 ? sym_t : NIL;
}
