// The node model: layout of a node, node type codes, and the inline accessors
// through which every other file reads and writes nodes and vector space.
// This is the only header that computes node or vector-space addresses.
#pragma once

#include "memory/config.h"

#include <cassert>
#include <cstdint>
#include <cstring>

// A node reference: the byte offset of the node in the node arena. Offset 0 is
// the static NIL node, so `x == NIL` is a compare with zero.
enum class Node : uint32_t {};
inline constexpr Node NIL{0};

inline uint32_t node_offset(Node n) { return static_cast<uint32_t>(n); }

// Node type codes. 0..9 atoms, 10..15 pair-like, 16..31 vector-like.
enum NodeType : uint8_t {
    FREE = 0,
    SUBR = 1,
    FSUBR = 2,
    FIXNUM = 4,
    FLONUM = 5,
    STRING = 6,
    STREAM = 7,
    CHAR = 8,
    BIGNUM = 9,
    CONS = 10,
    COMPLEX = 11,
    RATIO = 12,
    USTREAM = 13,
    SYMBOL = 17,
    OBJECT = 18,
    VECTOR = 19,
    CLOSURE = 20,
    STRUCT = 21,
    PACKAGE = 23,
};

inline constexpr uint8_t TYPE_MASK = 0x1F;
inline constexpr uint8_t MARK_BIT = 0x20;
inline constexpr uint8_t LEFT_BIT = 0x40;

inline bool is_pair_type(unsigned t) { return t >= CONS && t <= 15; }
inline bool is_vector_type(unsigned t) { return (t & 0x10) != 0; }

// A node: two payload words, the type byte and the flags byte (12 bytes).
struct NodeCell {
    uint32_t w0;
    uint32_t w1;
    uint8_t type;
    uint8_t flags;
    uint16_t spare;
};
static_assert(sizeof(NodeCell) == 12, "a node is 12 bytes");
inline constexpr uint32_t NODE_SIZE = sizeof(NodeCell);

// Base addresses of the two arenas (memory/arena.cpp).
extern char* node_base;
extern uint32_t* vec_base;

inline NodeCell* cell(Node n) { return reinterpret_cast<NodeCell*>(node_base + node_offset(n)); }
inline uint8_t node_type(Node n) { return cell(n)->type; }

#if TARVEK_CHECKED
#define NODE_CHECK(cond) assert(cond)
#else
#define NODE_CHECK(cond) ((void)0)
#endif

// ---- type predicates ------------------------------------------------------
inline bool is_type(Node n, uint8_t t) { return node_type(n) == t; }
inline bool is_cons(Node n) { return node_type(n) == CONS; }
inline bool is_symbol(Node n) { return node_type(n) == SYMBOL; }
inline bool is_fixnum(Node n) { return node_type(n) == FIXNUM; }
inline bool is_flonum(Node n) { return node_type(n) == FLONUM; }
inline bool is_string(Node n) { return node_type(n) == STRING; }
inline bool is_char(Node n) { return node_type(n) == CHAR; }
inline bool is_vector(Node n) { return node_type(n) == VECTOR; }
inline bool is_closure(Node n) { return node_type(n) == CLOSURE; }
inline bool is_object(Node n) { return node_type(n) == OBJECT; }
inline bool is_struct(Node n) { return node_type(n) == STRUCT; }
inline bool is_package(Node n) { return node_type(n) == PACKAGE; }
inline bool is_bignum(Node n) { return node_type(n) == BIGNUM; }
inline bool is_stream(Node n) { return node_type(n) == STREAM; }
inline bool is_ustream(Node n) { return node_type(n) == USTREAM; }
inline bool is_list(Node n) { return n == NIL || is_cons(n); }
inline bool is_atom(Node n) { return !is_cons(n); }
inline bool is_integer(Node n) { return is_fixnum(n) || is_bignum(n); }
inline bool is_subr_or_fsubr(Node n) { return node_type(n) == SUBR || node_type(n) == FSUBR; }

// ---- pair-like nodes ------------------------------------------------------
inline Node car(Node n) { NODE_CHECK(is_pair_type(node_type(n))); return Node{cell(n)->w0}; }
inline Node cdr(Node n) { NODE_CHECK(is_pair_type(node_type(n))); return Node{cell(n)->w1}; }
inline void set_car(Node n, Node v) { NODE_CHECK(is_pair_type(node_type(n))); cell(n)->w0 = node_offset(v); }
inline void set_cdr(Node n, Node v) { NODE_CHECK(is_pair_type(node_type(n))); cell(n)->w1 = node_offset(v); }
// Raw payload words, for the collector, images and node-generic code.
inline Node word0(Node n) { return Node{cell(n)->w0}; }
inline Node word1(Node n) { return Node{cell(n)->w1}; }

// car/cdr that treat NIL as the empty list (callers have checked is_list).
inline Node list_car(Node n) { return n == NIL ? NIL : car(n); }
inline Node list_cdr(Node n) { return n == NIL ? NIL : cdr(n); }

// ---- fixnums, flonums, characters ----------------------------------------
inline int32_t fixnum_value(Node n) { NODE_CHECK(is_fixnum(n)); return static_cast<int32_t>(cell(n)->w0); }
inline double flonum_value(Node n) {
    NODE_CHECK(is_flonum(n));
    double d;
    std::memcpy(&d, &cell(n)->w0, sizeof d);
    return d;
}
inline void set_flonum_value(Node n, double d) { std::memcpy(&cell(n)->w0, &d, sizeof d); }
inline int char_code(Node n) { NODE_CHECK(is_char(n)); return static_cast<int>(cell(n)->w0); }

// ---- vector space ---------------------------------------------------------
// A data pointer is a word index into the vector arena; 0 is the null pointer.
inline uint32_t data_index(Node n) { return cell(n)->w1; }
inline uint32_t node_count(Node n) { return cell(n)->w0; }

// Elements of a vector-like node. Never keep the pointer across an allocation:
// the compactor moves blocks.
inline Node* elements(Node n) {
    NODE_CHECK(is_vector_type(node_type(n)));
    return reinterpret_cast<Node*>(vec_base + cell(n)->w1);
}
inline Node element(Node n, uint32_t i) { NODE_CHECK(i < node_count(n)); return elements(n)[i]; }
inline void set_element(Node n, uint32_t i, Node v) { NODE_CHECK(i < node_count(n)); elements(n)[i] = v; }

// Strings: length in characters, text with a terminating zero byte.
inline uint32_t string_length(Node n) { NODE_CHECK(is_string(n)); return cell(n)->w0; }
inline char* string_text(Node n) {
    NODE_CHECK(is_string(n));
    return reinterpret_cast<char*>(vec_base + cell(n)->w1);
}
inline unsigned char* string_bytes(Node n) { return reinterpret_cast<unsigned char*>(string_text(n)); }

// Bignums: n magnitude digits; the vector holds n + 1 16-bit units, unit 0 the sign.
inline uint32_t bignum_digits(Node n) { NODE_CHECK(is_bignum(n)); return cell(n)->w0; }
inline uint16_t* bignum_units(Node n) {
    NODE_CHECK(is_bignum(n));
    return reinterpret_cast<uint16_t*>(vec_base + cell(n)->w1);
}

// Data words of a block, by the owner's type and count (the back pointer excluded).
inline uint32_t data_words(unsigned type, uint32_t count) {
    if (type == STRING) return (count + 4) / 4;
    if (type == BIGNUM) return (2 * count + 5) / 4;
    return count;
}

// ---- symbols --------------------------------------------------------------
enum SymbolElement : uint32_t { SYM_VALUE = 0, SYM_FUNCTION = 1, SYM_PLIST = 2, SYM_PNAME = 3, SYM_PACKAGE = 4 };
inline constexpr uint8_t SYM_SPECIAL = 0x01;
inline constexpr uint8_t SYM_CONSTANT = 0x02;

inline Node symbol_value(Node s) { NODE_CHECK(is_symbol(s)); return elements(s)[SYM_VALUE]; }
inline Node symbol_function(Node s) { NODE_CHECK(is_symbol(s)); return elements(s)[SYM_FUNCTION]; }
inline Node symbol_plist(Node s) { NODE_CHECK(is_symbol(s)); return elements(s)[SYM_PLIST]; }
inline Node symbol_pname(Node s) { NODE_CHECK(is_symbol(s)); return elements(s)[SYM_PNAME]; }
inline Node symbol_package(Node s) { NODE_CHECK(is_symbol(s)); return elements(s)[SYM_PACKAGE]; }
inline const char* symbol_name(Node s) { return string_text(symbol_pname(s)); }
inline void set_symbol_value(Node s, Node v) { NODE_CHECK(is_symbol(s)); elements(s)[SYM_VALUE] = v; }
inline void set_symbol_function(Node s, Node v) { NODE_CHECK(is_symbol(s)); elements(s)[SYM_FUNCTION] = v; }
inline void set_symbol_plist(Node s, Node v) { NODE_CHECK(is_symbol(s)); elements(s)[SYM_PLIST] = v; }
inline void set_symbol_package(Node s, Node v) { NODE_CHECK(is_symbol(s)); elements(s)[SYM_PACKAGE] = v; }
inline uint8_t symbol_flags(Node s) { return cell(s)->flags; }
inline void set_symbol_flags(Node s, uint8_t f) { cell(s)->flags = f; }
inline bool is_special(Node s) { return (cell(s)->flags & SYM_SPECIAL) != 0; }
inline bool is_constant(Node s) { return (cell(s)->flags & SYM_CONSTANT) != 0; }

// ---- closures -------------------------------------------------------------
enum ClosureElement : uint32_t {
    CL_NAME = 0, CL_KIND, CL_REQUIRED, CL_OPTIONAL, CL_REST, CL_KEY, CL_AUX,
    CL_BODY, CL_ENV, CL_FENV, CL_LAMBDA_LIST, CL_COUNT
};
inline Node closure_ref(Node c, ClosureElement e) { NODE_CHECK(is_closure(c)); return elements(c)[e]; }
inline void closure_set(Node c, ClosureElement e, Node v) { NODE_CHECK(is_closure(c)); elements(c)[e] = v; }

// ---- packages -------------------------------------------------------------
enum PackageElement : uint32_t {
    PK_INTERNAL = 0, PK_EXTERNAL, PK_SHADOWING, PK_USES, PK_USED_BY, PK_NAMES, PK_COUNT
};
inline constexpr uint32_t PACKAGE_BUCKETS = 199;

// ---- built-ins (SUBR and FSUBR) --------------------------------------------
// Word 0 holds the function-table index (the handler is found through it);
// word 1 the index in its low 16 bits and the multiple-values byte above.
inline uint32_t subr_index(Node n) { return cell(n)->w1 & 0xFFFF; }
inline bool subr_sets_values(Node n) { return ((cell(n)->w1 >> 16) & 0xFF) != 0; }
inline void set_subr_values_byte(Node n, bool mv) {
    cell(n)->w1 = (cell(n)->w1 & 0xFFFF) | (mv ? 0x10000u : 0u);
}

// ---- file streams ---------------------------------------------------------
// Word 0: the host file index (-1 closed); word 1: saved character (bits 0-7),
// stream flags (bits 8-15), column or element size (bits 16-31, signed).
enum StreamFlag : uint8_t {
    SF_READ = 0x01, SF_WRITE = 0x02, SF_INPUT = 0x04, SF_OUTPUT = 0x08,
    SF_BINARY = 0x10, SF_UNSIGNED = 0x20,
};
inline int32_t stream_index(Node s) { return static_cast<int32_t>(cell(s)->w0); }
inline void set_stream_index(Node s, int32_t i) { cell(s)->w0 = static_cast<uint32_t>(i); }
inline int stream_saved(Node s) { return static_cast<int>(cell(s)->w1 & 0xFF); }
inline void set_stream_saved(Node s, int c) { cell(s)->w1 = (cell(s)->w1 & ~0xFFu) | (static_cast<uint32_t>(c) & 0xFF); }
inline uint8_t stream_flags(Node s) { return static_cast<uint8_t>(cell(s)->w1 >> 8); }
inline void set_stream_flags(Node s, uint8_t f) { cell(s)->w1 = (cell(s)->w1 & ~0xFF00u) | (static_cast<uint32_t>(f) << 8); }
inline int stream_column(Node s) { return static_cast<int16_t>(cell(s)->w1 >> 16); }
inline void set_stream_column(Node s, int c) {
    cell(s)->w1 = (cell(s)->w1 & 0xFFFFu) | (static_cast<uint32_t>(static_cast<uint16_t>(c)) << 16);
}

// Unnamed streams: word 0 the head, word 1 the tail of the character queue.
inline Node ustream_head(Node s) { return Node{cell(s)->w0}; }
inline Node ustream_tail(Node s) { return Node{cell(s)->w1}; }
inline void set_ustream_head(Node s, Node v) { cell(s)->w0 = node_offset(v); }
inline void set_ustream_tail(Node s, Node v) { cell(s)->w1 = node_offset(v); }
