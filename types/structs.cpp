// Structures: DEFSTRUCT, which generates ordinary closures over the five
// primitives %MAKE-STRUCT, %COPY-STRUCT, %STRUCT-REF, %STRUCT-SET and
// %STRUCT-TYPE-P; the primitives; and the printing and reading of #S forms.
#include "types/structs.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "io/printer.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"
#include "symbols/packages.h"
#include "symbols/symbols.h"
#include "types/objects.h"

#include <cstring>
#include <type_traits>

namespace {

// Generated names are assembled in native buffers: a print name lies in
// vector space, which moves when interning allocates.
constexpr int NAME_BUFFER = 512;

// Appends `length` bytes of text to buf at *used; false when it does not fit.
bool append_text(char* buf, int* used, const char* text, uint32_t length) {
    if (length >= static_cast<uint32_t>(NAME_BUFFER - *used)) return false;
    std::memcpy(buf + *used, text, length);
    *used += static_cast<int>(length);
    buf[*used] = '\0';
    return true;
}

// Interns left + the print name of sym + right in package. "too long" with
// sym when the name does not fit the buffer. May collect.
Node intern_joined(const char* left, Node sym, const char* right, Node package) {
    char buf[NAME_BUFFER];
    int used = 0;
    buf[0] = '\0';
    Node pname = symbol_pname(sym);
    if (!append_text(buf, &used, left, static_cast<uint32_t>(std::strlen(left))) ||
        !append_text(buf, &used, string_text(pname), string_length(pname)) ||
        !append_text(buf, &used, right, static_cast<uint32_t>(std::strlen(right))))
        raise_error("too long", sym);
    Node s = intern_symbol(buf, static_cast<uint32_t>(used), package);
    if (s == NIL) raise_error("bad package", package);
    return s;
}

Node current_package() { return symbol_value(sym_package_var); }

// Small lists; every argument is protected across the allocations.
Node list1(Node a) { return cons(a, NIL); }
Node list2(Node a, Node b) {
    protect(&a, &b);
    Node r = cons(b, NIL);
    r = cons(a, r);
    unprotect(2);
    return r;
}
Node list3(Node a, Node b, Node c) {
    protect(&a, &b, &c);
    Node r = cons(c, NIL);
    r = cons(b, r);
    r = cons(a, r);
    unprotect(3);
    return r;
}
Node list4(Node a, Node b, Node c, Node d) {
    protect(&a, &b, &c, &d);
    Node r = cons(d, NIL);
    r = cons(c, r);
    r = cons(b, r);
    r = cons(a, r);
    unprotect(4);
    return r;
}

// The state of one DEFSTRUCT while it is being processed. The node fields
// are protected by sf_defstruct.
struct Defstruct {
    Node name;   // the structure name
    Node slots;  // the slot list built so far: entries (slot-name init)
    Node tail;   // its last cons
    int count;   // slots defined so far
    bool print_function_given;
    char prefix[NAME_BUFFER];  // the accessor prefix
    int prefix_length;
};
static_assert(std::is_trivially_destructible_v<Defstruct>);

// The accessor prefix becomes the print name of sym followed by suffix.
void set_prefix(Defstruct* d, Node sym, const char* suffix) {
    Node pname = symbol_pname(sym);
    d->prefix_length = 0;
    d->prefix[0] = '\0';
    if (!append_text(d->prefix, &d->prefix_length, string_text(pname), string_length(pname)) ||
        !append_text(d->prefix, &d->prefix_length, suffix, static_cast<uint32_t>(std::strlen(suffix))))
        raise_error("too long", sym);
}

// The init of a slot from its init form: NIL for none, else the one-element
// list (closure), a call form of a closure without parameters whose body is
// the form, over the environments in which DEFSTRUCT is evaluated.
Node wrap_init(Node form) {
    if (form == NIL) return NIL;
    Node body = NIL;
    protect(&form, &body);
    body = list1(form);
    Node closure = make_closure(NIL, sym_lambda, NIL, body, lex_env, fun_env);
    Node init = list1(closure);
    unprotect(2);
    return init;
}

// Splits a slot description into its name and init form ("bad slot
// description" unless a symbol or a list headed by a symbol).
void parse_slot_description(Node desc, Node* name, Node* form) {
    if (is_symbol(desc)) {
        *name = desc;
        *form = NIL;
    } else if (is_cons(desc) && is_symbol(car(desc))) {
        *name = car(desc);
        *form = is_cons(cdr(desc)) ? car(cdr(desc)) : NIL;
    } else {
        raise_error("bad slot description", desc);
    }
}

// Defines the next slot (number count + 1) with name s and init: its
// accessor closure, the setter as the accessor's *SETF* property, and the
// entry (s init) at the end of the slot list. May collect.
void define_slot(Defstruct* d, Node s, Node init) {
    Node accessor = NIL, index = NIL, params = NIL, body = NIL, closure = NIL;
    protect(&s, &init, &accessor, &index);
    protect(&params, &body, &closure);
    int i = d->count + 1;

    char buf[NAME_BUFFER];
    int used = 0;
    buf[0] = '\0';
    Node pname = symbol_pname(s);
    if (!append_text(buf, &used, d->prefix, static_cast<uint32_t>(d->prefix_length)) ||
        !append_text(buf, &used, string_text(pname), string_length(pname)))
        raise_error("too long", s);
    accessor = intern_symbol(buf, static_cast<uint32_t>(used), current_package());
    if (accessor == NIL) raise_error("bad package", current_package());

    index = make_fixnum(i);
    params = list1(sym_s);
    body = list1(list3(sym_pct_struct_ref, sym_s, index));
    closure = make_closure(accessor, sym_lambda, params, body, NIL, NIL);
    set_symbol_function(accessor, closure);

    params = list2(sym_s, sym_x);
    body = list1(list4(sym_pct_struct_set, sym_s, index, sym_x));
    closure = make_closure(NIL, sym_lambda, params, body, NIL, NIL);
    put_property(accessor, closure, sym_setf_prop);

    Node entry = list2(s, init);
    Node link = cons(entry, NIL);
    if (d->tail == NIL) d->slots = link; else set_cdr(d->tail, link);
    d->tail = link;
    d->count = i;
    unprotect(7);
}

// (:INCLUDE type override ...): the included type's slots, then the
// overrides of their initial values.
void include_slots(Defstruct* d, Node type, Node overrides) {
    Node included = get_property(type, sym_struct_slots);
    protect(&included, &overrides);
    for (; is_cons(included); included = cdr(included)) {
        Node e = car(included);
        if (!is_cons(e) || !is_symbol(car(e))) raise_error("bad slot description", e);
        define_slot(d, car(e), is_cons(cdr(e)) ? car(cdr(e)) : NIL);
    }
    for (; is_cons(overrides); overrides = cdr(overrides)) {
        Node name = NIL, form = NIL;
        parse_slot_description(car(overrides), &name, &form);
        Node entry = NIL;
        for (Node l = d->slots; is_cons(l); l = cdr(l))
            if (car(car(l)) == name) {
                entry = car(l);
                break;
            }
        if (entry == NIL) raise_error("unknown slot name", name);
        protect(&entry);
        Node init = wrap_init(form);
        set_car(cdr(entry), init);
        unprotect(1);
    }
    unprotect(2);
}

// The argument of a one-argument option: rest must be a list headed by a
// symbol, otherwise msg with rest.
Node option_symbol(Node rest, const char* msg) {
    if (!is_cons(rest) || !is_symbol(car(rest))) raise_error(msg, rest);
    return car(rest);
}

void process_option(Defstruct* d, Node option) {
    if (is_symbol(option)) raise_error("unknown option", option);
    if (!is_cons(option) || !is_symbol(car(option))) raise_error("bad option syntax", option);
    Node head = car(option), rest = cdr(option);
    if (head == kw_conc_name) {
        set_prefix(d, option_symbol(rest, "expecting a symbol"), "");
    } else if (head == kw_include) {
        include_slots(d, option_symbol(rest, "expecting a structure name"), cdr(rest));
    } else if (head == kw_print_function) {
        put_property(d->name, option_symbol(rest, "expecting a print function name"),
                     sym_struct_print_function);
        d->print_function_given = true;
    } else {
        raise_error("unknown option", option);
    }
}

// Stores a closure as the function of the symbol left + name + right, with
// the given parameters and a body of the one form. May collect.
void define_function(const char* left, Node name, const char* right, Node params, Node form) {
    Node fname = NIL, body = NIL;
    protect(&name, &params, &form, &fname, &body);
    fname = intern_joined(left, name, right, current_package());
    body = list1(form);
    Node closure = make_closure(fname, sym_lambda, params, body, NIL, NIL);
    set_symbol_function(fname, closure);
    unprotect(5);
}

// The constructor, predicate and copier of a finished slot list.
void define_functions(Defstruct* d) {
    Node quoted = NIL, names = NIL, tail = NIL, params = NIL, form = NIL;
    protect(&quoted, &names, &tail, &params, &form);
    quoted = list2(sym_quote, d->name);

    // MAKE-name: (&KEY (slot init) ...) (%MAKE-STRUCT 'name slot ...)
    for (Node l = d->slots; is_cons(l); l = cdr(l)) {
        Node link = cons(car(car(l)), NIL);
        if (tail == NIL) names = link; else set_cdr(tail, link);
        tail = link;
    }
    form = cons(quoted, names);
    form = cons(sym_pct_make_struct, form);
    params = cons(sym_key, d->slots);
    define_function("MAKE-", d->name, "", params, form);

    params = list1(sym_x);
    form = list3(sym_pct_struct_type_p, quoted, sym_x);
    define_function("", d->name, "-P", params, form);

    form = list2(sym_pct_copy_struct, sym_x);
    define_function("COPY-", d->name, "", params, form);
    unprotect(5);
}

}  // namespace

// (DEFSTRUCT name-and-options [documentation] slot-description ...)
Node sf_defstruct() {
    Node spec = next_arg();
    Defstruct d;
    d.name = NIL;
    d.slots = NIL;
    d.tail = NIL;
    d.count = 0;
    d.print_function_given = false;
    protect(&d.name, &d.slots, &d.tail);

    Node options = NIL;
    if (is_symbol(spec)) {
        d.name = spec;
    } else if (is_cons(spec) && is_symbol(car(spec))) {
        d.name = car(spec);
        options = cdr(spec);
    } else {
        raise_error("bad structure name", spec);
    }
    set_prefix(&d, d.name, "-");
    // The option and slot forms stay reachable from the call frame.
    for (; is_cons(options); options = cdr(options)) process_option(&d, car(options));

    if (more_args() && is_string(*arg_ptr)) next_arg();
    while (more_args()) {
        Node name = NIL, form = NIL;
        parse_slot_description(next_arg(), &name, &form);
        define_slot(&d, name, wrap_init(form));
    }

    put_property(d.name, d.slots, sym_struct_slots);
    // A redefinition without :PRINT-FUNCTION prints in the #S form again.
    if (!d.print_function_given) remove_property(d.name, sym_struct_print_function);
    define_functions(&d);
    unprotect(3);
    return d.name;
}

// (%MAKE-STRUCT type value ...)
Node fn_pct_make_struct() {
    Node type = next_symbol();
    int n = arg_count;
    Node s = new_struct(type, static_cast<uint32_t>(n));
    Node* e = elements(s);
    for (int i = 0; i < n; ++i) e[i + 1] = arg_ptr[i];
    pop_rest();
    return s;
}

// (%COPY-STRUCT structure): the same type and slot values in a new STRUCT.
Node fn_pct_copy_struct() {
    Node s = next_arg_of_type(STRUCT);
    last_arg();
    uint32_t n = node_count(s);
    Node c = new_struct(element(s, 0), n - 1);
    std::memcpy(elements(c) + 1, elements(s) + 1, (n - 1) * sizeof(Node));
    return c;
}

namespace {
// Fetches a structure and an index within its elements ("bad structure
// reference" with the structure otherwise).
uint32_t struct_index(Node* s) {
    *s = next_arg_of_type(STRUCT);
    int32_t i = next_fixnum();
    if (i < 0 || static_cast<uint32_t>(i) >= node_count(*s)) raise_error("bad structure reference", *s);
    return static_cast<uint32_t>(i);
}
}  // namespace

// (%STRUCT-REF structure index)
Node fn_pct_struct_ref() {
    Node s;
    uint32_t i = struct_index(&s);
    last_arg();
    return element(s, i);
}

// (%STRUCT-SET structure index value)
Node fn_pct_struct_set() {
    Node s;
    uint32_t i = struct_index(&s);
    Node v = next_arg();
    last_arg();
    set_element(s, i, v);
    return v;
}

// (%STRUCT-TYPE-P type object)
Node fn_pct_struct_type_p() {
    Node type = next_symbol();
    Node x = next_arg();
    last_arg();
    return is_struct(x) && element(x, 0) == type ? sym_t : NIL;
}

void print_struct(Node stream, Node instance, int depth, bool escape) {
    Node type = element(instance, 0);
    Node function = is_symbol(type) ? get_property(type, sym_struct_print_function) : NIL;
    Node slots = NIL;
    protect(&stream, &instance, &function, &slots);
    if (function != NIL) {
        SavedResults saved = save_results();
        Node* frame = begin_frame(function);
        push_arg(instance);
        push_arg(stream);
        push_arg(make_fixnum(depth));
        apply_frame(finish_frame(frame));
        restore_results(saved);
        unprotect(4);
        return;
    }
    put_string(stream, "#S(");
    print_node(stream, type, escape);
    slots = is_symbol(type) ? get_property(type, sym_struct_slots) : NIL;
    // Entries and slots are walked together; an entry that is not a list
    // takes its slot without printing it.
    for (uint32_t i = 1; i < node_count(instance) && is_cons(slots); ++i, slots = cdr(slots)) {
        Node entry = car(slots);
        if (!is_cons(entry)) continue;
        put_character(stream, ' ');
        print_node(stream, car(entry), escape);
        put_character(stream, ' ');
        print_node(stream, element(instance, i), escape);
    }
    put_character(stream, ')');
    unprotect(4);
}

Node read_struct(Node list) {
    if (!is_cons(list) || !is_symbol(car(list))) raise_error("bad structure initialization list", list);
    Node form = NIL, tail = NIL;
    protect(&list, &form, &tail);
    form = list1(intern_joined("MAKE-", car(list), "", current_package()));
    tail = form;
    for (Node rest = cdr(list); is_cons(rest); rest = cdr(cdr(rest))) {
        Node slot = car(rest);
        if (!is_symbol(slot)) raise_error("expecting a slot name", slot);
        if (!is_cons(cdr(rest))) raise_error("bad structure initialization list", rest);
        Node keyword = intern_joined("", slot, "", package_keyword);
        set_cdr(tail, list1(keyword));
        tail = cdr(tail);
        set_cdr(tail, list1(list2(sym_quote, car(cdr(rest)))));
        tail = cdr(tail);
    }
    Node v = eval(form);
    unprotect(3);
    return v;
}
