// The garbage collector.
#include "memory/gc.h"

#include "eval/context.h"
#include "eval/eval.h"
#include "host/services.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "numbers/numbers.h"
#include "startup/fatal.h"
#include "startup/system_symbols.h"
#include "symbols/packages.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Reclaims nodes that no root reaches and packs vector space, in the order set by collect_garbage.
// Marking sets a bit in each reachable node; compaction uses those bits and the still intact dead
// nodes to size and slide the vector blocks; empty vector segments above a threshold are then
// released. The sweep comes last, because it clears the bits and wipes dead nodes onto a new free
// list. Nodes never move, so references stay valid; only a block's data index changes.
constexpr int MAX_EXTRA_ROOTS = 256;
Node* extra_roots[MAX_EXTRA_ROOTS];
int extra_root_count = 0;

void mark(Node root);

// Marks the elements of a vector-like node: atoms directly, the rest recursively.
void mark_elements(NodeCell* c) {
    uint32_t count = c->w0;
    uint32_t data = c->w1;
    for (uint32_t i = 0; i < count; ++i) {
        Node e = Node{vec_base[data + i]};
        if (e == NIL) continue;
        NodeCell* ec = cell(e);
        // The type byte is only ORed, so a node already on the marking path keeps its LEFT_BIT.
        // Skipping marked elements also ends the recursion on cyclic vectors.
        if ((ec->type & MARK_BIT) || (ec->type & TYPE_MASK) < CONS) ec->type |= MARK_BIT;
        else mark(e);
    }
}

// Pointer-reversal marking: constant native stack along car/cdr chains.
void mark(Node root) {
    // Each level of vector nesting costs native stack through mark_elements. Running out here is
    // fatal, since links may be reversed and mark bits set, which no error return could undo.
    if (native_stack_left() < 256) fatal_error("Insufficient stack during GC");
    Node current = root, parent = NIL;
    for (;;) {
        NodeCell* c = cell(current);
        // Example for a root pair with car X and cdr Y: going to X sets LEFT_BIT and stores the
        // parent in w0. Coming back restores X in w0, clears the bit, stores the parent in w1 and
        // goes to Y. The second return restores Y.
        if (!(c->type & MARK_BIT)) {
            unsigned t = c->type & TYPE_MASK;
            c->type |= MARK_BIT;
            if (is_pair_type(t)) {
                Node a{c->w0};
                if (a != NIL) {
                    // LEFT_BIT tells the climb which word holds the parent link: w0 when set, w1
                    // when clear.
                    c->type |= LEFT_BIT;
                    c->w0 = node_offset(parent);
                    parent = current;
                    current = a;
                    continue;
                }
                Node d{c->w1};
                if (d != NIL) {
                    c->w1 = node_offset(parent);
                    parent = current;
                    current = d;
                    continue;
                }
            } else if (is_vector_type(t) && c->w1 != 0) {
                // A data index of 0 means the node has no block yet, so there are no elements to
                // read.
                mark_elements(c);
            }
        }
        // Climb back up until a cdr remains to be visited.
        for (;;) {
            // A NIL parent marks the root's level. NIL can serve as this end mark because it is
            // never entered as a child.
            if (parent == NIL) return;
            NodeCell* p = cell(parent);
            if (p->type & LEFT_BIT) {
                p->type &= static_cast<uint8_t>(~LEFT_BIT);
                Node grand{p->w0};
                p->w0 = node_offset(current);
                Node d{p->w1};
                if (d != NIL) {
                    p->w1 = node_offset(grand);
                    current = d;
                    break;  // visit the cdr, parent unchanged
                }
                current = parent;
                parent = grand;
            } else {
                Node grand{p->w1};
                p->w1 = node_offset(current);
                current = parent;
                parent = grand;
            }
        }
    }
}

inline void mark_if(Node n) {
    if (n != NIL) mark(n);
}

void mark_root_slot(Node* p) { mark_if(*p); }

void mark_roots() {
    mark_if(package_list);
    mark_if(lex_env);
    mark_if(fun_env);
    mark_if(dyn_bindings);
    // NIL is marked once by name, since every other path skips it. Without this its own vector
    // block would be dropped by compaction.
    mark(NIL);
    mark_if(unbound_marker);
    // This stack holds addresses of node variables and runs from eval_sp up to its top, so the
    // variable's present value is marked. The argument stack below holds the nodes themselves.
    for (Node** p = eval_sp; p < eval_stack_top(); ++p) mark_if(**p);
    for (Node* p = arg_stack; p < arg_sp; ++p) mark_if(*p);
    for (int i = 0; i < result_count; ++i) mark_if(results[i]);
    // Besides the design's roots: what live Contexts hold, the system symbol
    // pointers (a user may unintern a system symbol) and registered globals.
    for (Context* cx = context_chain; cx; cx = cx->enclosing) {
        mark_if(cx->expr);
        mark_if(cx->target);
        mark_if(cx->env);
        mark_if(cx->fenv);
        mark_if(cx->denv);
    }
    mark_if(jump_value);
    for_each_system_symbol(mark_root_slot);
    for (int i = 0; i < extra_root_count; ++i) mark_if(*extra_roots[i]);
}

// Slides the surviving blocks of every vector segment down.
void compact_vector_space() {
    // The loop reads each segment's end from its header, and the current segment's header lags
    // behind vector_free until this call.
    write_back_vector_free();
    for (uint32_t s = vector_segment_list; s; s = vec_base[s + VSEG_NEXT]) {
        uint32_t src = s + VSEG_DATA, dst = src, end = vec_base[s + VSEG_FREE];
        while (src < end) {
            Node owner{vec_base[src]};
            NodeCell* c = cell(owner);
            // The extra word is the back pointer to the owner. A dead owner still has its type and
            // count, which is why the sweep must not have run yet.
            uint32_t size = data_words(c->type & TYPE_MASK, c->w0) + 1;
            if (c->type & MARK_BIT) {
                if (src != dst) {
                    // Copying upward is right for overlapping ranges because dst is below src.
                    // With data starting at 1027, a dead block of 4 words and then a live one at
                    // 1031, the live block moves to 1027 and its owner's w1 becomes 1028.
                    for (uint32_t i = 0; i < size; ++i) vec_base[dst + i] = vec_base[src + i];
                    c->w1 = dst + 1;
                }
                dst += size;
            }
            src += size;
        }
        vec_base[s + VSEG_FREE] = dst;
    }
    vector_current = 0;
}

void release_surplus_vector_segments() {
    vector_current = 0;
    if (vector_segment_list) {
        vector_current = vector_segment_list;
        vector_free = vec_base[vector_current + VSEG_FREE];
        vector_top = vec_base[vector_current + VSEG_TOP];
    }
    recount_vector_space();
    // With a factor of 3 and a segment size of 10000, empty segments are released only while more
    // than 40000 words are free.
    int64_t threshold = static_cast<int64_t>(mem.vector_free_factor + 1) * mem.vector_segment_size;
    uint32_t prev = 0;
    for (uint32_t s = vector_segment_list; s && mem.free_vector_words > threshold;) {
        // The link is read first, as the header goes away with the segment.
        uint32_t next = vec_base[s + VSEG_NEXT];
        if (vec_base[s + VSEG_FREE] == s + VSEG_DATA) {
            mem.free_vector_words -= static_cast<int32_t>(vec_base[s + VSEG_TOP] - vec_base[s + VSEG_FREE]);
            release_vector_segment(s, prev);
        } else {
            // prev advances only past segments that stay, so it remains a valid predecessor for
            // unlinking.
            prev = s;
        }
        s = next;
    }
    vector_current = vector_segment_list;
    if (vector_current) {
        vector_free = vec_base[vector_current + VSEG_FREE];
        vector_top = vec_base[vector_current + VSEG_TOP];
    } else {
        vector_free = vector_top = 0;
    }
}

void sweep() {
    // The list is rebuilt from nothing: nodes that were already free are unmarked too and get
    // linked again.
    free_list = NIL;
    mem.free_nodes = 0;
    for (int32_t s = 0; s < node_segment_count; ++s) {
        NodeSegment seg = node_segment_list[s];
        char* first = node_base + seg.first;
        // Table entries are found by position, so they are kept even when nothing refers to them;
        // only their mark bits are cleared.
        if (s < 2) {  // the fixnum and character tables
            for (uint32_t i = 0; i < seg.count; ++i)
                reinterpret_cast<NodeCell*>(first + i * NODE_SIZE)->type &= static_cast<uint8_t>(~MARK_BIT);
            continue;
        }
        for (uint32_t i = 0; i < seg.count; ++i) {
            NodeCell* c = reinterpret_cast<NodeCell*>(first + i * NODE_SIZE);
            if (c->type & MARK_BIT) {
                c->type &= static_cast<uint8_t>(~MARK_BIT);
                continue;
            }
            if (c->type == STREAM) {
                int32_t index = static_cast<int32_t>(c->w0);
                // An unreachable stream gives back its host file. Console slots and the index -1
                // of a closed stream are left alone.
                if (index > SLOT_CONSOLE) host_close(index);
            }
            c->type = FREE;
            c->flags = 0;
            c->w0 = 0;
            c->w1 = node_offset(free_list);
            free_list = Node{seg.first + i * NODE_SIZE};
            ++mem.free_nodes;
        }
    }
}

#if TARVEK_HEAP_CHECK
void heap_check() {
    int32_t free_count = 0;
    for (int32_t s = 0; s < node_segment_count; ++s) {
        NodeSegment seg = node_segment_list[s];
        for (uint32_t i = 0; i < seg.count; ++i) {
            Node n{seg.first + i * NODE_SIZE};
            NodeCell* c = cell(n);
            unsigned t = c->type;
            if (t & (MARK_BIT | LEFT_BIT)) fatal_error("heap check: mark bit left");
            if (t == FREE) {
                ++free_count;
                continue;
            }
            if (t == 3 || t == 14 || t == 15 || t == 16 || t == 22 || t > PACKAGE) fatal_error("heap check: bad node type");
            // The word before a block's data must name the node that owns it; compaction finds
            // owners through this word.
            if ((is_vector_type(t) || t == STRING || t == BIGNUM) && c->w1 != 0 &&
                vec_base[c->w1 - 1] != node_offset(n))
                fatal_error("heap check: bad back pointer");
        }
    }
    if (free_count != mem.free_nodes) fatal_error("heap check: free count");
    int32_t listed = 0;
    // The walk counts linked nodes, while the count above relied on the type byte alone.
    for (Node f = free_list; f != NIL; f = Node{cell(f)->w1}) ++listed;
    if (listed != mem.free_nodes) fatal_error("heap check: free list length");
}
#endif

bool collecting = false;

}  // namespace

// The address is kept, not the value, so later assignments to the variable are seen. The variable
// must therefore outlive all collections.
void gc_register_root(Node* root) {
    if (extra_root_count == MAX_EXTRA_ROOTS) fatal_error("too many collector roots");
    extra_roots[extra_root_count++] = root;
}

// A node keeps its offset through a collection, but an unreachable one may be swept and handed out
// again, so a remembered reference needs this check.
uint32_t gc_epoch = 0;

// The registrations themselves stay in force; only the variables are cleared.
void gc_forget_roots() {
    for (int i = 0; i < extra_root_count; ++i) *extra_roots[i] = NIL;
}

void collect_garbage() {
    if (collecting) return;  // never re-entered (a hook or message allocating)
    long start = host_run_time();
    // Tested before any node is touched, so leaving for the top level is still possible here,
    // unlike in mark.
    if (native_stack_left() < 5000) {
        dbg_put("Insufficient stack left for GC  ");
        if (batch_mode) fatal_error("uncaught error");
        to_top_level();
    }
    // debug_io() is always a stream that can take the messages (the console
    // when *DEBUG-IO* holds something else): an error while the collector
    // prints would leave it half done.
    bool verbose = sym_gc_flag != NIL && special_value(sym_gc_flag) != NIL;
    Node out = verbose ? debug_io() : NIL;
    verbose = verbose && out != NIL;
    collecting = true;  // printing the messages may allocate: no nested collection
    if (verbose) {
        start_fresh_line(out);
        char text[64];
        snprintf(text, sizeof text, "[ gc: total %ld, ", static_cast<long>(mem.total_nodes));
        put_string(out, text);
    }
    ++gc_epoch;
    mark_roots();
    compact_vector_space();
    release_surplus_vector_segments();
    sweep();
    // NIL lies outside the node segments, so the sweep does not reach its mark bit.
    cell(NIL)->type &= static_cast<uint8_t>(~MARK_BIT);
    collecting = false;
#if TARVEK_HEAP_CHECK
    // In stress mode every allocation collects, and a heap pass each time would be too slow.
    if (!gc_stress) heap_check();
#endif
    mem.collections += 1;
    if (sym_gc_hook != NIL && special_value(sym_gc_hook) != NIL) {
        // Bind *GC-HOOK* to NIL; the value is cleared before the binding is
        // allocated, so a collection inside the binding does not call it.
        Node hook = symbol_value(sym_gc_hook);
        Node saved = dyn_bindings;
        protect(&hook, &saved);
        set_symbol_value(sym_gc_hook, NIL);
        // The pair holds the old value, from which unbind_to restores the hook. It needs no
        // protection of its own, because cons protects its arguments.
        Node entry = cons(sym_gc_hook, hook);
        dyn_bindings = cons(entry, dyn_bindings);
        Node total = make_fixnum(mem.total_nodes);
        // The next make_fixnum may collect, and total is held only in this local variable.
        protect(&total);
        Node free_count = make_fixnum(mem.free_nodes);
        call2(hook, total, free_count);
        unbind_to(saved);
        unprotect(3);
    }
    if (verbose) {
        char text[64];
        snprintf(text, sizeof text, "%ld free ]\n", static_cast<long>(mem.free_nodes));
        collecting = true;
        // The stream is fetched again because the hook may have changed it.
        put_string(debug_io(), text);
        collecting = false;
    }
    mem.collection_time += static_cast<int32_t>(host_run_time() - start);
}
