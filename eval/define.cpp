// Quoting, function objects, backquote, assignment, generalised places and
// the definition forms.
#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"
#include "symbols/symbols.h"
#include "types/arrays.h"

// These handlers take their arguments from the registers arg_ptr and arg_count through next_arg,
// and last_arg or pop_rest ends the list. The special forms receive their arguments as unevaluated
// forms and call eval on the ones they need. Function objects and definitions all end in
// make_closure, with lex_env and fun_env captured or left NIL. SETF and PSETF macroexpand a place
// and pass a CONS place to store_cons_place, which evaluates the place's own arguments and stores.
// Since eval and cons may collect, nodes kept across them are registered with protect, and
// unprotect must release the same number of slots.
Node sf_quote() {
    Node x = next_arg();
    last_arg();
    return x;
}

// A lambda expression is closed over the current environments, sharing its body with the source
// form. A CONS of any other shape, including one with nothing after the lambda symbol, falls
// through to the error.
Node sf_function() {
    Node x = next_arg();
    last_arg();
    if (is_cons(x) && car(x) == sym_lambda && is_cons(cdr(x)))
        return make_closure(NIL, sym_lambda, car(cdr(x)), cdr(cdr(x)), lex_env, fun_env);
    if (is_symbol(x)) return get_function(x);
    raise_error("not a function", x);
}

// Builds by hand the closure that reading (LAMBDA (&REST X) (NOT (APPLY S X))) would give in an
// environment where S is f. Called with 1 and 2, it binds X to (1 2), applies f to both and
// negates the answer.
Node fn_complement() {
    Node f = next_arg();
    last_arg();
    Node env = NIL, list = NIL;
    protect(&env, &list);
    // The lexical environment: one frame binding S to f.
    env = cons(sym_s, f);
    // From here f stays reachable through env, so it needs no slot of its own. This cons makes the
    // frame ((S . f)) and the next makes the environment, a list of frames.
    env = cons(env, NIL);
    env = cons(env, NIL);
    // (&REST X) and ((NOT (APPLY S X))).
    list = cons(sym_x, NIL);
    Node lambda_list = cons(sym_rest, list);
    protect(&lambda_list);
    list = cons(sym_x, NIL);
    list = cons(sym_s, list);
    list = cons(sym_apply, list);
    list = cons(list, NIL);
    list = cons(sym_not, list);
    list = cons(list, NIL);
    // The NIL function environment makes NOT and APPLY resolve to the global functions, whatever
    // local functions the caller has.
    Node c = make_closure(NIL, sym_lambda, lambda_list, list, env, NIL);
    unprotect(3);
    return c;
}

// The lambda list (NIL or a CONS) and the body forms of a definition: the
// remaining arguments, consumed into a new list. May collect.
static Node lambda_list_and_body(Node* body) {
    Node lambda_list = next_arg();
    if (!is_list(lambda_list)) bad_type(lambda_list);
    *body = NIL;
    // Consing from the last argument back keeps the source order without a tail pointer: for the
    // forms a b c the list grows as (c), (b c), (a b c).
    for (int i = arg_count; i-- > 0;) *body = cons(arg_ptr[i], *body);
    pop_rest();
    return lambda_list;
}

// Unlike sf_function, which shares the tail of the quoted expression, this gives the closure a
// body list of its own.
Node sf_lambda() {
    Node body = NIL;
    protect(&body);
    Node lambda_list = lambda_list_and_body(&body);
    Node c = make_closure(NIL, sym_lambda, lambda_list, body, lex_env, fun_env);
    unprotect(1);
    return c;
}

// ---- backquote ----------------------------------------------------------------

static Node backquote(Node t);

static bool headed_by(Node x, Node symbol) { return is_cons(x) && car(x) == symbol; }

// Atoms stand for themselves and conses are rebuilt around the evaluated parts. With x = 1 and l =
// (2 3), the template (a ,x ,@l) gives (a 1 2 3): a is copied, the comma form yields 1, and the
// splice copies 2 and 3 before the NIL tail.
static Node backquote(Node t) {
    if (!is_cons(t)) return t;
    // The function recurses on the cdr as well as the car, so a long flat template uses native
    // stack just as a deeply nested one does.
    check_native_stack();
    // This test also serves a dotted comma: the tail of (a . ,x) is itself a list headed by the
    // comma symbol, so it is evaluated as a whole and becomes the tail.
    if (car(t) == sym_comma) {
        if (!is_cons(cdr(t))) raise_failure("bad comma expression");
        return eval(car(cdr(t)));
    }
    protect(&t);
    Node result;
    if (headed_by(car(t), sym_comma_at)) {
        Node form = car(t);
        if (!is_cons(cdr(form))) raise_failure("bad comma-at expression");
        Node value = eval(car(cdr(form)));
        if (!is_list(value)) raise_error("not a list", value);
        Node head = NIL, tail = NIL;
        protect(&value, &head, &tail);
        // The elements go into new conses because the rest of the template is attached to the last
        // one below. Linking onto the value itself would alter the user's list.
        for (; is_cons(value); value = cdr(value)) {
            Node c = cons(car(value), NIL);
            if (tail == NIL) head = c;
            else set_cdr(tail, c);
            tail = c;
        }
        Node rest = backquote(cdr(t));
        // An empty splice adds no cons, so the expansion of the remaining template is the whole
        // result.
        if (tail == NIL) result = rest;
        else {
            set_cdr(tail, rest);
            result = head;
        }
        unprotect(3);
    } else {
        Node a = backquote(car(t));
        // Expanding the cdr may run user code and collect, and until the cons below nothing else
        // need hold a.
        protect(&a);
        Node d = backquote(cdr(t));
        result = cons(a, d);
        unprotect(1);
    }
    unprotect(1);
    return result;
}

Node sf_backquote() {
    Node t = next_arg();
    last_arg();
    return backquote(t);
}

Node fn_get_lambda_expression() {
    Node x = next_arg();
    last_arg();
    // Something other than a closure has no expression to show, so the three values are NIL, T and
    // NIL. The handler fills results itself because it returns more than one value.
    if (!is_closure(x)) {
        result_count = 3;
        results[0] = NIL;
        results[1] = sym_t;
        results[2] = NIL;
        return NIL;
    }
    // The parts are put back in source order: the lambda list and body first, then the kind in
    // front, giving for example (LAMBDA (X) (F X)). A macro closure gets the macro symbol as its
    // head.
    Node expr = cons(closure_ref(x, CL_LAMBDA_LIST), closure_ref(x, CL_BODY));
    expr = cons(closure_ref(x, CL_KIND), expr);
    result_count = 3;
    results[0] = expr;
    results[1] = closure_ref(x, CL_ENV) != NIL ? sym_t : NIL;
    results[2] = closure_ref(x, CL_NAME);
    return expr;
}

// ---- assignment ---------------------------------------------------------------

Node sf_setq() {
    Node value = NIL;
    while (more_args()) {
        Node sym = next_arg();
        if (!is_symbol(sym)) bad_type(sym);
        Node form = next_arg();
        value = eval(form);
        // Storing before the next pair is read makes the assignments sequential: (SETQ A 1 B A)
        // leaves B at 1.
        set_value(sym, value);
    }
    return value;
}

// All forms are evaluated before the first store, with the values parked on the argument stack, so
// (PSETQ X Y Y X) swaps the two variables.
Node sf_psetq() {
    int pairs = 0;
    // next_arg moves arg_ptr, so the start is kept to find the symbols again: pair i has its
    // symbol at start[2 * i].
    Node* start = arg_ptr;
    Node* values = arg_sp;
    while (more_args()) {
        Node sym = next_arg();
        if (!is_symbol(sym)) bad_type(sym);
        Node form = next_arg();
        Node v = eval(form);
        push_arg(v);
        ++pairs;
    }
    // The stores run from the last pair to the first, so when a symbol occurs twice its first pair
    // decides the final value.
    for (int i = pairs; i-- > 0;) set_value(start[2 * i], values[i]);
    arg_sp = values;
    return NIL;
}

// ---- places -------------------------------------------------------------------

static void store_place(Node place, Node value);

// The argument forms of a place, consumed in order.
struct PlaceArgs {
    // store_cons_place registers the address of this field with protect, which keeps the unread
    // forms reachable while earlier ones are evaluated.
    Node rest;
};

// Returns the next form unevaluated, for callers that must keep it as a place or skip it;
// place_value is the evaluating variant.
static Node place_form(PlaceArgs* p) {
    if (!is_cons(p->rest)) raise_error("too few arguments", p->rest);
    Node f = car(p->rest);
    p->rest = cdr(p->rest);
    return f;
}

static void place_end(PlaceArgs* p) {
    if (p->rest != NIL) raise_error("too many arguments", p->rest);
}

static Node place_value(PlaceArgs* p) { return eval(place_form(p)); }

// Both array kinds check the index against their own length before writing, and a string also
// refuses a value that is not a character.
static void store_index(Node array, Node index, Node value) {
    if (!is_fixnum(index)) bad_type(index);
    int32_t i = fixnum_value(index);
    if (is_string(array)) {
        if (i < 0 || static_cast<uint32_t>(i) >= string_length(array)) raise_error("index out of range", index);
        if (!is_char(value)) raise_error("strings only contain characters", value);
        string_bytes(array)[i] = static_cast<unsigned char>(char_code(value));
    } else if (is_vector(array)) {
        if (i < 0 || static_cast<uint32_t>(i) >= node_count(array)) raise_error("index out of range", index);
        set_element(array, static_cast<uint32_t>(i), value);
    } else {
        bad_type(array);
    }
}

// Stores into a CONS place whose head is a built-in place or carries a user
// setter; returns the value SETF returns.
static Node store_cons_place(Node place, Node value) {
    Node head = car(place);
    if (!is_symbol(head)) bad_type(head);
    PlaceArgs p{cdr(place)};
    Node a = NIL, b = NIL, result = value;
    // These five slots match the unprotect(5) at the end. A branch that protects something more
    // must release it before it gets there.
    protect(&place, &value, &p.rest, &a, &b);
    if (head == sym_car || head == sym_cdr) {
        a = place_value(&p);
        place_end(&p);
        if (!is_cons(a)) bad_type(a);
        if (head == sym_car) set_car(a, value);
        else set_cdr(a, value);
    } else if (head == sym_nth) {
        a = place_value(&p);
        b = place_value(&p);
        place_end(&p);
        if (!is_fixnum(a)) bad_type(a);
        if (!is_list(b)) bad_type(b);
        // Index 1 takes one cdr step and reaches the second element. If the list runs out first,
        // nothing is stored and the value is still returned.
        for (int32_t i = fixnum_value(a); i > 0 && is_cons(b); --i) b = cdr(b);
        if (is_cons(b)) set_car(b, value);
    } else if (head == sym_aref) {
        a = place_value(&p);
        b = place_value(&p);
        place_end(&p);
        store_index(a, b, value);
    } else if (head == sym_elt) {
        a = place_value(&p);
        b = place_value(&p);
        place_end(&p);
        if (is_list(a)) {
            if (!is_fixnum(b)) bad_type(b);
            int32_t i = fixnum_value(b);
            Node l = a;
            for (int32_t k = i; k > 0 && is_cons(l); --k) l = cdr(l);
            // The walk does not move for a negative index, so the sign is tested separately. NIL
            // counts as a list here and fails for every index.
            if (!is_cons(l) || i < 0) raise_error("index out of range", b);
            set_car(l, value);
        } else {
            store_index(a, b, value);
        }
    } else if (head == sym_get) {
        a = place_value(&p);
        b = place_value(&p);
        // A default form in the place is skipped without being evaluated, since a store has no use
        // for it.
        if (p.rest != NIL) place_form(&p);
        place_end(&p);
        if (!is_symbol(a)) bad_type(a);
        put_property(a, value, b);
    } else if (head == sym_getf) {
        // The inner place is kept as a form, because a new property changes the head of the list
        // and has to be stored back through it.
        Node inner = place_form(&p);
        protect(&inner);
        if (!is_symbol(inner) && !is_cons(inner)) raise_error("bad place form", inner);
        b = place_value(&p);
        if (p.rest != NIL) place_form(&p);
        place_end(&p);
        a = eval(inner);
        Node cell_ = find_property_cell(a, b);
        // An existing property is changed in its cell. Otherwise the pair goes in front: storing 2
        // under Q in (P 1) gives (Q 2 P 1), which store_place writes to the inner place.
        if (cell_ != NIL) {
            set_car(cell_, value);
        } else {
            Node list = cons(value, a);
            list = cons(b, list);
            store_place(inner, list);
        }
        unprotect(1);
    } else if (head == sym_gethash) {
        a = place_value(&p);
        b = place_value(&p);
        if (p.rest != NIL) place_form(&p);
        place_end(&p);
        hash_store(a, b, value);
    } else if (head == sym_symbol_value || head == sym_symbol_function || head == sym_symbol_plist) {
        a = place_value(&p);
        place_end(&p);
        if (!is_symbol(a)) bad_type(a);
        if (head == sym_symbol_value) {
            if (is_constant(a)) no_assign(a);
            set_symbol_value(a, value);
        } else if (head == sym_symbol_function) {
            set_symbol_function(a, value);
        } else {
            set_symbol_plist(a, value);
        }
    } else {
        // The first kind of user setter is a function. It receives the evaluated place arguments
        // followed by the new value, and its result becomes the result of SETF.
        Node setter = get_property(head, sym_setf_prop);
        if (setter != NIL) {
            protect(&setter);
            Node* frame = begin_frame(setter);
            for (Node l = p.rest; is_cons(l); l = cdr(l)) {
                Node v = eval(car(l));
                push_arg(v);
            }
            push_arg(value);
            result = apply_frame(finish_frame(frame));
            unprotect(1);
        } else {
            // The second kind works like a macro: it receives the argument forms unevaluated, then
            // the value, and returns a form that is evaluated to do the store.
            setter = get_property(head, sym_setf_lambda_prop);
            if (setter == NIL) raise_failure("bad place form");
            protect(&setter);
            Node* frame = begin_frame(setter);
            for (Node l = p.rest; is_cons(l); l = cdr(l)) push_arg(car(l));
            push_arg(value);
            Node form = apply_frame(finish_frame(frame));
            result = eval(form);
            unprotect(1);
        }
    }
    unprotect(5);
    return result;
}

// The getf branch comes back through here, so a property list can sit inside another place, such
// as a GETF within a GETF.
static void store_place(Node place, Node value) {
    if (is_symbol(place)) set_value(place, value);
    else if (is_cons(place)) store_cons_place(place, value);
    else raise_failure("bad place form");
}

Node sf_setf() {
    Node result = NIL;
    while (more_args()) {
        Node place = next_arg();
        Node form = next_arg();
        // The new value is computed before the arguments of the place, which are evaluated later
        // in store_cons_place.
        Node value = eval(form);
        protect(&value);
        // Expansion comes before the type tests because a macro call may turn into a plain symbol.
        if (is_cons(place)) place = macroexpand_all(place);
        if (is_symbol(place)) {
            set_value(place, value);
            result = value;
        } else if (is_cons(place)) {
            protect(&place);
            result = store_cons_place(place, value);
            unprotect(1);
        } else {
            raise_failure("bad place form");
        }
        unprotect(1);
    }
    return result;
}

// Each place and value is pushed as a pair on the argument stack, and storing starts once every
// value is known. The arguments of a CONS place are evaluated during that second phase.
Node sf_psetf() {
    int pairs = 0;
    Node* saved = arg_sp;
    while (more_args()) {
        Node place = next_arg();
        Node form = next_arg();
        if (is_cons(place)) place = macroexpand_all(place);
        if (!is_symbol(place) && !is_cons(place)) raise_failure("bad place form");
        push_arg(place);
        Node v = eval(form);
        push_arg(v);
        ++pairs;
    }
    // Place i lies at saved[2 * i] with its value one above. As in sf_psetq, the last pair is
    // stored first.
    for (int i = pairs; i-- > 0;) {
        Node place = saved[2 * i], value = saved[2 * i + 1];
        if (is_symbol(place)) set_value(place, value);
        else store_cons_place(place, value);
    }
    arg_sp = saved;
    return NIL;
}

// ---- definitions --------------------------------------------------------------

static Node define(Node kind) {
    Node name = next_symbol();
    Node body = NIL;
    protect(&body);
    Node lambda_list = lambda_list_and_body(&body);
    bool is_macro = kind == sym_macro;
    // A function captures the environments around its definition, so a DEFUN inside a LET sees the
    // local variables. A macro is closed over none.
    Node c = make_closure(name, kind, lambda_list, body, is_macro ? NIL : lex_env, is_macro ? NIL : fun_env);
    // The closure is complete by now, so a malformed lambda list raises its error while the old
    // definition is still in place.
    set_symbol_function(name, c);
    unprotect(1);
    return name;
}

Node sf_defun() { return define(sym_lambda); }
Node sf_defmacro() { return define(sym_macro); }
