// Packages: the package list, lookup and interning, conflict checks, and the
// package built-ins.
#include "symbols/packages.h"

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "io/format.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"
#include "symbols/symbols.h"

#include <cstring>
#include <initializer_list>

// Keeps the packages and decides which symbol a name means in them. A package holds an internal
// and an external hash table, a list of names, the packages it uses, the packages that use it, and
// its shadowing symbols; lookups go through the two tables and then the external tables of the
// used packages. Operations that could make a name ambiguous report the conflicts first and raise
// an error before they change a table. Deleting a package empties its name list, which is how a
// reference still held elsewhere is recognised as dead. New packages go to the front of this list.
Node package_list = NIL;

// ---- basics -------------------------------------------------------------------

bool is_live_package(Node p) { return is_package(p) && element(p, PK_NAMES) != NIL; }

// The first element of the name list is the primary name and the rest are nicknames. A deleted
// package has an empty list and gives NIL.
Node package_name(Node p) {
    Node names = element(p, PK_NAMES);
    return names == NIL ? NIL : car(names);
}

// The lengths are compared first, so memcmp stays inside both texts. The match is exact, including
// case.
static bool name_is(Node string, const char* name, uint32_t length) {
    return string_length(string) == length && memcmp(string_text(string), name, length) == 0;
}

// Primary names and nicknames count alike, and the first match from the front of package_list
// wins. Uniqueness is not enforced here but by the checks in fn_make_package, check_nicknames and
// fn_rename_package.
Node find_package_by_name(const char* name, uint32_t length) {
    for (Node l = package_list; is_cons(l); l = cdr(l)) {
        Node p = car(l);
        for (Node n = element(p, PK_NAMES); is_cons(n); n = cdr(n))
            if (name_is(car(n), name, length)) return p;
    }
    return NIL;
}

// The text of a string designator (STRING or SYMBOL), or false.
static bool designator_text(Node x, const char** text, uint32_t* length) {
    // The text pointer leads into the node itself, not to a copy, so callers that allocate in
    // between call this again to get a current pointer.
    if (is_string(x)) {
        *text = string_text(x);
        *length = string_length(x);
        return true;
    }
    if (is_symbol(x)) {
        *text = symbol_name(x);
        *length = string_length(symbol_pname(x));
        return true;
    }
    return false;
}

// Accepts a name or a package object. A name that is not found leaves p as NIL, which then fails
// the package test; an object passes straight through to the test for deletion.
Node resolve_package(Node x) {
    Node p = x;
    const char* text;
    uint32_t length;
    if (designator_text(x, &text, &length)) p = find_package_by_name(text, length);
    if (!is_package(p)) raise_error("package not found", x);
    // Reached with a package object that was kept after fn_delete_package emptied its names.
    if (element(p, PK_NAMES) == NIL) raise_failure("deleted package");
    return p;
}

// NIL is a symbol too: a lookup result is paired with a found flag.
static bool find_in(Node table, const char* name, uint32_t length, Node* found) {
    // Symbols are filed by the hash of their name, so one bucket is enough to search. table_push
    // and table_remove must use the same hash and bucket count, or symbols would be filed where
    // this does not look.
    Node bucket = element(table, symbol_hash(name, length, PACKAGE_BUCKETS));
    for (; is_cons(bucket); bucket = cdr(bucket))
        if (name_is(symbol_pname(car(bucket)), name, length)) {
            *found = car(bucket);
            return true;
        }
    return false;
}

// The package's own symbols come before inherited ones, which is what lets a present symbol shadow
// one from a used package. Inheritance goes one step: if A uses B and B uses C, a symbol of C is
// not seen from A unless B exports it too. On NOT_FOUND the output is left as it was.
LookupStatus lookup_symbol(const char* name, uint32_t length, Node package, Node* found) {
    if (!is_live_package(package)) return NOT_FOUND;
    if (find_in(element(package, PK_INTERNAL), name, length, found)) return INTERNAL;
    if (find_in(element(package, PK_EXTERNAL), name, length, found)) return EXTERNAL;
    for (Node u = element(package, PK_USES); is_cons(u); u = cdr(u))
        if (find_in(element(car(u), PK_EXTERNAL), name, length, found)) return INHERITED;
    return NOT_FOUND;
}

// The first argument must already be known to be a string or symbol, since the result of
// designator_text is not tested here.
static LookupStatus lookup_node(Node symbol_or_string, Node package, Node* found) {
    const char* text;
    uint32_t length;
    designator_text(symbol_or_string, &text, &length);
    return lookup_symbol(text, length, package, found);
}

Node status_keyword(LookupStatus s) {
    switch (s) {
    case INTERNAL: return kw_internal;
    case EXTERNAL: return kw_external;
    case INHERITED: return kw_inherited;
    case NOT_FOUND: return NIL;
    }
    return NIL;
}

// Adds without looking for an existing entry, so the caller has to make sure the symbol is not in
// this table yet.
static void table_push(Node package, PackageElement which, Node symbol) {
    protect(&package, &symbol);
    Node table = element(package, which);
    uint32_t b = symbol_hash(symbol_name(symbol), string_length(symbol_pname(symbol)), PACKAGE_BUCKETS);
    Node cell_ = cons(symbol, element(table, b));
    // The table is fetched again through the protected package, because cons may have collected
    // since the first fetch.
    set_element(element(package, which), b, cell_);
    unprotect(2);
}

// Removes the symbol from one table; whether it was there.
static bool table_remove(Node package, PackageElement which, Node symbol) {
    Node table = element(package, which);
    uint32_t b = symbol_hash(symbol_name(symbol), string_length(symbol_pname(symbol)), PACKAGE_BUCKETS);
    Node prev = NIL;
    for (Node l = element(table, b); is_cons(l); prev = l, l = cdr(l)) {
        if (car(l) != symbol) continue;
        // The first cell of a bucket has no predecessor, so the table element itself is changed;
        // further in, the previous cell is relinked.
        if (prev == NIL) set_element(table, b, cdr(l));
        else set_cdr(prev, cdr(l));
        return true;
    }
    return false;
}

static bool list_has(Node list, Node x) {
    for (; is_cons(list); list = cdr(list))
        if (car(list) == x) return true;
    return false;
}

// Changes the list in place and drops the first match. The caller must store the result: removing
// A from (A B C) returns (B C), a new head, while removing B returns the old head, now (A C).
static Node list_remove(Node list, Node x) {
    Node prev = NIL;
    for (Node l = list; is_cons(l); prev = l, l = cdr(l)) {
        if (car(l) != x) continue;
        if (prev == NIL) return cdr(l);
        set_cdr(prev, cdr(l));
        return list;
    }
    return list;
}

// Gives the package built-ins a list of their own to return, so a program that alters the result
// does not alter the package. Appending at the tail keeps the order.
static Node copy_list_of(Node list) {
    Node head = NIL, tail = NIL;
    protect(&list, &head, &tail);
    for (; is_cons(list); list = cdr(list)) {
        Node c = cons(car(list), NIL);
        if (tail == NIL) head = c;
        else set_cdr(tail, c);
        tail = c;
    }
    unprotect(3);
    return head;
}

// The symbol of that name on a package's shadowing list, or NIL.
static bool shadowing_has_name(Node package, Node symbol) {
    // Compares names, not symbols: a shadowing symbol of the same name settles a conflict in
    // favour of the package's own symbol, so the conflict checks pass over it.
    Node name = symbol_pname(symbol);
    for (Node l = element(package, PK_SHADOWING); is_cons(l); l = cdr(l))
        if (string_equal_bytes(symbol_pname(car(l)), name)) return true;
    return false;
}

// Prints the report and returns; raising the error is left to the caller, so several conflicts can
// be listed before one error. Unneeded trailing arguments are passed as NIL.
static void report_conflict(const char* control, Node a, Node b, Node c, Node d) {
    Node args[4] = {a, b, c, d};
    protect(&args[0], &args[1], &args[2], &args[3]);
    format_text(debug_io(), control, 4, args);
    unprotect(4);
}

// Exporting makes the symbol visible in the packages that use this one. If Q uses P and has its
// own FOO, exporting P's FOO is a conflict unless FOO is on Q's shadowing list. The search goes on
// after a hit so that all conflicts are reported, and the symbol need not be in the package yet.
static bool check_export_conflicts(Node symbol, Node package) {
    bool any = false;
    protect(&symbol, &package);
    for (Node u = element(package, PK_USED_BY); is_cons(u); u = cdr(u)) {
        Node found = NIL;
        if (lookup_node(symbol, car(u), &found) != NOT_FOUND && found != symbol &&
            !shadowing_has_name(car(u), symbol)) {
            report_conflict("~&Name conflict with ~s in ~s~%  when exporting ~s from ~s", found, car(u), symbol,
                            package);
            any = true;
        }
    }
    unprotect(2);
    return any;
}

// Tests each external symbol of the used package against what its name already means in the using
// one. The same symbol reached by another way is no conflict, since identity is compared.
static void check_use_conflicts(Node used, Node package) {
    protect(&used, &package);
    for (;;) {
        bool any = false;
        Node table = element(used, PK_EXTERNAL);
        for (uint32_t b = 0; b < PACKAGE_BUCKETS; ++b) {
            for (Node l = element(table, b); is_cons(l); l = cdr(l)) {
                Node s = car(l), found = NIL;
                if (lookup_node(s, package, &found) != NOT_FOUND && found != s && !shadowing_has_name(package, s)) {
                    report_conflict("~&Name conflict of ~s and ~s~%  when using ~s in ~s", s, found, used, package);
                    any = true;
                    table = element(used, PK_EXTERNAL);
                }
            }
        }
        if (!any) break;
        // Continuing from the error starts the whole scan again, so the function returns only
        // after a pass without conflicts.
        raise_continuable("recheck for conflicts", "name conflicts", unbound_marker);
    }
    unprotect(2);
}

// ---- creation -----------------------------------------------------------------

Node new_symbol_in_package(const char* name, uint32_t length, Node package, bool external) {
    // The caller must have found that the name is not present in the package, since no lookup is
    // made here. intern_symbol is the entry that looks first.
    Node sym = NIL;
    protect(&package, &sym);
    sym = new_symbol_named(make_string(name, length));
    // Keywords are external from the start and become constants whose value is themselves,
    // whatever the external argument says.
    bool ext = external || package == package_keyword;
    // The check comes before the symbol enters a table, so leaving through the error adds nothing
    // to the package.
    if (ext)
        while (check_export_conflicts(sym, package))
            raise_continuable("recheck for conflicts", "name conflict", unbound_marker);
    table_push(package, ext ? PK_EXTERNAL : PK_INTERNAL, sym);
    set_symbol_package(sym, package);
    if (package == package_keyword) make_constant(sym, sym);
    unprotect(2);
    return sym;
}

Node intern_symbol(const char* name, uint32_t length, Node package) {
    if (!is_live_package(package)) return NIL;
    Node found = NIL;
    // The status decides, not the symbol, because found may rightly be the symbol NIL. An
    // inherited symbol is returned as it is, and no second one is made.
    if (lookup_symbol(name, length, package, &found) != NOT_FOUND) return found;
    return new_symbol_in_package(name, length, package, false);
}

// Does not test whether the name is taken; create_system calls it with fixed names, while
// fn_make_package makes its own checks.
Node create_package(const char* name) {
    Node p = NIL;
    protect(&p);
    p = new_package();
    Node n = make_string(name);
    set_element(p, PK_NAMES, cons(n, NIL));
    package_list = cons(p, package_list);
    unprotect(1);
    return p;
}

static void insert_nickname(Node package, Node nickname) {
    protect(&package);
    // Goes in right behind the primary name, so the name list must not be empty. Adding LISP and
    // then CL to (TARVEK) gives (TARVEK CL LISP).
    Node names = element(package, PK_NAMES);
    set_cdr(names, cons(nickname, cdr(names)));
    unprotect(1);
}

void add_nickname(Node package, const char* nickname) {
    protect(&package);
    Node s = make_string(nickname);
    insert_nickname(package, s);
    unprotect(1);
}

// Records the link on both sides: lookups follow the uses list, while export checks and deletion
// follow the used-by list, so the two must agree. Repeating the call adds nothing, and conflicts
// are not checked here.
void use_package_plain(Node used, Node package) {
    protect(&used, &package);
    if (!list_has(element(package, PK_USES), used)) {
        Node l = cons(used, element(package, PK_USES));
        set_element(package, PK_USES, l);
    }
    if (!list_has(element(used, PK_USED_BY), package)) {
        Node l = cons(package, element(used, PK_USED_BY));
        set_element(used, PK_USED_BY, l);
    }
    unprotect(2);
}

// Can be repeated without harm, as init_system_symbols needs: a symbol that is already external is
// left alone and an internal one is moved. Unlike EXPORT, it makes no conflict check.
void make_external(Node symbol, Node package) {
    Node found = NIL;
    LookupStatus s = lookup_node(symbol, package, &found);
    if (s == EXTERNAL && found == symbol) return;
    if (s == INTERNAL && found == symbol) table_remove(package, PK_INTERNAL, symbol);
    table_push(package, PK_EXTERNAL, symbol);
}

// ---- the shared procedure of EXPORT ... UNUSE-PACKAGE ---------------------------

enum PackageOp { OP_EXPORT, OP_UNEXPORT, OP_IMPORT, OP_SHADOW, OP_SHADOWING_IMPORT, OP_USE, OP_UNUSE };

static Node fetch_package_arg() {
    Node p = more_args() ? next_arg() : special_value(sym_package_var);
    Node r = resolve_package(p);
    if (!is_live_package(r)) raise_error("bad package", p);
    return r;
}

// Works in stages: fetch the arguments, validate every item, settle import or export conflicts for
// the whole list, then apply the items one by one.
static Node package_operation(PackageOp op) {
    Node items = next_arg();
    Node package = fetch_package_arg();
    last_arg();
    protect(&items, &package);
    // A single item becomes a list of one. NIL is not a cons either, so it becomes (NIL) and means
    // the symbol NIL, not an empty list.
    if (!is_cons(items)) items = cons(items, NIL);
    // Validate every element.
    for (Node l = items; is_cons(l); l = cdr(l)) {
        Node x = car(l);
        if (op == OP_USE || op == OP_UNUSE) {
            Node p = resolve_package(x);
            if (op == OP_USE && p == package_keyword) raise_failure("can't explicitly use KEYWORD package");
            // The package replaces its designator in the list, so the loop that applies the
            // operation can treat x as a package.
            set_car(l, p);
        } else if (!is_symbol(x) && !(op == OP_SHADOW && is_string(x))) {
            bad_type(x);
        }
    }
    // With KEYWORD as the target, operations other than UNEXPORT succeed without changing
    // anything.
    if (package == package_keyword) {
        if (op == OP_UNEXPORT) raise_failure("can't unexport in KEYWORD package");
        unprotect(2);
        return sym_t;
    }
    if (op == OP_IMPORT) {
        // All items are tested before one is imported, and the test repeats until a pass finds no
        // other symbol under the same name.
        for (;;) {
            bool any = false;
            for (Node l = items; is_cons(l); l = cdr(l)) {
                Node found = NIL;
                if (lookup_node(car(l), package, &found) != NOT_FOUND && found != car(l)) {
                    report_conflict("~&Name conflict importing ~s into ~s", car(l), package, NIL, NIL);
                    any = true;
                }
            }
            if (!any) break;
            raise_continuable("try importing again", "name conflict", unbound_marker);
        }
    } else if (op == OP_EXPORT) {
        for (;;) {
            bool any = false;
            for (Node l = items; is_cons(l); l = cdr(l))
                if (check_export_conflicts(car(l), package)) any = true;
            if (!any) break;
            raise_continuable("recheck for conflicts", "name conflict", unbound_marker);
        }
    }
    for (Node l = items; is_cons(l); l = cdr(l)) {
        Node x = car(l), found = NIL;
        // Looked up afresh for each item, since an earlier item may have changed the package.
        // Items of USE and UNUSE are packages and have no symbol to look up.
        LookupStatus s = (op == OP_USE || op == OP_UNUSE) ? NOT_FOUND : lookup_node(x, package, &found);
        switch (op) {
        case OP_EXPORT:
            // Another symbol of the same name does not count: x itself must be accessible here.
            if (s == NOT_FOUND || found != x) raise_error("symbol not accessible", x);
            if (s == INTERNAL) {
                table_remove(package, PK_INTERNAL, x);
                table_push(package, PK_EXTERNAL, x);
            } else if (s == INHERITED) {
                // An inherited symbol gets an entry in this package's external table too; its home
                // package stays the same.
                table_push(package, PK_EXTERNAL, x);
            }
            break;
        case OP_UNEXPORT:
            if (s == EXTERNAL && found == x) {
                table_remove(package, PK_EXTERNAL, x);
                table_push(package, PK_INTERNAL, x);
            }
            break;
        case OP_IMPORT:
            // An inherited symbol is entered as well, which makes it present here and keeps it
            // accessible after the package it came from is no longer used.
            if (s == NOT_FOUND || s == INHERITED) table_push(package, PK_INTERNAL, x);
            break;
        case OP_SHADOW: {
            Node sym = found;
            // An inherited symbol is not enough for shadowing: the package needs one of its own,
            // so a new symbol is made.
            if (s != INTERNAL && s != EXTERNAL) {
                const char* text;
                uint32_t length;
                designator_text(x, &text, &length);
                char name[128];
                uint32_t n = length < sizeof name - 1 ? length : sizeof name - 1;
                memcpy(name, text, n);
                sym = new_symbol_in_package(name, n, package, false);
            }
            if (!list_has(element(package, PK_SHADOWING), sym)) {
                Node c = cons(sym, element(package, PK_SHADOWING));
                set_element(package, PK_SHADOWING, c);
            }
            break;
        }
        case OP_SHADOWING_IMPORT:
            // A different symbol present under this name has to go first, from its table and from
            // the shadowing list. The status is then set to NOT_FOUND so that the next step enters
            // x.
            if ((s == INTERNAL || s == EXTERNAL) && found != x) {
                table_remove(package, s == INTERNAL ? PK_INTERNAL : PK_EXTERNAL, found);
                if (symbol_package(found) == package) set_symbol_package(found, NIL);
                set_element(package, PK_SHADOWING, list_remove(element(package, PK_SHADOWING), found));
                s = NOT_FOUND;
            }
            if (s == NOT_FOUND || s == INHERITED) table_push(package, PK_INTERNAL, x);
            if (!list_has(element(package, PK_SHADOWING), x)) {
                Node c = cons(x, element(package, PK_SHADOWING));
                set_element(package, PK_SHADOWING, c);
            }
            break;
        case OP_USE:
            // A package does not use itself, so that request is passed over.
            if (x == package || x == package_keyword) break;
            check_use_conflicts(x, package);
            use_package_plain(x, package);
            break;
        case OP_UNUSE:
            // Both sides of the link are removed, the reverse of use_package_plain.
            set_element(package, PK_USES, list_remove(element(package, PK_USES), x));
            set_element(x, PK_USED_BY, list_remove(element(x, PK_USED_BY), package));
            break;
        }
    }
    unprotect(2);
    return sym_t;
}

Node fn_export() { return package_operation(OP_EXPORT); }
Node fn_unexport() { return package_operation(OP_UNEXPORT); }
Node fn_import() { return package_operation(OP_IMPORT); }
Node fn_shadow() { return package_operation(OP_SHADOW); }
Node fn_shadowing_import() { return package_operation(OP_SHADOWING_IMPORT); }
Node fn_use_package() { return package_operation(OP_USE); }
Node fn_unuse_package() { return package_operation(OP_UNUSE); }

// ---- the other built-ins ------------------------------------------------------

// Sets the nicknames from a list of strings or symbols (after checks).
static void check_nicknames(Node list, Node self) {
    if (!is_list(list)) raise_error("must be a list", list);
    for (Node l = list; is_cons(l); l = cdr(l)) {
        const char* text;
        uint32_t length;
        if (!designator_text(car(l), &text, &length)) raise_error("not a string or symbol", car(l));
        Node p = find_package_by_name(text, length);
        // A name that already belongs to self is accepted, so a rename can keep its nicknames.
        // With NIL as self, a name in use by any package is an error.
        if (p != NIL && p != self) raise_error("package already exists", car(l));
    }
}

// Replaces the old nicknames and keeps the primary name. The elements must have passed
// check_nicknames. Since additions go in behind the primary name, nicknames (A B) for P give (P B
// A).
static void set_nicknames(Node package, Node list) {
    protect(&package, &list);
    Node names = element(package, PK_NAMES);
    set_cdr(names, NIL);
    for (Node l = list; is_cons(l); l = cdr(l)) {
        const char* text;
        uint32_t length;
        designator_text(car(l), &text, &length);
        Node s = make_string(text, length);
        insert_nickname(package, s);
    }
    unprotect(2);
}

Node fn_make_package() {
    Node name = next_arg();
    const char* text;
    uint32_t length;
    if (!designator_text(name, &text, &length)) bad_type(name);
    Node nicknames = NIL, uses = NIL;
    get_key_arg(kw_nicknames, &nicknames);
    get_key_arg(kw_use, &uses);
    last_key();
    check_nicknames(nicknames, NIL);
    if (!is_list(uses)) raise_error("must be a list", uses);
    Node resolved = NIL, package = NIL;
    protect(&resolved, &package);
    for (Node l = uses; is_cons(l); l = cdr(l)) {
        // Used packages are resolved before the new package is made, so an unknown name stops the
        // call with nothing created.
        Node p = resolve_package(car(l));
        if (p == package_keyword) raise_failure("can't explicitly use KEYWORD package");
        resolved = cons(p, resolved);
    }
    designator_text(name, &text, &length);
    if (find_package_by_name(text, length) != NIL) raise_error("package already exists", name);
    package = new_package();
    designator_text(name, &text, &length);
    Node n = make_string(text, length);
    set_element(package, PK_NAMES, cons(n, NIL));
    set_nicknames(package, nicknames);
    // The use list in the order given.
    Node ordered = NIL;
    protect(&ordered);
    for (Node l = resolved; is_cons(l); l = cdr(l)) ordered = cons(car(l), ordered);
    for (Node l = ordered; is_cons(l); l = cdr(l)) use_package_plain(car(l), package);
    // Entered in the list last, so a lookup by name cannot find the package before its names and
    // uses are in place.
    package_list = cons(package, package_list);
    unprotect(3);
    return package;
}

Node sf_in_package() {
    Node name = next_arg();
    last_arg();
    const char* text;
    uint32_t length;
    if (!designator_text(name, &text, &length)) bad_type(name);
    Node p = find_package_by_name(text, length);
    if (p == NIL) raise_error("package not found", name);
    if (!is_live_package(p)) raise_error("bad package", p);
    // Assigns the value of *PACKAGE* directly; the package must exist already, since an unknown
    // name is an error and does not create one.
    set_symbol_value(sym_package_var, p);
    return p;
}

Node fn_find_package() {
    Node x = next_arg();
    last_arg();
    const char* text;
    uint32_t length;
    // Something that is not a name goes on unchanged and is judged by is_live_package, so an
    // unknown name or a foreign object gives NIL and not an error.
    Node p = designator_text(x, &text, &length) ? find_package_by_name(text, length) : x;
    return is_live_package(p) ? p : NIL;
}

Node fn_find_symbol() {
    Node name = next_string();
    Node package = more_args() ? resolve_package(next_arg()) : resolve_package(special_value(sym_package_var));
    last_arg();
    Node found = NIL;
    LookupStatus s = lookup_symbol(string_text(name), string_length(name), package, &found);
    // The second value tells a symbol NIL that was found from a name that was not: the first value
    // is NIL in both cases.
    result_count = 2;
    results[0] = s == NOT_FOUND ? NIL : found;
    results[1] = status_keyword(s);
    return results[0];
}

Node fn_symbol_package() {
    Node sym = next_symbol();
    last_arg();
    return symbol_package(sym);
}

static Node package_arg_only() {
    Node p = resolve_package(next_arg());
    last_arg();
    return p;
}

Node fn_package_use_list() { return copy_list_of(element(package_arg_only(), PK_USES)); }
Node fn_package_used_by_list() { return copy_list_of(element(package_arg_only(), PK_USED_BY)); }
Node fn_package_shadowing_symbols() { return copy_list_of(element(package_arg_only(), PK_SHADOWING)); }
Node fn_package_name() { return package_name(package_arg_only()); }
Node fn_package_nicknames() { return copy_list_of(cdr(element(package_arg_only(), PK_NAMES))); }

Node fn_package_obarray() {
    Node p = resolve_package(next_arg());
    bool external = true;
    if (more_args()) external = next_arg() != NIL;
    last_arg();
    // Returns the package's own table and not a copy, so changes made to it change the package.
    return element(p, external ? PK_EXTERNAL : PK_INTERNAL);
}

Node fn_package_valid_p() {
    Node x = next_arg();
    pop_rest();
    return is_live_package(x) ? sym_t : NIL;
}

Node fn_list_all_packages() {
    last_arg();
    // Consing reverses the list, which has the newest package first. A fresh system holds (USER
    // KEYWORD TARVEK) and returns (TARVEK KEYWORD USER).
    Node result = NIL;
    protect(&result);
    for (Node l = package_list; is_cons(l); l = cdr(l))
        if (is_live_package(car(l))) result = cons(car(l), result);
    unprotect(1);
    return result;
}

Node fn_unintern() {
    Node sym = next_symbol();
    Node package = fetch_package_arg();
    last_arg();
    Node found = NIL;
    LookupStatus s = lookup_node(sym, package, &found);
    // The symbol must be present in the package itself; an inherited one, or another symbol of the
    // same name, leaves everything unchanged.
    if ((s != INTERNAL && s != EXTERNAL) || found != sym) return NIL;
    // Removing a shadowing symbol uncovers what the used packages export under its name. Two
    // different symbols there would make the name ambiguous, so this is tested before anything is
    // removed.
    if (shadowing_has_name(package, sym)) {
        Node first = NIL;
        bool have_first = false;
        for (Node u = element(package, PK_USES); is_cons(u); u = cdr(u)) {
            Node e = NIL;
            const char* text = symbol_name(sym);
            if (!find_in(element(car(u), PK_EXTERNAL), text, string_length(symbol_pname(sym)), &e)) continue;
            // A separate flag is needed because the first symbol found could be NIL itself. The
            // same symbol exported by two packages is no conflict.
            if (!have_first) {
                first = e;
                have_first = true;
            } else if (e != first) {
                report_conflict("~&Name conflict of ~s and ~s~%  when uninterning ~s from ~s", first, e, sym, package);
                raise_failure("name conflict");
            }
        }
    }
    table_remove(package, s == INTERNAL ? PK_INTERNAL : PK_EXTERNAL, sym);
    // The home package is cleared only if it is this one; a symbol imported from elsewhere keeps
    // its home.
    if (symbol_package(sym) == package) set_symbol_package(sym, NIL);
    set_element(package, PK_SHADOWING, list_remove(element(package, PK_SHADOWING), sym));
    return sym_t;
}

Node fn_delete_package() {
    Node p = resolve_package(next_arg());
    last_arg();
    if (p == package_system || p == package_keyword) return NIL;
    if (p == special_value(sym_package_var)) raise_failure("can't delete the current package");
    // Packages that still use this one would be left with a dead link, so deletion is refused
    // until they stop using it.
    if (element(p, PK_USED_BY) != NIL) raise_error("package is used", element(p, PK_USED_BY));
    // Takes p off the used-by lists first, while its uses list still tells which packages to
    // visit.
    for (Node u = element(p, PK_USES); is_cons(u); u = cdr(u))
        set_element(car(u), PK_USED_BY, list_remove(element(car(u), PK_USED_BY), p));
    set_element(p, PK_USES, NIL);
    for (PackageElement which : {PK_INTERNAL, PK_EXTERNAL}) {
        Node table = element(p, which);
        for (uint32_t b = 0; b < PACKAGE_BUCKETS; ++b) {
            for (Node l = element(table, b); is_cons(l); l = cdr(l))
                if (symbol_package(car(l)) == p) set_symbol_package(car(l), NIL);
            set_element(table, b, NIL);
        }
    }
    set_element(p, PK_SHADOWING, NIL);
    // The empty name list marks the object as deleted, so is_live_package and resolve_package
    // reject references still held by programs.
    set_element(p, PK_NAMES, NIL);
    package_list = list_remove(package_list, p);
    return sym_t;
}

Node fn_rename_package() {
    Node p = resolve_package(next_arg());
    Node name = next_arg();
    Node nicknames = more_args() ? next_arg() : NIL;
    last_arg();
    const char* text;
    uint32_t length;
    if (!designator_text(name, &text, &length)) bad_type(name);
    if (!is_list(nicknames)) bad_type(nicknames);
    protect(&p, &name, &nicknames);
    // The three standard packages keep their primary names, since init_system_symbols finds them
    // by those names. Their nicknames are still replaced.
    if (p == package_system || p == package_keyword || p == package_user) name = package_name(p);
    designator_text(name, &text, &length);
    Node other = find_package_by_name(text, length);
    if (other != NIL && other != p) raise_error("packages already exists", name);
    // The last test before the names change, so an error up to this point leaves the package with
    // its old names.
    check_nicknames(nicknames, p);
    if (is_symbol(name)) name = symbol_pname(name);
    set_element(p, PK_NAMES, cons(name, NIL));
    set_nicknames(p, nicknames);
    unprotect(3);
    return p;
}

Node fn_find_all_symbols() {
    Node x = next_arg();
    last_arg();
    const char* text;
    uint32_t length;
    if (!designator_text(x, &text, &length)) bad_type(x);
    Node result = NIL;
    protect(&x, &result);
    for (Node l = package_list; is_cons(l); l = cdr(l)) {
        Node found = NIL;
        // The text is fetched on each turn because the cons below may have collected.
        designator_text(x, &text, &length);
        if (lookup_symbol(text, length, car(l), &found) == NOT_FOUND) continue;
        // An inherited symbol turns up once for each package that sees it, so a symbol already
        // collected is passed over.
        if (!list_has(result, found)) result = cons(found, result);
    }
    unprotect(2);
    return result;
}
