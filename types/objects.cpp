// Objects: the classes CLASS and OBJECT and their seven primitive methods,
// SEND and SEND-SUPER, instance and class variables seen from method frames,
// and the printed form of objects.
#include "types/objects.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "eval/hooks.h"
#include "io/printer.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/function_table.h"
#include "startup/system_symbols.h"
#include "symbols/symbols.h"

#include <cstdint>
#include <cstdio>

namespace {

// Elements of a class: the instance variables of CLASS, after element 0.
enum ClassElement : uint32_t {
    CLS_MESSAGES = 1, CLS_IVARS, CLS_CVARS, CLS_CVALS, CLS_SUPERCLASS,
    CLS_IVARCNT, CLS_IVARTOTAL, CLS_PNAME, CLS_ELEMENTS
};

// Function-table entries of the primitive methods.
enum PrimitiveMethod : uint32_t {
    PM_CLASS_NEW = 10, PM_CLASS_ISNEW, PM_CLASS_ANSWER,
    PM_OBJECT_ISNEW, PM_OBJECT_CLASS, PM_OBJECT_SHOW, PM_OBJECT_PRIN1
};

// An object with the elements of a class. Anything else ends a superclass
// chain, so that a damaged class is never read beyond its elements.
bool is_class(Node c) { return is_object(c) && node_count(c) >= CLS_ELEMENTS; }

[[noreturn]] void bad_count() { raise_failure("bad value for instance variable count"); }

int32_t count_field(Node c, ClassElement e) {
    Node v = element(c, e);
    if (!is_fixnum(v)) bad_count();
    return fixnum_value(v);
}

// The element of receiver that holds the instance variable at position p.
uint32_t ivar_element(Node receiver, int64_t p) {
    if (p < 0 || p + 1 >= node_count(receiver)) bad_count();
    return static_cast<uint32_t>(p + 1);
}

// The slot holding the instance or class variable sym for the object frame
// (receiver . class), or nullptr. The pointer lies in vector space: use it
// before anything allocates.
Node* find_variable(Node frame, Node sym) {
    Node receiver = car(frame);
    for (Node c = cdr(frame); is_class(c); c = element(c, CLS_SUPERCLASS)) {
        int64_t total = count_field(c, CLS_IVARTOTAL);
        int64_t p = total - count_field(c, CLS_IVARCNT);
        for (Node l = element(c, CLS_IVARS); is_cons(l) && p < total; l = cdr(l), ++p)
            if (car(l) == sym) return elements(receiver) + ivar_element(receiver, p);
        uint32_t q = 0;
        for (Node l = element(c, CLS_CVARS); is_cons(l); l = cdr(l), ++q)
            if (car(l) == sym) {
                Node cvals = element(c, CLS_CVALS);
                if (!is_vector(cvals) || q >= node_count(cvals)) bad_count();
                return elements(cvals) + q;
            }
    }
    return nullptr;
}

// The method for selector from klass up the chain; false when none.
bool find_method(Node klass, Node selector, Node* method, Node* where) {
    for (Node c = klass; is_class(c); c = element(c, CLS_SUPERCLASS))
        for (Node l = element(c, CLS_MESSAGES); is_cons(l); l = cdr(l)) {
            Node e = car(l);
            if (is_cons(e) && car(e) == selector) {
                *method = cdr(e);
                *where = c;
                return true;
            }
        }
    return false;
}

// The *TRACELIST* entry (class selector) of a method, or NIL.
Node method_trace_entry(Node klass, Node selector) {
    for (Node l = special_value(sym_tracelist); is_cons(l); l = cdr(l)) {
        Node e = car(l);
        if (is_cons(e) && car(e) == klass && is_cons(cdr(e)) && car(cdr(e)) == selector) return e;
    }
    return NIL;
}

Node next_class() { return next_arg_if(is_class); }

// An optional output stream argument: absent or NIL is *STANDARD-OUTPUT*.
Node optional_output_stream() {
    return more_args() ? get_char_stream(true) : resolve_char_stream(NIL, true);
}

// The number of conses of a list.
uint32_t conses(Node list) {
    uint32_t n = 0;
    for (; is_cons(list); list = cdr(list)) ++n;
    return n;
}

// Pushes (selector . primitive method) on the front of a class's messages.
void add_primitive(Node klass, Node selector, uint32_t index) {
    Node entry = NIL;
    protect(&klass, &entry);
    entry = make_subr(SUBR, index);
    entry = cons(selector, entry);
    set_element(klass, CLS_MESSAGES, cons(entry, element(klass, CLS_MESSAGES)));
    unprotect(2);
}

void set_class_fields(Node klass, Node ivars, Node super, int32_t count, const char* pname) {
    protect(&klass);
    set_element(klass, CLS_IVARS, ivars);
    set_element(klass, CLS_SUPERCLASS, super);
    set_element(klass, CLS_IVARCNT, make_fixnum(count));
    set_element(klass, CLS_IVARTOTAL, make_fixnum(count));
    set_element(klass, CLS_PNAME, make_string(pname));
    unprotect(1);
}

}  // namespace

void create_classes() {
    if (is_object(symbol_value(sym_class))) return;
    Node klass = NIL, object = NIL, ivars = NIL;
    protect(&klass, &object, &ivars);
    klass = new_object(NIL, CLS_ELEMENTS - 1);
    set_element(klass, 0, klass);
    object = new_object(klass, CLS_ELEMENTS - 1);

    const Node names[] = {sym_messages, sym_ivars, sym_cvars, sym_cvals,
                          sym_superclass, sym_ivarcnt, sym_ivartotal, sym_pname};
    for (int i = 7; i >= 0; --i) ivars = cons(names[i], ivars);
    set_class_fields(klass, ivars, object, 8, "CLASS");
    set_class_fields(object, NIL, NIL, 0, "OBJECT");

    // Pushed in reverse, so that the messages read in their table order.
    add_primitive(klass, kw_answer, PM_CLASS_ANSWER);
    add_primitive(klass, kw_isnew, PM_CLASS_ISNEW);
    add_primitive(klass, kw_new, PM_CLASS_NEW);
    add_primitive(object, kw_prin1, PM_OBJECT_PRIN1);
    add_primitive(object, kw_show, PM_OBJECT_SHOW);
    add_primitive(object, kw_class, PM_OBJECT_CLASS);
    add_primitive(object, kw_isnew, PM_OBJECT_ISNEW);

    make_constant(sym_class, klass);
    make_constant(sym_object, object);
    unprotect(3);
}

bool ivar_lookup(Node frame, Node symbol, Node* value) {
    Node* slot = find_variable(frame, symbol);
    if (!slot) return false;
    *value = *slot;
    return true;
}

bool ivar_assign(Node frame, Node symbol, Node value) {
    Node* slot = find_variable(frame, symbol);
    if (!slot) return false;
    *slot = value;
    return true;
}

Node send_message(Node receiver, Node klass, Node selector, Node* margs, int m) {
    Node method = NIL, where = NIL, trace = NIL, made = NIL;
    if (!find_method(klass, selector, &method, &where))
        raise_error("no method for this message", selector);
    bool is_subr = node_type(method) == SUBR;
    if (!is_subr && !(is_closure(method) && closure_ref(method, CL_KIND) == sym_lambda))
        raise_error("bad method", method);
    protect(&receiver, &selector, &where, &trace);
    protect(&made);

    // The method's frame: the receiver in front of the message arguments.
    Node* frame = begin_frame(method);
    push_arg(receiver);
    for (int i = 0; i < m; ++i) push_arg(margs[i]);
    int n = finish_frame(frame);
    Node* args = frame_args(frame);
    Node* rest;
    int rest_count;
    if (is_subr) {
        arg_ptr = args;
        arg_count = n;
        made = single_value(function_table[subr_index(method)].handler());
        rest = arg_ptr;  // what the method left, for :ISNEW
        rest_count = arg_count;
    } else {
        if (special_value(sym_tracelist) != NIL) trace = method_trace_entry(where, selector);
        if (trace != NIL) trace_entry(trace, n - 1, args + 1);
        made = call_method(method, receiver, where, n, args);
        if (trace != NIL) trace_exit(trace);
        rest = args + n;
        rest_count = 0;
    }
    if (selector == kw_new && made != NIL) {
        if (!is_object(made)) bad_type(made);
        send_message(made, element(made, 0), kw_isnew, rest, rest_count);
        single_value(made);
    }
    pop_frame();
    unprotect(5);
    return made;
}

SavedResults save_results() {
    SavedResults s{arg_sp, result_count};
    for (int i = 0; i < s.count; ++i) push_arg(results[i]);
    return s;
}

void restore_results(SavedResults saved) {
    for (int i = 0; i < saved.count; ++i) results[i] = saved.base[i];
    result_count = saved.count;
    arg_sp = saved.base;
}

void print_object_node(Node stream, Node object) {
    Node* saved_ptr = arg_ptr;
    int saved_count = arg_count;
    protect(&stream, &object);
    SavedResults saved = save_results();
    send_message(object, element(object, 0), kw_prin1, &stream, 1);
    restore_results(saved);
    unprotect(2);
    arg_ptr = saved_ptr;
    arg_count = saved_count;
}

// ---- SEND and SEND-SUPER ----------------------------------------------------

// (SEND object selector argument ...)
Node fn_send() {
    Node receiver = next_arg_of_type(OBJECT);
    Node selector = next_symbol();
    Node* margs = arg_ptr;
    int m = arg_count;
    pop_rest();
    return send_message(receiver, element(receiver, 0), selector, margs, m);
}

// (SEND-SUPER selector argument ...) inside a method: the search starts at
// the superclass of the class where the running method was found.
Node fn_send_super() {
    Node frame = NIL;
    for (Node e = lex_env; is_cons(e); e = cdr(e))
        if (is_cons(car(e)) && is_object(car(car(e)))) {
            frame = car(e);
            break;
        }
    if (frame == NIL) raise_failure("not in a method");
    Node selector = next_symbol();
    Node* margs = arg_ptr;
    int m = arg_count;
    pop_rest();
    Node klass = cdr(frame);
    Node super = is_class(klass) ? element(klass, CLS_SUPERCLASS) : NIL;
    return send_message(car(frame), super, selector, margs, m);
}

// ---- the primitive methods of CLASS ------------------------------------------

// :NEW: a new instance with IVARTOTAL instance variables; the further
// arguments are left for :ISNEW.
Node clmeth_new() {
    Node self = next_class();
    int32_t total = count_field(self, CLS_IVARTOTAL);
    if (total < 0) bad_count();
    return new_object(self, static_cast<uint32_t>(total));
}

// :ISNEW ivars [cvars [superclass]]
Node clmeth_isnew() {
    Node self = next_class();
    Node ivars = next_list();
    Node cvars = more_args() ? next_list() : NIL;
    Node super = more_args() ? next_class() : symbol_value(sym_object);
    last_arg();
    int64_t count = conses(ivars);
    int64_t total = count + (is_class(super) ? count_field(super, CLS_IVARTOTAL) : 0);
    if (total > INT32_MAX) bad_count();
    Node cvals = NIL;
    protect(&super);
    if (cvars != NIL) cvals = new_vector(conses(cvars));
    set_element(self, CLS_CVALS, cvals);
    set_element(self, CLS_IVARS, ivars);
    set_element(self, CLS_CVARS, cvars);
    set_element(self, CLS_SUPERCLASS, super);
    set_element(self, CLS_IVARCNT, make_fixnum(static_cast<int32_t>(count)));
    set_element(self, CLS_IVARTOTAL, make_fixnum(static_cast<int32_t>(total)));
    unprotect(1);
    return self;
}

// :ANSWER selector parameters body: installs the method closure named
// selector with the lambda list (SELF . parameters) over the caller's
// environments.
Node clmeth_answer() {
    Node self = next_class();
    Node selector = next_symbol();
    Node params = next_list();
    Node body = next_list();
    last_arg();
    Node list = NIL, closure = NIL, entry = NIL;
    protect(&list, &closure, &entry);
    list = cons(sym_self, params);
    closure = make_closure(selector, sym_lambda, list, body, lex_env, fun_env);
    for (Node l = element(self, CLS_MESSAGES); is_cons(l); l = cdr(l))
        if (is_cons(car(l)) && car(car(l)) == selector) {
            entry = car(l);
            break;
        }
    if (entry == NIL) {
        entry = cons(selector, NIL);
        set_element(self, CLS_MESSAGES, cons(entry, element(self, CLS_MESSAGES)));
    }
    set_cdr(entry, closure);
    unprotect(3);
    return self;
}

// ---- the primitive methods of OBJECT ------------------------------------------

Node obmeth_isnew() {
    Node self = next_arg_of_type(OBJECT);
    last_arg();
    return self;
}

Node obmeth_class() {
    Node self = next_arg_of_type(OBJECT);
    last_arg();
    return element(self, 0);
}

// :SHOW [stream]: the object, its class and its instance variables.
Node obmeth_show() {
    Node self = next_arg_of_type(OBJECT);
    Node stream = optional_output_stream();
    last_arg();
    Node c = NIL, l = NIL;
    protect(&stream, &c, &l);
    put_string(stream, "Object is ");
    print_object(stream, self, true);
    put_string(stream, ", Class is ");
    print_object(stream, element(self, 0), true);
    put_newline(stream);
    for (c = element(self, 0); is_class(c); c = element(c, CLS_SUPERCLASS)) {
        int64_t total = count_field(c, CLS_IVARTOTAL);
        int64_t p = total - count_field(c, CLS_IVARCNT);
        for (l = element(c, CLS_IVARS); is_cons(l) && p < total; l = cdr(l), ++p) {
            put_string(stream, "  ");
            print_object(stream, car(l), true);
            put_string(stream, " = ");
            print_object(stream, element(self, ivar_element(self, p)), true);
            put_newline(stream);
        }
    }
    unprotect(3);
    return self;
}

// :PRIN1 [stream]: #<class NAME: #addr> or #<a NAME: #addr>.
Node obmeth_prin1() {
    Node self = next_arg_of_type(OBJECT);
    Node stream = optional_output_stream();
    last_arg();
    protect(&stream);
    Node klass = element(self, 0);
    if (klass == symbol_value(sym_class)) {
        Node name = node_count(self) > CLS_PNAME ? element(self, CLS_PNAME) : NIL;
        put_string(stream, "#<class ");
        if (is_string(name)) put_string_node(stream, name); else put_string(stream, "???");
        put_string(stream, ": #");
    } else {
        Node name = is_class(klass) ? element(klass, CLS_PNAME) : NIL;
        put_string(stream, "#<a ");
        if (is_string(name)) {
            put_string_node(stream, name);
            put_string(stream, ": #");
        } else {
            put_string(stream, "??? object: #");
        }
    }
    char address[16];
    std::snprintf(address, sizeof address, "%x>", node_offset(self));
    put_string(stream, address);
    unprotect(1);
    return self;
}
