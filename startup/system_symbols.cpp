// The system symbols: their global pointers, init_system_symbols,
// define_builtins and create_system.
#include "startup/system_symbols.h"

#include "eval/context.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "numbers/numbers.h"
#include "startup/function_table.h"
#include "symbols/packages.h"
#include "symbols/symbols.h"
#include "types/objects.h"

#include <cstring>
#include <initializer_list>

// Sets up the global Node pointers through which native code reaches Lisp symbols, and builds a
// new system around them. One .def list is expanded into the variable definitions and again into a
// table of addresses and names, so the two stay in step. create_system makes the packages and
// *PACKAGE* first, then calls init_system_symbols to fill the pointers, and after that installs
// the variable values, built-ins and aliases, which rely on those pointers.
#define SYSTEM_SYMBOL(var, name) Node var = NIL;
#include "startup/system_symbols.def"
#undef SYSTEM_SYMBOL

Node sym_package_var = NIL;
Node sym_big0 = NIL;
Node sym_big_minus1 = NIL;
Node unbound_marker = NIL;
Node eql_builtin = NIL;
Node package_system = NIL;
Node package_keyword = NIL;
Node package_user = NIL;

namespace {

// Must equal the position of EQL's entry in function_table: init_system_symbols compares handlers
// through it and makes a fresh EQL SUBR from it.
constexpr uint32_t EQL_INDEX = 116;

struct SymbolEntry {
    Node* var;
    const char* name;
};

const SymbolEntry system_symbol_table[] = {
#define SYSTEM_SYMBOL(var, name) {&var, name},
#include "startup/system_symbols.def"
#undef SYSTEM_SYMBOL
};

// Globals that are not in the .def list. A new global Node has to be added here or to that list,
// or for_each_system_symbol will not pass its address to the collector.
Node* const other_roots[] = {&sym_package_var, &sym_big0,        &sym_big_minus1, &unbound_marker,
                             &eql_builtin,     &package_system, &package_keyword, &package_user};

Node find_standard_package(const char* name) {
    Node p = find_package_by_name(name, static_cast<uint32_t>(strlen(name)));
    return p;
}

void flag_special(Node sym) { set_symbol_flags(sym, symbol_flags(sym) | SYM_SPECIAL); }

void set_special(Node sym, Node value) {
    set_symbol_value(sym, value);
    flag_special(sym);
}

}  // namespace

void for_each_system_symbol(void (*f)(Node*)) {
    for (const SymbolEntry& e : system_symbol_table) f(e.var);
    for (Node* r : other_roots) f(r);
}

void init_system_symbols() {
    // These names must belong to packages already on package_list; create_system makes them before
    // the call, and fn_rename_package refuses to change them.
    package_system = find_standard_package("TARVEK");
    package_keyword = find_standard_package("KEYWORD");
    package_user = find_standard_package("USER");
    Node found = NIL;
    if (lookup_symbol("*PACKAGE*", 9, package_system, &found) != NOT_FOUND) sym_package_var = found;
    // *PACKAGE* points to the system package while the table is entered. Its earlier value is
    // protected across the allocations so that it can be put back afterwards.
    Node saved_package = symbol_value(sym_package_var);
    protect(&saved_package);
    set_symbol_value(sym_package_var, package_system);

    // Made once: a marker that already exists is kept, since other code compares against it by
    // identity.
    if (unbound_marker == NIL) {
        Node u = new_symbol("U");
        set_symbol_value(u, u);
        unbound_marker = u;
    }
    set_symbol_package(NIL, package_system);
    make_external(NIL, package_system);

    for (const SymbolEntry& e : system_symbol_table) *e.var = enter_system_symbol(e.name);

    make_constant(sym_t, sym_t);
    make_constant(sym_internal_time_units, make_fixnum(1000));
    make_constant(sym_pi, make_flonum(3.141592653589793));

    // The standard streams: one console stream in all six variables.
    Node console = make_file_stream(2, SF_INPUT | SF_OUTPUT);
    set_console_stream(console);
    for (Node s : {sym_error_output, sym_terminal_io, sym_standard_input, sym_standard_output, sym_debug_io,
                   sym_trace_output})
        set_special(s, console);

    // The slot list of random states.
    Node slot = cons(sym_data, NIL);
    slot = cons(slot, NIL);
    put_property(sym_random_state, slot, sym_struct_slots);

    set_symbol_value(sym_package_var, saved_package);
    unprotect(1);

    sym_big0 = enter_system_symbol("*big0*");
    sym_big_minus1 = enter_system_symbol("*big-1*");
    init_bignum_constants();

    // The default test is recognised by identity: after a restore, the SUBR of
    // EQL (or a fresh one, when the user redefined EQL).
    Node f = symbol_function(sym_eql);
    // An EQL function that leads to the same handler is adopted as it is, so comparison by pointer
    // works for it. A user definition gets a separate SUBR, and an unbound cell leaves eql_builtin
    // alone; create_system sets it once define_builtins has run.
    if (node_type(f) == SUBR && function_table[subr_index(f)].handler == function_table[EQL_INDEX].handler)
        eql_builtin = f;
    else if (f != unbound_marker)
        eql_builtin = make_subr(SUBR, EQL_INDEX);
}

static void define_builtins() {
    // The table ends at the first entry without a handler. An entry without a name gets no symbol
    // but still takes up an index, so the number passed to make_subr is the true table position.
    for (int i = 0; function_table[i].handler; ++i) {
        const FunctionEntry& e = function_table[i];
        if (!e.name) continue;
        Node sym = enter_system_symbol(e.name);
        protect(&sym);
        Node subr = make_subr(static_cast<uint8_t>(e.kind & 0x1F), static_cast<uint32_t>(i));
        set_subr_values_byte(subr, (e.kind & MV) != 0);
        set_symbol_function(sym, subr);
        unprotect(1);
    }
}

// Copies the function the original has at this moment, so define_builtins must have run first, and
// a later redefinition of the original does not change the alias.
static void alias(const char* name, Node original) {
    Node sym = enter_system_symbol(name);
    set_symbol_function(sym, symbol_function(original));
}

void create_system() {
    // The packages: TARVEK, KEYWORD, USER (which uses TARVEK), and *PACKAGE*.
    Node p = create_package("TARVEK");
    add_nickname(p, "LISP");
    add_nickname(p, "COMMON-LISP");
    add_nickname(p, "CL");
    package_system = p;
    package_keyword = create_package("KEYWORD");
    p = create_package("USER");
    add_nickname(p, "COMMON-LISP-USER");
    add_nickname(p, "CL-USER");
    package_user = p;
    use_package_plain(package_system, package_user);
    Node pkg = new_symbol("*PACKAGE*");
    sym_package_var = pkg;
    set_symbol_flags(pkg, SYM_SPECIAL);
    set_symbol_value(pkg, package_system);
    set_symbol_package(pkg, package_system);
    make_external(pkg, package_system);

    init_system_symbols();

    create_readtable();
    create_classes();

    // The marker, *PACKAGE* and NIL already existed when unbound_marker was assigned, so their
    // function cells are set to it explicitly.
    set_symbol_function(unbound_marker, unbound_marker);
    set_symbol_function(sym_package_var, unbound_marker);
    set_symbol_function(NIL, unbound_marker);

    for (Node s : {sym_preserve_whitespace, sym_evalhook, sym_applyhook, sym_tracelist, sym_tracenable,
                   sym_tracelimit, sym_breakenable, sym_gc_flag, sym_gc_hook, sym_read_base, sym_print_base,
                   sym_float_format, sym_print_level, sym_print_length, sym_read_suppress, sym_displace_macros,
                   sym_startup_functions})
        set_special(s, NIL);
    set_special(sym_random_state_var, new_random_state());
    set_special(sym_print_case, kw_upcase);
    set_special(sym_readtable_case, kw_upcase);
    set_special(sym_load_file_arguments, sym_t);

    define_builtins();
    eql_builtin = symbol_function(sym_eql);
    alias("NOT", enter_system_symbol("NULL"));
    alias("FIRST", sym_car);
    alias("SECOND", enter_system_symbol("CADR"));
    alias("THIRD", enter_system_symbol("CADDR"));
    alias("FOURTH", enter_system_symbol("CADDDR"));
    alias("REST", sym_cdr);
    set_special(sym_top_level_loop, symbol_function(enter_system_symbol("TOP-LEVEL-LOOP")));

    set_symbol_value(sym_package_var, package_user);
}
