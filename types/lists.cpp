// List built-ins: the CxR family, construction, measurement, MEMBER and
// ASSOC, tree substitution, the mapping family, destructive modification,
// SORT and the set functions.
#include "types/lists.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "startup/builtins.h"
#include "startup/function_table.h"
#include "startup/system_symbols.h"
#include "types/matching.h"
#include "types/sequences.h"

#include <cstring>

// The most elements a SORT split may pass (its step counter's limit).
static constexpr int32_t SORT_STEP_MAX = 1000000;


int32_t count_conses(Node list) {
    int32_t n = 0;
    const int32_t bound = circularity_bound();
    for (; is_cons(list); list = cdr(list))
        if (++n > bound) circular_list_error();
    return n;
}

Node last_cons(Node list) {
    int32_t n = 0;
    const int32_t bound = circularity_bound();
    while (is_cons(cdr(list))) {
        list = cdr(list);
        if (++n > bound) circular_list_error();
    }
    return list;
}

// Appends cell to the list *head .. *tail (both protected by the caller).
static inline void append_cell(Node* head, Node* tail, Node cell) {
    if (*tail == NIL) *head = cell;
    else set_cdr(*tail, cell);
    *tail = cell;
}

// ---- access ------------------------------------------------------------------

// The path letters are read from the right: CADDR takes cdr, cdr, car.
Node cxr_path(const char* path) {
    Node x = next_list();
    last_arg();
    for (size_t i = strlen(path); i-- > 0;) {
        if (is_cons(x)) x = path[i] == 'a' ? car(x) : cdr(x);
        else if (x == NIL) return NIL;
        else raise_error("bad argument", unbound_marker);
    }
    return x;
}

Node fn_last() {
    Node list = next_list();
    last_arg();
    return list == NIL ? NIL : last_cons(list);
}

// Fetches the index and the list of NTH and NTHCDR and takes up to n cdrs.
static Node nth_tail() {
    int32_t n = next_fixnum();
    Node list = next_list();
    last_arg();
    if (n < 0) raise_error("bad argument", unbound_marker);
    while (n-- > 0 && is_cons(list)) list = cdr(list);
    return list;
}

Node fn_nthcdr() { return nth_tail(); }

Node fn_nth() {
    Node x = nth_tail();
    return is_cons(x) ? car(x) : x;
}

// ---- construction -------------------------------------------------------------

Node fn_cons() {
    Node a = next_arg();
    Node d = next_arg();
    last_arg();
    return cons(a, d);
}

// The arguments stay in the frame and cons protects its own arguments, so
// building from the last argument backwards needs no protection.
Node fn_list() {
    Node* args = arg_ptr;
    int n = arg_count;
    pop_rest();
    Node result = NIL;
    while (n > 0) result = cons(args[--n], result);
    return result;
}

Node fn_list_star() {
    if (arg_count <= 0) too_few();
    Node* args = arg_ptr;
    int n = arg_count;
    pop_rest();
    Node result = args[--n];
    while (n > 0) result = cons(args[--n], result);
    return result;
}

Node fn_append() {
    Node* args = arg_ptr;
    int n = arg_count;
    pop_rest();
    if (n == 0) return NIL;
    Node head = NIL, tail = NIL;
    protect(&head, &tail);
    for (int i = 0; i < n - 1; ++i) {
        Node x = args[i];
        count_conses(x);  // the circularity bound, before anything is copied
        for (; is_cons(x); x = cdr(x)) append_cell(&head, &tail, cons(car(x), NIL));
        if (x != NIL) bad_type(args[i]);
    }
    if (tail == NIL) head = args[n - 1];
    else set_cdr(tail, args[n - 1]);
    unprotect(2);
    return head;
}

Node fn_butlast() {
    Node list = next_list();
    Node count_node = NIL;
    int32_t n = 1;
    if (more_args()) {
        count_node = next_arg_of_type(FIXNUM);
        n = fixnum_value(count_node);
    }
    last_arg();
    if (n < 0) raise_error("bad index", count_node);
    int32_t length = count_conses(list);
    if (n >= length) return NIL;
    Node head = NIL, tail = NIL;
    protect(&head, &tail);
    for (int32_t i = length - n; i > 0; --i, list = cdr(list)) append_cell(&head, &tail, cons(car(list), NIL));
    unprotect(2);
    return head;
}

// ---- measurement --------------------------------------------------------------

Node fn_length() {
    Node x = next_arg();
    last_arg();
    if (is_list(x)) return make_fixnum(count_conses(x));
    if (is_string(x)) return make_fixnum(static_cast<int32_t>(string_length(x)));
    if (is_vector(x)) return make_fixnum(static_cast<int32_t>(node_count(x)));
    bad_type(x);
}

// A fast pointer two conses and a slow pointer one cons per step: they meet
// only on a cycle.
Node fn_list_length() {
    Node list = next_list();
    last_arg();
    int32_t n = 0;
    Node fast = list, slow = list;
    while (is_cons(fast)) {
        fast = cdr(fast);
        ++n;
        if (!is_cons(fast)) break;
        fast = cdr(fast);
        ++n;
        slow = cdr(slow);
        if (fast == slow) return NIL;
    }
    return make_fixnum(n);
}

// ---- MEMBER and ASSOC ------------------------------------------------------------

// Advances the slow pointer of the two-per-pass walks. A test function may
// have cut the list, so the pointer stays on the last cons it reached.
static inline Node slow_step(Node slow) { return is_cons(cdr(slow)) ? cdr(slow) : slow; }

// Two conses per pass and a slow pointer one per pass from the head. A
// cycle, and a dotted tail at either step, are "not a proper list".
static Node member_walk(const Matcher* m, Node list) {
    Node x = list, slow = list;
    protect(&x, &slow);
    while (is_cons(x)) {
        if (matches(m, car(x))) break;
        x = cdr(x);
        if (!is_cons(x)) break;
        if (matches(m, car(x))) break;
        if (x == slow) raise_error("not a proper list", car(x));
        slow = slow_step(slow);
        x = cdr(x);
    }
    unprotect(2);
    if (x != NIL && !is_cons(x)) raise_error("not a proper list", x);
    return x;
}

Node fn_member() {
    Node item = next_arg();
    Node list = next_list();
    Matcher m;
    get_matcher(&m, MATCH_ITEM, item);
    last_key();
    return member_walk(&m, list);
}

// As MEMBER's walk, but elements that are not conses are skipped and the walk
// ends silently with NIL at a non-cons tail or a cycle.
static Node assoc_walk(const Matcher* m, Node alist) {
    Node x = alist, slow = alist, e = NIL, found = NIL;
    protect(&x, &slow, &e);
    while (is_cons(x)) {
        e = car(x);
        if (is_cons(e) && matches(m, car(e))) { found = e; break; }
        x = cdr(x);
        if (!is_cons(x)) break;
        e = car(x);
        if (is_cons(e) && matches(m, car(e))) { found = e; break; }
        if (x == slow) break;
        slow = slow_step(slow);
        x = cdr(x);
    }
    unprotect(3);
    return found;
}

Node fn_assoc() {
    Node item = next_arg();
    Node alist = next_list();
    Matcher m;
    get_matcher(&m, MATCH_ITEM, item);
    last_key();
    return assoc_walk(&m, alist);
}

// ---- tree substitution -----------------------------------------------------------

// What replaces a subtree: SUBST's new value where old matches, or the cdr
// of the first alist entry whose car matches (SUBLIS).
struct Substitution {
    Matcher m;       // SUBST and the NSUBST family: old or the predicate
    Node new_value;  // an argument of the built-in
    Node alist;      // SUBLIS, NSUBLIS (an argument), else NIL
    bool by_alist;
    bool eql_alist;  // the alist test is the EQL built-in
};

// Whether the subtree is replaced; the replacement goes to *out, which the
// caller protects. May collect.
static bool find_replacement(const Substitution* s, Node tree, Node* out) {
    if (!s->by_alist) {
        if (!matches(&s->m, tree)) return false;
        *out = s->new_value;
        return true;
    }
    Node keyed = s->m.key == NIL ? tree : apply_key(s->m.key, tree);
    Node a = s->alist;
    protect(&keyed, &a);
    bool found = false;
    int32_t steps = 0;
    const int32_t bound = circularity_bound();
    for (; is_cons(a); a = cdr(a)) {
        if (++steps > bound) circular_list_error();
        Node e = car(a);
        if (!is_cons(e)) continue;
        bool same = s->eql_alist ? eql(keyed, car(e)) : test_two(keyed, car(e), s->m.function, NIL);
        if (same == s->m.sense) {
            *out = cdr(car(a));
            found = true;
            break;
        }
    }
    unprotect(2);
    return found;
}

// Copies the cars of the conses from `from` up to `to` onto the result.
static void copy_span(Node* head, Node* tail, Node from, Node to) {
    for (; from != to; from = cdr(from)) append_cell(head, tail, cons(car(from), NIL));
}

// SUBST and SUBLIS. The cdr chain is walked in a loop and the cars are
// visited recursively. Conses are copied only up to the last changed
// position; the rest of the chain is shared, exactly as a visit of car and
// cdr that keeps every unchanged cons would share it.
static Node subst_tree(const Substitution* s, Node tree) {
    check_native_stack();
    Node repl = NIL, head = NIL, tail = NIL, pending = tree, x = tree, a = NIL;
    protect(&tree, &repl, &head, &tail, &pending, &x, &a);
    int32_t steps = 0;
    const int32_t bound = circularity_bound();
    Node result;
    for (;;) {
        if (find_replacement(s, x, &repl)) {
            copy_span(&head, &tail, pending, x);
            if (tail == NIL) head = repl;
            else set_cdr(tail, repl);
            result = head;
            break;
        }
        if (!is_cons(x)) {
            if (tail == NIL) result = tree;
            else {
                set_cdr(tail, pending);
                result = head;
            }
            break;
        }
        a = subst_tree(s, car(x));
        if (a != car(x)) {
            copy_span(&head, &tail, pending, x);
            append_cell(&head, &tail, cons(a, NIL));
            pending = cdr(x);
        }
        x = cdr(x);
        if (++steps > bound) circular_list_error();
    }
    unprotect(7);
    return result;
}

// The NSUBST family and NSUBLIS: the value of a place is replaced, or its
// car place is processed recursively and its cdr place in the loop.
static Node nsubst_tree(const Substitution* s, Node tree) {
    check_native_stack();
    Node repl = NIL, x = tree;
    protect(&tree, &repl, &x);
    if (find_replacement(s, tree, &repl)) {
        unprotect(3);
        return repl;
    }
    int32_t steps = 0;
    const int32_t bound = circularity_bound();
    while (is_cons(x)) {
        Node a = nsubst_tree(s, car(x));
        if (a != car(x)) set_car(x, a);
        if (find_replacement(s, cdr(x), &repl)) {
            set_cdr(x, repl);
            break;
        }
        x = cdr(x);
        if (++steps > bound) circular_list_error();
    }
    unprotect(3);
    return tree;
}

// Fetches new, old (or the predicate) and the tree with the keywords.
static Node substitute_in_tree(MatchMode mode, bool in_place) {
    Substitution s;
    s.new_value = next_arg();
    Node old = next_arg();
    Node tree = next_arg();
    get_matcher(&s.m, mode, old);
    last_key();
    s.alist = NIL;
    s.by_alist = false;
    s.eql_alist = false;
    return in_place ? nsubst_tree(&s, tree) : subst_tree(&s, tree);
}

// Fetches the alist and the tree of SUBLIS and NSUBLIS.
static Node sublis_in_tree(bool in_place) {
    Substitution s;
    s.alist = next_list();
    Node tree = next_arg();
    get_matcher(&s.m, MATCH_ITEM, NIL);
    last_key();
    s.new_value = NIL;
    s.by_alist = true;
    s.eql_alist = is_eql_function(s.m.function);
    return in_place ? nsubst_tree(&s, tree) : subst_tree(&s, tree);
}

Node fn_subst() { return substitute_in_tree(MATCH_ITEM, false); }
Node fn_nsubst() { return substitute_in_tree(MATCH_ITEM, true); }
Node fn_nsubst_if() { return substitute_in_tree(MATCH_IF, true); }
Node fn_nsubst_if_not() { return substitute_in_tree(MATCH_IF_NOT, true); }
Node fn_sublis() { return sublis_in_tree(false); }
Node fn_nsublis() { return sublis_in_tree(true); }

// ---- mapping ------------------------------------------------------------------------

enum MapResult { MAP_FIRST, MAP_LIST, MAP_JOIN };

// The six mapping functions. The current position of every list is kept in
// its own argument slot of the built-in's frame (a collector root).
static Node map_lists(bool tails, MapResult how) {
    Node function = next_arg();
    if (arg_count <= 0) too_few();
    Node* lists = arg_ptr;
    const int n = arg_count;
    pop_rest();
    for (int i = 0; i < n; ++i)
        if (!is_list(lists[i])) bad_type(lists[i]);
    Node first = lists[0], head = NIL, tail = NIL, r = NIL;
    protect(&first, &head, &tail, &r);
    int32_t passes = 0;
    const int32_t bound = circularity_bound();
    for (;;) {
        if (++passes > bound) circular_list_error();
        int i = 0;
        while (i < n && is_cons(lists[i])) ++i;
        if (i < n) break;  // the shortest list decides
        Node* frame = begin_frame(function);
        for (i = 0; i < n; ++i) {
            Node l = lists[i];
            push_arg(tails ? l : car(l));
            lists[i] = cdr(l);
        }
        r = apply_frame(finish_frame(frame));
        if (how == MAP_LIST) {
            append_cell(&head, &tail, cons(r, NIL));
        } else if (how == MAP_JOIN && r != NIL) {
            if (!is_cons(r)) raise_error("non-list to concatenate", r);
            if (tail == NIL) head = r;
            else set_cdr(tail, r);
            tail = last_cons(r);
        }
    }
    unprotect(4);
    return how == MAP_FIRST ? first : head;
}

Node fn_mapc() { return map_lists(false, MAP_FIRST); }
Node fn_mapcar() { return map_lists(false, MAP_LIST); }
Node fn_mapl() { return map_lists(true, MAP_FIRST); }
Node fn_maplist() { return map_lists(true, MAP_LIST); }
Node fn_mapcan() { return map_lists(false, MAP_JOIN); }
Node fn_mapcon() { return map_lists(true, MAP_JOIN); }

// ---- destructive modification ------------------------------------------------------

Node fn_rplaca() {
    Node c = next_cons();
    Node v = next_arg();
    last_arg();
    set_car(c, v);
    return c;
}

Node fn_rplacd() {
    Node c = next_cons();
    Node v = next_arg();
    last_arg();
    set_cdr(c, v);
    return c;
}

Node fn_nconc() {
    Node* args = arg_ptr;
    const int n = arg_count;
    pop_rest();
    if (n == 0) return NIL;
    Node result = NIL, tail = NIL;
    for (int i = 0; i < n - 1; ++i) {
        Node a = args[i];
        if (a == NIL) continue;
        if (!is_cons(a)) bad_type(a);
        if (tail == NIL) result = a;
        else set_cdr(tail, a);
        tail = last_cons(a);
    }
    if (tail == NIL) return args[n - 1];
    set_cdr(tail, args[n - 1]);
    return result;
}

// ---- SORT ---------------------------------------------------------------------------

// The ordering built-ins whose test on two reals is made inline.
static bool is_builtin(Node f, Handler h) {
    return node_type(f) == SUBR && function_table[subr_index(f)].handler == h;
}

// predicate(a, b) is not NIL. `<` and `>` on two fixnums or flonums are
// compared inline: the result is the same and no frame is built.
static bool sort_before(Node predicate, int order, Node a, Node b) {
    if (order != 0) {
        if (is_fixnum(a) && is_fixnum(b))
            return order < 0 ? fixnum_value(a) < fixnum_value(b) : fixnum_value(a) > fixnum_value(b);
        if (is_flonum(a) && is_flonum(b))
            return order < 0 ? flonum_value(a) < flonum_value(b) : flonum_value(a) > flonum_value(b);
    }
    return call2(predicate, a, b) != NIL;
}

static inline Node key_of(Node key, Node x) { return key == NIL ? x : apply_key(key, x); }

// Merges two sorted lists. a is taken when predicate(ka, kb) holds, or when
// predicate(kb, ka) does not (asked only after the first failed), which
// keeps equal elements in their order. A key is computed when its element
// becomes a head.
static Node merge_lists(Node a, Node b, Node predicate, int order, Node key) {
    Node head = NIL, tail = NIL, ka = NIL, kb = NIL;
    protect(&a, &b, &head, &tail, &ka, &kb);
    ka = key_of(key, car(a));
    kb = key_of(key, car(b));
    for (;;) {
        bool take_a = sort_before(predicate, order, ka, kb) || !sort_before(predicate, order, kb, ka);
        if (take_a) {
            Node c = a;
            a = cdr(a);
            append_cell(&head, &tail, c);
            if (!is_cons(a)) {
                set_cdr(tail, b);
                break;
            }
            ka = key_of(key, car(a));
        } else {
            Node c = b;
            b = cdr(b);
            append_cell(&head, &tail, c);
            if (!is_cons(b)) {
                set_cdr(tail, a);
                break;
            }
            kb = key_of(key, car(b));
        }
    }
    unprotect(6);
    return head;
}

static Node merge_sort(Node list, Node predicate, int order, Node key) {
    check_native_stack();
    if (!is_cons(list) || !is_cons(cdr(list))) return list;
    // Split after the first floor(n/2) conses.
    Node slow = list, fast = list, last = list;
    int32_t steps = 0;
    while (is_cons(fast) && is_cons(cdr(fast))) {
        fast = cdr(cdr(fast));
        last = slow;
        slow = cdr(slow);
        steps += 2;
        if (steps > SORT_STEP_MAX) too_long();
    }
    set_cdr(last, NIL);
    Node a = list, b = slow;
    protect(&a, &b);
    a = merge_sort(a, predicate, order, key);
    b = merge_sort(b, predicate, order, key);
    Node result = merge_lists(a, b, predicate, order, key);
    unprotect(2);
    return result;
}

Node sort_list(Node list, Node predicate, Node key) {
    int order = is_builtin(predicate, fn_num_compare<CMP_LT>) ? -1
              : is_builtin(predicate, fn_num_compare<CMP_GT>) ? 1
                                                              : 0;
    protect(&list);
    list = merge_sort(list, predicate, order, key);
    unprotect(1);
    return list;
}

// Lists are relinked in place; a string or vector is sorted as a fresh list
// of its elements and a new string or vector is made from it.
Node fn_sort() {
    Node seq = next_arg();
    Node predicate = next_arg();
    Node key = get_key_function();
    last_key();
    if (seq == NIL) return NIL;
    if (is_cons(seq)) return sort_list(seq, predicate, key);
    if (!is_string(seq) && !is_vector(seq)) bad_type(seq);
    Node list = sequence_to_list(seq);
    protect(&list);
    list = sort_list(list, predicate, key);
    Node result = is_string(seq) ? list_to_string(list, seq) : list_to_vector(list);
    unprotect(1);
    return result;
}

// ---- sets -----------------------------------------------------------------------------

// Whether some element e of list matches: test(m->item, key(e)). The item is
// already keyed and protected by the caller.
static bool list_has(const Matcher* m, Node list) {
    Node x = list;
    protect(&x);
    int32_t steps = 0;
    const int32_t bound = circularity_bound();
    bool found = false;
    for (; is_cons(x); x = cdr(x)) {
        if (++steps > bound) circular_list_error();
        if (matches(m, car(x))) {
            found = true;
            break;
        }
    }
    unprotect(1);
    return found;
}

// Whether key(x) matches some key(e) of list.
static bool has_keyed(Matcher* m, Node x, Node list) {
    Node kx = key_of(m->key, x);
    protect(&kx);
    m->item = kx;
    bool found = list_has(m, list);
    unprotect(1);
    return found;
}

Node fn_adjoin() {
    Node item = next_arg();
    Node list = next_list();
    Matcher m;
    get_matcher(&m, MATCH_ITEM, NIL);
    last_key();
    return has_keyed(&m, item, list) ? list : cons(item, list);
}

enum SetOp { SET_UNION, SET_INTERSECTION, SET_DIFFERENCE, SET_SUBSET };

// The walk is over list2 for UNION and INTERSECTION (looking in list1), over
// list1 for SET-DIFFERENCE and SUBSETP (looking in list2); results are
// consed onto the front.
static Node set_operation(SetOp op) {
    Node list1 = next_list();
    Node list2 = next_list();
    Matcher m;
    get_matcher(&m, MATCH_ITEM, NIL);
    last_key();
    const bool over_second = op == SET_UNION || op == SET_INTERSECTION;
    Node x = over_second ? list2 : list1;
    Node other = over_second ? list1 : list2;
    Node result = op == SET_UNION ? list1 : NIL;
    protect(&x, &result);
    int32_t steps = 0;
    const int32_t bound = circularity_bound();
    for (; is_cons(x); x = cdr(x)) {
        if (++steps > bound) circular_list_error();
        bool found = has_keyed(&m, car(x), other);
        if (op == SET_SUBSET) {
            if (!found) break;
        } else if (found == (op == SET_INTERSECTION)) {
            result = cons(car(x), result);
        }
    }
    if (op == SET_SUBSET) result = is_cons(x) ? NIL : sym_t;
    unprotect(2);
    return result;
}

Node fn_union() { return set_operation(SET_UNION); }
Node fn_intersection() { return set_operation(SET_INTERSECTION); }
Node fn_set_difference() { return set_operation(SET_DIFFERENCE); }
Node fn_subsetp() { return set_operation(SET_SUBSET); }
