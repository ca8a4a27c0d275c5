// Node allocation, vector space, the growth policy, the memory statistics and
// the node constructors; the built-ins GC, EXPAND, ALLOC and ROOM.
#include "memory/alloc.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "io/streams.h"
#include "memory/arena.h"
#include "memory/gc.h"
#include "startup/builtins.h"
#include "startup/fatal.h"
#include "startup/system_symbols.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Hands out fixed-size nodes from a linked free list and variable-size data blocks from vector
// segments, and builds the Lisp object kinds on top of both. A vector-like object takes a node
// first, then a block whose leading word points back to that node. When either space runs short,
// the code collects garbage and then may add a segment, so a constructor must protect the nodes it
// still needs across an allocation. The counters here steer that growth, and memory_init must set
// them before the first node is taken.
MemoryStats mem;
NodeSegment* node_segment_list = nullptr;
int32_t node_segment_count = 0;
static int32_t node_segment_capacity = 0;
// Offset of the node for FIXNUM_TABLE_MIN. Values follow in order, so the node for v lies at this
// offset plus (v - FIXNUM_TABLE_MIN) * NODE_SIZE.
uint32_t fixnum_table_first = 0;
uint32_t char_table_first = 0;
Node free_list = NIL;
bool gc_stress = false;

// Vector positions are word indices into vec_base, and 0 means none. vector_free and vector_top
// are working copies for the segment vector_current; its header's VSEG_FREE is out of date until
// write_back_vector_free runs.
uint32_t vector_segment_list = 0;
uint32_t vector_free = 0;
uint32_t vector_top = 0;
uint32_t vector_current = 0;

// ---- node segments ----------------------------------------------------------

bool add_node_segment(int32_t count) {
    if (count <= 0) return false;
    if (node_segment_count == node_segment_capacity) {
        int32_t cap = node_segment_capacity ? node_segment_capacity * 2 : 64;
        // The result goes to a separate pointer, so a failed realloc leaves the old list and its
        // capacity valid. Capacity runs 64, 128, 256 and so on.
        auto* grown = static_cast<NodeSegment*>(realloc(node_segment_list, sizeof(NodeSegment) * cap));
        if (!grown) return false;
        node_segment_list = grown;
        node_segment_capacity = cap;
    }
    uint32_t first = node_arena_grow(static_cast<uint32_t>(count) * NODE_SIZE);
    // Offset 0 belongs to the static NIL node, so it can serve as the failure result. The counters
    // change only after this point.
    if (first == 0) return false;
    node_segment_list[node_segment_count++] = {first, static_cast<uint32_t>(count)};
    mem.total_nodes += count;
    mem.free_nodes += count;
    mem.total_bytes += count * static_cast<int32_t>(NODE_SIZE) + NODE_SEGMENT_HEADER;
    mem.node_segments += 1;
    // Push from the first node to the last: the last becomes the head.
    for (int32_t i = 0; i < count; ++i) {
        Node n{first + static_cast<uint32_t>(i) * NODE_SIZE};
        NodeCell* c = cell(n);
        c->type = FREE;
        c->w0 = 0;
        // A free node keeps its link in w1. With three nodes added, the list runs third, second,
        // first, then the old list.
        c->w1 = node_offset(free_list);
        free_list = n;
    }
    return true;
}

// A table segment: its nodes are never free.
static uint32_t add_table_segment(int32_t count, uint8_t type, int32_t first_value) {
    int32_t before_free = mem.free_nodes;
    Node before_list = free_list;
    if (!add_node_segment(count)) fatal_error("insufficient memory");
    // add_node_segment has just pushed these nodes on the free list. Putting the old head and
    // count back takes them off again, or the allocator would hand out table entries as new nodes.
    // They still count in mem.total_nodes.
    free_list = before_list;
    mem.free_nodes = before_free;
    uint32_t first = node_segment_list[node_segment_count - 1].first;
    for (int32_t i = 0; i < count; ++i) {
        NodeCell* c = cell(Node{first + static_cast<uint32_t>(i) * NODE_SIZE});
        c->type = type;
        c->w0 = static_cast<uint32_t>(first_value + i);
        c->w1 = 0;
    }
    return first;
}

// NIL is made as an ordinary symbol, copied into the static node at offset 0
// (its block's back pointer redirected there), and made a constant whose
// value is NIL; the ordinary node becomes FREE.
static void init_nil() {
    Node sym = new_symbol("NIL");
    NodeCell* c = cell(sym);
    *cell(NIL) = *c;
    // The word before a block's data names its owner. It must follow the copied cell to offset 0,
    // since the ordinary node gives the block up below by clearing its w1.
    vec_base[c->w1 - 1] = node_offset(NIL);
    set_symbol_value(NIL, NIL);
    set_symbol_flags(NIL, SYM_SPECIAL | SYM_CONSTANT);
    c->type = FREE;
    c->w0 = 0;
    c->w1 = 0;
}

// Starts an empty heap. The count of vector collections and the free factor survive a second call,
// while the other statistics restart at zero; a factor of 0, as on the first call, becomes 1.
void memory_init() {
    arena_init();
    const char* stress = getenv("TARVEK_GC_STRESS");
    gc_stress = stress && strcmp(stress, "1") == 0;
    int32_t vector_collections = mem.vector_collections;
    int32_t factor = mem.vector_free_factor ? mem.vector_free_factor : 1;
    memset(&mem, 0, sizeof mem);
    mem.vector_collections = vector_collections;
    mem.vector_free_factor = factor;
    mem.node_quantum = 10000;
    mem.vector_segment_size = 20000;
    node_segment_count = 0;
    free_list = NIL;
    vector_segment_list = vector_free = vector_top = vector_current = 0;
    fixnum_table_first = add_table_segment(FIXNUM_TABLE_SIZE, FIXNUM, FIXNUM_TABLE_MIN);
    char_table_first = add_table_segment(CHAR_TABLE_SIZE, CHAR, 0);
    reset_registers();
    // Must come last. The free list is still empty here, because the table segments were taken off
    // it, so making the symbol goes straight to collect_or_grow, which needs node_quantum; its
    // blocks need vector_segment_size.
    init_nil();
}

// Adds up to n segments and stops at the first failure, so the result may be less than n. Zero or
// a negative n adds nothing.
int32_t expand_memory(int32_t n) {
    int32_t added = 0;
    while (added < n && add_node_segment(mem.node_quantum)) ++added;
    return added;
}

// ---- taking nodes -----------------------------------------------------------

static void collect_or_grow() {
    collect_garbage();
    // Growing while fewer than a quantum of nodes is free keeps a nearly full heap from collecting
    // again after a few allocations. A failed growth is ignored here, as new_node_slow checks the
    // list itself.
    if (mem.free_nodes < mem.node_quantum) add_node_segment(mem.node_quantum);
}

// Takes the head of the free list, collecting or growing first if the list is empty. It clears
// flags and w1 but leaves w0 alone, so the caller must set w0.
Node new_node_slow(uint8_t type) {
    if (free_list == NIL || gc_stress) collect_or_grow();
    if (free_list == NIL) {
        // Memory is full of reachable nodes: the reserve of the arena gives
        // the top level room to read and evaluate what frees them.
        if (node_arena_open_reserve()) add_node_segment(mem.node_quantum);
        raise_system_error("insufficient node space");
    }
    Node n = free_list;
    NodeCell* c = cell(n);
    // The link must be read before w1 is cleared below, or the rest of the free list would be
    // lost.
    free_list = Node{c->w1};
    --mem.free_nodes;
    c->type = type;
    c->flags = 0;
    c->w1 = 0;
    return n;
}

Node cons_slow(Node a, Node d) {
    // The collection may run before the new cell refers to a and d, when nothing else may be
    // holding them.
    protect(&a, &d);
    Node n = new_node_slow(CONS);
    unprotect(2);
    cell(n)->w0 = node_offset(a);
    cell(n)->w1 = node_offset(d);
    return n;
}

Node new_pair(uint8_t type, Node a, Node d) {
    Node n = cons(a, d);  // cons protects both while it may collect
    cell(n)->type = type;
    return n;
}

Node make_fixnum_slow(int32_t v) {
    Node n = new_node(FIXNUM);
    cell(n)->w0 = static_cast<uint32_t>(v);
    return n;
}

// Calls the slow path directly, so the result is a fresh node even for a value the fixnum table
// covers.
Node new_fixnum(int32_t v) { return make_fixnum_slow(v); }

Node make_flonum(double d) {
    Node n = new_node(FLONUM);
    set_flonum_value(n, d);
    return n;
}

void char_code_error(int code) { raise_error("character code out of range", make_fixnum(code)); }

// ---- vector space -----------------------------------------------------------

void write_back_vector_free() {
    if (vector_current) vec_base[vector_current + VSEG_FREE] = vector_free;
}

// Switches the working pointers to another segment, saving the old one's free pointer first;
// otherwise blocks placed since the last write-back would be overwritten later. Passing 0 leaves
// no current segment and no room.
static void make_current(uint32_t seg) {
    write_back_vector_free();
    vector_current = seg;
    if (seg) {
        vector_free = vec_base[seg + VSEG_FREE];
        vector_top = vec_base[seg + VSEG_TOP];
    } else {
        vector_free = vector_top = 0;
    }
}

// Walks the segments, stores the free words in mem.free_vector_words and returns the used words,
// back pointers included. The write-back comes first because the current segment's header may lag
// behind vector_free.
int32_t recount_vector_space() {
    write_back_vector_free();
    int64_t free_words = 0, used = 0;
    for (uint32_t s = vector_segment_list; s; s = vec_base[s + VSEG_NEXT]) {
        free_words += vec_base[s + VSEG_TOP] - vec_base[s + VSEG_FREE];
        used += vec_base[s + VSEG_FREE] - (s + VSEG_DATA);
    }
    mem.free_vector_words = static_cast<int32_t>(free_words);
    return static_cast<int32_t>(used);
}

// Makes current the first segment with strictly more than `words` free.
static bool find_vector_room(uint32_t words) {
    write_back_vector_free();
    for (uint32_t s = vector_segment_list; s; s = vec_base[s + VSEG_NEXT]) {
        if (vec_base[s + VSEG_TOP] - vec_base[s + VSEG_FREE] > words) {
            make_current(s);
            return true;
        }
    }
    return false;
}

// Makes a segment of the usual size, or larger if the request needs it: with a size of 20000, a
// request for 50 words gives 20000 and one for 30000 gives 30000. The new segment goes to the
// front of the list and becomes current.
static bool create_vector_segment(uint32_t words) {
    uint32_t size = words > static_cast<uint32_t>(mem.vector_segment_size) ? words
                                                                           : static_cast<uint32_t>(mem.vector_segment_size);
    uint32_t seg = vector_arena_take(VSEG_DATA + size);
    if (seg == 0) return false;
    write_back_vector_free();
    vec_base[seg + VSEG_NEXT] = vector_segment_list;
    vec_base[seg + VSEG_FREE] = seg + VSEG_DATA;
    vec_base[seg + VSEG_TOP] = seg + VSEG_DATA + size;
    vector_segment_list = seg;
    vector_current = 0;
    make_current(seg);
    mem.total_bytes += static_cast<int32_t>((VSEG_DATA + size) * 4);
    mem.vector_segments += 1;
    return true;
}

// prev is the segment before seg in the list, or 0 when seg is the first. The caller must take the
// next link beforehand if it is walking the list.
void release_vector_segment(uint32_t seg, uint32_t prev) {
    uint32_t size = vec_base[seg + VSEG_TOP] - seg;  // header included
    uint32_t next = vec_base[seg + VSEG_NEXT];
    if (prev) vec_base[prev + VSEG_NEXT] = next;
    else vector_segment_list = next;
    // Otherwise the next write_back_vector_free would store into the header of a released segment.
    if (vector_current == seg) vector_current = 0;
    mem.vector_segments -= 1;
    mem.total_bytes -= static_cast<int32_t>(size * 4);
    vector_arena_release(seg, size);
}

// Places the block of `node` (count already set) at the current free pointer.
static void place_block(Node node, uint32_t words) {
    vec_base[vector_free] = node_offset(node);
    cell(node)->w1 = vector_free + 1;
    vector_free += words + 1;
}

// Makes the node, then finds its block: in the current segment, in another one, or after a
// collection, perhaps in a new one. The extra word in each request is the back pointer. The
// contents of a STRING are left for the caller to fill, apart from its last word.
Node new_vector_of_type(uint8_t type, uint32_t count) {
    uint32_t words = data_words(type, count);
    if (static_cast<uint64_t>(words) + 1 > 1000000) raise_failure("array too large");
    Node node = NIL;
    protect(&node);
    // The node is taken before the block because taking it may collect, and a block without an
    // owner could not be traced back to a node.
    node = new_node(type);
    cell(node)->w0 = count;
    cell(node)->w1 = 0;  // the null data pointer: skipped by the marker
    if (gc_stress) collect_garbage();
    if (vector_top - vector_free < words + 1 && !find_vector_room(words + 1)) {
        mem.vector_collections += 1;
        collect_garbage();
        recount_vector_space();
        bool found = find_vector_room(words + 1);
        // Even if the collection made room, a segment is added when the total free space is below
        // the segment size times the factor, so that the next requests don't collect at once. If
        // that fails, the room already found still serves.
        if (!found || mem.free_vector_words < mem.vector_segment_size * mem.vector_free_factor)
            create_vector_segment(words + 1);
        if (vector_top - vector_free < words + 1) {
            unprotect(1);
            raise_system_error("insufficient vector space");
        }
    }
    place_block(node, words);
    uint32_t* data = vec_base + cell(node)->w1;
    if (is_vector_type(type)) {
        for (uint32_t i = 0; i < words; ++i) data[i] = 0;  // NIL
    } else if (type == BIGNUM) {
        memset(data, 0, words * 4);
    } else if (type == STRING) {
        data[words - 1] = 0;  // the terminating zero byte (and padding)
    }
    unprotect(1);
    return node;
}

// Gives an existing node a block without ever collecting, and ends the program if there is no
// room. The data is not cleared and w0 is not set, so both are up to the caller.
void restore_vector_block(Node owner, uint32_t words) {
    if (vector_top - vector_free < words + 1 && !find_vector_room(words + 1)) {
        if (!create_vector_segment(words + 1) || vector_top - vector_free < words + 1)
            fatal_error("insufficient vector space");
    }
    place_block(owner, words);
}

// Empties both arenas and the lists over them. The node_segment_list array is kept for reuse, and
// the counters in mem stay as they are until memory_init resets them.
void release_heap() {
    gc_forget_roots();  // they name nodes of the heap being released
    ++gc_epoch;
    node_arena_reset();
    vector_arena_reset();
    node_segment_count = 0;
    free_list = NIL;
    vector_segment_list = vector_free = vector_top = vector_current = 0;
}

// ---- constructors -----------------------------------------------------------

Node new_string(uint32_t n) { return new_vector_of_type(STRING, n); }

Node make_string(const char* text, uint32_t length) {
    // Text in vector space may move when new_string collects: copy it first.
    bool movable = text >= reinterpret_cast<const char*>(vec_base) &&
                   text < reinterpret_cast<const char*>(vec_base) + (size_t{1} << 32) * 4;
    if (!movable) {
        Node s = new_string(length);
        memcpy(string_text(s), text, length);
        string_text(s)[length] = '\0';
        return s;
    }
    char small[256];
    // Texts of up to 255 bytes use the stack buffer, longer ones malloc. The copy needs no
    // terminating zero, as its length is known.
    char* copy = length < sizeof small ? small : static_cast<char*>(malloc(length + 1));
    if (!copy) raise_failure("insufficient memory");
    memcpy(copy, text, length);
    Node s = new_string(length);  // on failure the copy is lost; the system is out of memory anyway
    memcpy(string_text(s), copy, length);
    string_text(s)[length] = '\0';
    if (copy != small) free(copy);
    return s;
}

Node make_string(const char* text) { return make_string(text, static_cast<uint32_t>(strlen(text))); }

Node new_bignum(uint32_t n) { return new_vector_of_type(BIGNUM, n); }

Node new_symbol_named(Node name) {
    Node sym = NIL;
    protect(&name, &sym);
    sym = new_vector_of_type(SYMBOL, 5);
    // The raw pointer is fetched after the allocation and stays good because nothing allocates
    // before the last store.
    Node* e = elements(sym);
    e[SYM_VALUE] = unbound_marker;
    e[SYM_FUNCTION] = unbound_marker;
    e[SYM_PLIST] = NIL;
    e[SYM_PNAME] = name;
    e[SYM_PACKAGE] = NIL;
    unprotect(2);
    return sym;
}

Node new_symbol(const char* name) { return new_symbol_named(make_string(name)); }

// w0 holds the whole index and w1 its low 16 bits: index 0x12345 gives 0x2345 in w1.
Node make_subr(uint8_t type, uint32_t index) {
    Node n = new_node(type);
    cell(n)->w0 = index;
    cell(n)->w1 = index & 0xFFFF;
    return n;
}

Node make_file_stream(int32_t index, uint8_t flags) {
    Node n = new_node(STREAM);
    cell(n)->w0 = static_cast<uint32_t>(index);
    // The flags take bits 8 to 15 of w1, and the low byte starts at zero: flags of 3 give 0x300.
    cell(n)->w1 = static_cast<uint32_t>(flags) << 8;
    return n;
}

Node new_ustream() {
    Node n = new_node(USTREAM);
    cell(n)->w0 = 0;
    return n;
}

// A vector-like node of n + 1 elements whose element 0 is `head`.
static Node new_headed(uint8_t type, Node head, uint32_t n) {
    // head is stored only after the allocation, which may collect. The node has one element more
    // than n: an object with 3 ivars has 4, the class in element 0.
    protect(&head);
    Node v = new_vector_of_type(type, n + 1);
    set_element(v, 0, head);
    unprotect(1);
    return v;
}

Node new_object(Node klass, uint32_t ivars) { return new_headed(OBJECT, klass, ivars); }

Node new_closure(Node name, Node kind, Node env, Node fenv) {
    protect(&name, &kind, &env, &fenv);
    Node c = new_vector_of_type(CLOSURE, CL_COUNT);
    Node* e = elements(c);
    e[CL_NAME] = name;
    e[CL_KIND] = kind;
    e[CL_ENV] = env;
    e[CL_FENV] = fenv;
    unprotect(4);
    return c;
}

Node new_struct(Node type_symbol, uint32_t slots) { return new_headed(STRUCT, type_symbol, slots); }

Node new_vector(uint32_t n) { return new_vector_of_type(VECTOR, n); }

Node new_package() {
    Node p = NIL, v = NIL;
    protect(&p, &v);
    p = new_vector_of_type(PACKAGE, PK_COUNT);
    v = new_vector(PACKAGE_BUCKETS);
    // Storing the first bucket vector in p before making the second keeps it reachable once v is
    // reused.
    set_element(p, PK_INTERNAL, v);
    v = new_vector(PACKAGE_BUCKETS);
    set_element(p, PK_EXTERNAL, v);
    unprotect(2);
    return p;
}

// A two-digit BIGNUM of a 32-bit magnitude and a sign.
static Node small_bignum(uint32_t magnitude, bool negative) {
    Node b = new_bignum(2);
    uint16_t* u = bignum_units(b);
    u[0] = negative ? 1 : 0;
    u[1] = static_cast<uint16_t>(magnitude >> 16);
    u[2] = static_cast<uint16_t>(magnitude & 0xFFFF);
    return b;
}

// The one-digit case is a fixnum; anything outside the 32-bit range becomes a BIGNUM. 2147483648,
// from make_ratio(-2147483648, -1), gives the units 0, 32768, 0. The magnitude must fit in 32
// bits.
static Node integer_of(int64_t v) {
    if (v >= INT32_MIN && v <= INT32_MAX) return make_fixnum(static_cast<int32_t>(v));
    return small_bignum(static_cast<uint32_t>(v < 0 ? -v : v), v < 0);
}

// Moves the sign to the numerator and divides by the greatest common divisor. For 6 and -4, n is
// -6 and d is 4; the loop ends with a at 2, giving -3/2. A denominator of 1 gives a plain integer.
Node make_ratio(int32_t num, int32_t den) {
    if (num == 0) return make_fixnum(0);
    // Negating the smallest 32-bit integer would overflow in 32 bits, so the work is done in 64.
    int64_t n = num, d = den;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    int64_t a = n < 0 ? -n : n, b = d;
    while (b != 0) {
        int64_t t = a % b;
        a = b;
        b = t;
    }
    n /= a;
    d /= a;
    if (d == 1) return integer_of(n);
    Node nn = integer_of(n);
    // Making dd may collect while only this local refers to nn. dd itself needs no protection, as
    // new_pair guards both.
    protect(&nn);
    Node dd = integer_of(d);
    unprotect(1);
    return new_pair(RATIO, nn, dd);
}

// An integer complex with a zero imaginary part collapses to its real part. The floating version
// below does not: 2.0 and 0.0 still give a COMPLEX.
Node make_complex(int32_t re, int32_t im) {
    if (im == 0) return make_fixnum(re);
    Node r = make_fixnum(re);
    protect(&r);
    Node i = make_fixnum(im);
    unprotect(1);
    return new_pair(COMPLEX, r, i);
}

Node make_complex(double re, double im) {
    Node r = make_flonum(re);
    protect(&r);
    Node i = make_flonum(im);
    unprotect(1);
    return new_pair(COMPLEX, r, i);
}

// ---- built-ins --------------------------------------------------------------

Node fn_gc() {
    last_arg();
    collect_garbage();
    return NIL;
}

// Takes an optional number of segments, 1 by default, and returns how many were really added.
Node fn_expand() {
    int32_t n = 1;
    if (more_args()) n = next_fixnum();
    last_arg();
    return make_fixnum(expand_memory(n));
}

static int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Reads its arguments before changing any setting and returns the previous node quantum. Values
// out of range are clamped, not refused: 500 nodes becomes 1000. An omitted size or factor keeps
// its setting.
Node fn_alloc() {
    int32_t nodes = next_fixnum();
    bool has_size = more_args();
    int32_t size = has_size ? next_fixnum() : 0;
    bool has_factor = has_size && more_args();
    int32_t factor = has_factor ? next_fixnum() : 0;
    last_arg();
    int32_t previous = mem.node_quantum;
    mem.node_quantum = clamp(nodes, 1000, 83331);
    if (has_size) mem.vector_segment_size = clamp(size, 1000, 999996);
    if (has_factor) mem.vector_free_factor = clamp(factor, 1, 100);
    return make_fixnum(previous);
}

Node fn_room() {
    if (more_args()) next_arg();
    last_arg();
    char line[160];
    Node out = standard_output();
    // put_string may collect, and out is used for four lines.
    protect(&out);
    snprintf(line, sizeof line, "Nodes:       %7ld  Free nodes:  %7ld  Segments:  %4d\n",
             static_cast<long>(mem.total_nodes), static_cast<long>(mem.free_nodes), mem.node_segments);
    put_string(out, line);
    // This also refreshes mem.free_vector_words, which the next line prints, so it must run first.
    int32_t used = recount_vector_space();
    snprintf(line, sizeof line, "Vector nodes:%7ld  Vector free: %7ld  Vector segs:%3d\n",
             static_cast<long>(used + mem.free_vector_words), static_cast<long>(mem.free_vector_words),
             mem.vector_segments);
    put_string(out, line);
    snprintf(line, sizeof line, "Allocate:    %7d  Vec Allocate:%7d  Total:  %7ld\n", mem.node_quantum,
             mem.vector_segment_size, static_cast<long>(mem.total_bytes));
    put_string(out, line);
    snprintf(line, sizeof line, "Collections: %7ld  Vec collect: %7ld  Time (sec):%4ld\n",
             static_cast<long>(mem.collections), static_cast<long>(mem.vector_collections),
             static_cast<long>(mem.collection_time / 1000));
    put_string(out, line);
    unprotect(1);
    return NIL;
}
