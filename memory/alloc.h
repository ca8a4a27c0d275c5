// Node allocation and vector space: the free list, node and vector segments,
// the growth policy, the memory statistics and every node constructor.
// Every constructor may collect (run the garbage collector); node arguments
// must be protected by the caller across the call unless said otherwise.
#pragma once

#include "memory/node.h"

#include <cstdint>

// ---- memory statistics and parameters ------------------------------------
struct MemoryStats {
    int32_t node_quantum;        // nodes per growth segment (1000..83331)
    int32_t vector_segment_size; // minimum words of a vector segment (1000..999996)
    int32_t vector_free_factor;  // growth threshold multiplier (1..100)
    int32_t total_nodes;         // nodes in all node segments, tables included
    int32_t free_nodes;          // length of the free list
    int32_t node_segments;
    int32_t vector_segments;
    int32_t free_vector_words;   // recomputed on demand
    int32_t total_bytes;         // bytes of all segments, headers included
    int32_t collections;
    int32_t vector_collections;  // never reset
    int32_t collection_time;     // milliseconds
};
extern MemoryStats mem;

// Header bytes counted per segment in total_bytes (as a 32-bit heap lays them out).
inline constexpr int32_t NODE_SEGMENT_HEADER = 8;
inline constexpr int32_t VECTOR_SEGMENT_HEADER = 12;

// Node segments, consecutive ranges of the node arena in list order.
struct NodeSegment {
    uint32_t first;  // byte offset of the first node
    uint32_t count;  // nodes
};
extern NodeSegment* node_segment_list;
extern int32_t node_segment_count;

// The fixnum table (values -128..255) and the character table (codes 0..255).
inline constexpr int FIXNUM_TABLE_MIN = -128;
inline constexpr int FIXNUM_TABLE_SIZE = 384;
inline constexpr int CHAR_TABLE_SIZE = 256;
extern uint32_t fixnum_table_first;  // offset of the node for -128
extern uint32_t char_table_first;    // offset of the node for code 0

// The free list.
extern Node free_list;

// Set from TARVEK_GC_STRESS=1: a collection before every allocation.
extern bool gc_stress;

// Memory initialisation: empty heap, statistics, the two tables. Fatal
// "insufficient memory" when a table cannot be allocated.
void memory_init();

// Adds one node segment of `count` nodes; false (nothing changed) on failure.
bool add_node_segment(int32_t count);

// Slow paths of allocation. May collect.
[[gnu::noinline, gnu::cold]] Node new_node_slow(uint8_t type);
[[gnu::noinline, gnu::cold]] Node cons_slow(Node a, Node d);

// Takes a node of the given type: word 1 NIL, word 0 unspecified, flags 0.
// Raises "insufficient node space" (a system error) when none can be had.
inline Node new_node(uint8_t type) {
    Node n = free_list;
    if (n == NIL || gc_stress) [[unlikely]]
        return new_node_slow(type);
    NodeCell* c = cell(n);
    free_list = Node{c->w1};
    --mem.free_nodes;
    c->type = type;
    c->flags = 0;
    c->w1 = 0;
    return n;
}

// A CONS; protects its own arguments if it must collect.
inline Node cons(Node a, Node d) {
    Node n = free_list;
    if (n == NIL || gc_stress) [[unlikely]]
        return cons_slow(a, d);
    NodeCell* c = cell(n);
    free_list = Node{c->w1};
    --mem.free_nodes;
    c->type = CONS;
    c->flags = 0;
    c->w0 = node_offset(a);
    c->w1 = node_offset(d);
    return n;
}

// A pair-like node (CONS, COMPLEX, RATIO, USTREAM) of two nodes; protects
// its arguments while it may collect.
Node new_pair(uint8_t type, Node a, Node d);

// FIXNUM: the shared table entry for -127..254, else a new node.
Node make_fixnum_slow(int32_t v);
inline Node make_fixnum(int32_t v) {
    if (v > FIXNUM_TABLE_MIN && v < 255)
        return Node{fixnum_table_first + static_cast<uint32_t>(v - FIXNUM_TABLE_MIN) * NODE_SIZE};
    return make_fixnum_slow(v);
}
// A fresh FIXNUM node, never a table entry (used where identity matters).
Node new_fixnum(int32_t v);

Node make_flonum(double d);

// The character table entry; "character code out of range" outside 0..255.
[[noreturn]] void char_code_error(int code);
inline Node make_char(int code) {
    if (static_cast<unsigned>(code) > 255) char_code_error(code);
    return Node{char_table_first + static_cast<uint32_t>(code) * NODE_SIZE};
}

// STRING of length n, text not filled (the terminating zero is set).
Node new_string(uint32_t n);
// STRING holding a copy of text (length bytes, or up to the zero byte).
Node make_string(const char* text);
Node make_string(const char* text, uint32_t length);

// BIGNUM with n digits, all units zero.
Node new_bignum(uint32_t n);

// Uninterned SYMBOL: value and function unbound, plist NIL, home NIL, flags 0.
// The name node or text is copied into the symbol's print name.
Node new_symbol(const char* name);
Node new_symbol_named(Node name_string);

Node make_subr(uint8_t type, uint32_t index);
Node make_file_stream(int32_t index, uint8_t flags);
Node new_ustream();
Node new_object(Node klass, uint32_t ivars);
Node new_closure(Node name, Node kind, Node env, Node fenv);
Node new_struct(Node type_symbol, uint32_t slots);
Node new_package();
Node new_vector(uint32_t n);

// The common worker of the vector-like, STRING and BIGNUM constructors:
// "array too large" for more than 999,999 data words.
Node new_vector_of_type(uint8_t type, uint32_t count);

// Rational and complex construction from machine numbers (the node forms
// over integer and number nodes live with the numbers).
Node make_ratio(int32_t num, int32_t den);
Node make_complex(int32_t re, int32_t im);
Node make_complex(double re, double im);

// Restore-time vector allocation: places a block for `owner` without
// collecting; fatal "insufficient vector space" when it cannot.
void restore_vector_block(Node owner, uint32_t words);

// Vector segments (word indexes into the vector arena). Header words:
// next segment, free pointer, top pointer; the data follows.
extern uint32_t vector_segment_list;
extern uint32_t vector_free;  // free pointer of the current segment
extern uint32_t vector_top;   // top of the current segment
extern uint32_t vector_current;
inline constexpr uint32_t VSEG_NEXT = 0, VSEG_FREE = 1, VSEG_TOP = 2, VSEG_DATA = 3;

// Writes the global free pointer back into the current segment's header.
void write_back_vector_free();
// Recounts vector space: sets the free-words statistic, returns the used words.
int32_t recount_vector_space();
// Unlinks and frees an empty vector segment (prev: the segment before it, or 0).
void release_vector_segment(uint32_t seg, uint32_t prev);
// Frees every node and vector segment (image restore).
void release_heap();

// Adds up to n node segments of the current quantum; returns how many.
int32_t expand_memory(int32_t n);
