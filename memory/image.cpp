// Workspace images: writing the heap to an image file (SAVE), and reading,
// checking and rebuilding the heap from one (RESTORE and start-up).
//
// Restore reads the whole file into memory and checks all of it before the
// running heap is released: the header, every record and offset, the types,
// the fixed layouts the native code relies on (symbols, packages, numbers,
// the fixnum and character tables), the data section and its end. Only then
// is the heap replaced, so a damaged or foreign file is refused with the
// system untouched, and the fatal paths remain for memory exhausted while
// rebuilding.
#include "memory/image.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "host/services.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "memory/arena.h"
#include "memory/gc.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/fatal.h"
#include "startup/function_table.h"
#include "startup/system_symbols.h"
#include "symbols/packages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

jmp_buf* restore_point = nullptr;

namespace {

constexpr uint32_t FIRST_OFFSET = 2;  // file offset of the first node
constexpr uint32_t TABLE_NODES = FIXNUM_TABLE_SIZE + CHAR_TABLE_SIZE;
constexpr size_t PATH_FIELD = 63;
constexpr size_t HEADER_BYTES = 7 * 4;
constexpr uint32_t MAX_BLOCK_WORDS = 1000000;  // a block with its back pointer

inline bool valid_node_type(unsigned t) {
    return t == SUBR || t == FSUBR || (t >= FIXNUM && t <= USTREAM) || (t >= SYMBOL && t <= STRUCT) || t == PACKAGE;
}

// The data words of a block, as a 64-bit count (a damaged count may be huge).
inline uint64_t block_words(unsigned type, uint32_t count) {
    if (type == STRING) return (uint64_t{count} + 4) / 4;
    if (type == BIGNUM) return (2 * uint64_t{count} + 5) / 4;
    return count;
}

// Node positions: node segments are consecutive ranges of the node arena
// starting right after NIL, so a node's position is its index in the arena.
inline Node node_at_offset(uint32_t off) {
    return off == 0 ? NIL : Node{NODE_SIZE + (off - FIRST_OFFSET) * NODE_SIZE};
}

// ---- writing ---------------------------------------------------------------------

struct Writer {
    FILE* file;
    bool failed;       // a write to the file failed
    bool bad_pointer;  // a reference outside the node segments
    size_t used;
};
uint8_t out_buffer[1 << 16];

void flush_out(Writer* w) {
    if (w->used && fwrite(out_buffer, 1, w->used, w->file) != w->used) w->failed = true;
    w->used = 0;
}

void put_bytes(Writer* w, const void* bytes, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    while (n > 0) {
        if (w->used == sizeof out_buffer) flush_out(w);
        size_t k = sizeof out_buffer - w->used;
        if (k > n) k = n;
        memcpy(out_buffer + w->used, p, k);
        w->used += k;
        p += k;
        n -= k;
    }
}

void put8(Writer* w, uint8_t b) {
    if (w->used == sizeof out_buffer) flush_out(w);
    out_buffer[w->used++] = b;
}

void put32(Writer* w, uint32_t v) {
    uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                    static_cast<uint8_t>(v >> 24)};
    put_bytes(w, b, 4);
}

// The file offset of a node reference.
void put_ref(Writer* w, Node n) {
    if (n == NIL) {
        put32(w, 0);
        return;
    }
    uint32_t o = node_offset(n);
    if (!node_arena_contains(o) || o % NODE_SIZE != 0) {
        w->bad_pointer = true;
        put32(w, 0);
        return;
    }
    put32(w, o / NODE_SIZE - 1 + FIRST_OFFSET);
}

// The host index a stream is saved with: an open file whose path fits the
// path field keeps its index; any other file stream above the console slots
// is saved closed (a truncated path would name another file).
int32_t saved_stream_index(const NodeCell* c) {
    int32_t i = static_cast<int32_t>(c->w0);
    if (i <= SLOT_CONSOLE) return i;
    if (i >= FILE_TABLE_SIZE || !file_table[i].file || strlen(host_path(i)) >= PATH_FIELD) return -1;
    return i;
}

void write_record(Writer* w, const NodeCell* c) {
    unsigned t = c->type & TYPE_MASK;
    put8(w, static_cast<uint8_t>(t));
    if (is_pair_type(t)) {
        put_ref(w, Node{c->w0});
        put_ref(w, Node{c->w1});
        return;
    }
    put32(w, t == STREAM ? static_cast<uint32_t>(saved_stream_index(c)) : c->w0);
    put32(w, c->w1);
    if (t == SYMBOL) put8(w, c->flags);
}

void write_data(Writer* w, Node n) {
    const NodeCell* c = cell(n);
    unsigned t = c->type & TYPE_MASK;
    if (t == STRING) {
        put_bytes(w, string_text(n), string_length(n));
        put8(w, 0);
    } else if (t == BIGNUM) {
        const uint16_t* u = bignum_units(n);
        for (uint32_t i = 0; i <= bignum_digits(n); ++i) {
            put8(w, static_cast<uint8_t>(u[i]));
            put8(w, static_cast<uint8_t>(u[i] >> 8));
        }
    } else if (t == STREAM) {
        int32_t index = saved_stream_index(c);
        if (index <= SLOT_CONSOLE) return;
        char field[PATH_FIELD] = {};
        memcpy(field, host_path(index), strlen(host_path(index)));
        put_bytes(w, field, PATH_FIELD);
        long position = ftell(host_file(index));
        put32(w, static_cast<uint32_t>(position < 0 ? 0 : position));
    } else if (is_vector_type(t)) {
        uint32_t count = c->w0;
        const uint32_t* e = c->w1 ? vec_base + c->w1 : nullptr;
        for (uint32_t i = 0; i < count; ++i) put_ref(w, e ? Node{e[i]} : NIL);
    }
}

// Writes the whole image; allocates nothing and raises nothing.
void write_image(Writer* w) {
    put32(w, static_cast<uint32_t>(IMAGE_HEADER));
    put_ref(w, unbound_marker);
    put_ref(w, package_list);
    for (uint32_t e = SYM_FUNCTION; e <= SYM_PACKAGE; ++e) put_ref(w, elements(NIL)[e]);
    uint32_t expected = FIRST_OFFSET, current = FIRST_OFFSET;
    for (int32_t s = 0; s < node_segment_count; ++s) {
        const NodeSegment seg = node_segment_list[s];
        for (uint32_t i = 0; i < seg.count; ++i, ++current) {
            const NodeCell* c = cell(Node{seg.first + i * NODE_SIZE});
            if ((c->type & TYPE_MASK) == FREE) continue;
            if (expected != current) {
                put8(w, 0);
                put32(w, current);
                expected = current;
            }
            write_record(w, c);
            ++expected;
        }
    }
    put8(w, 0);
    put32(w, 0);
    for (int32_t s = 0; s < node_segment_count; ++s) {
        const NodeSegment seg = node_segment_list[s];
        for (uint32_t i = 0; i < seg.count; ++i) write_data(w, Node{seg.first + i * NODE_SIZE});
    }
    flush_out(w);
}

// Whether the node segments are laid out as the position rule assumes.
bool segments_consecutive() {
    uint32_t next = NODE_SIZE;
    for (int32_t s = 0; s < node_segment_count; ++s) {
        if (node_segment_list[s].first != next) return false;
        next += node_segment_list[s].count * NODE_SIZE;
    }
    return true;
}

// ---- reading and checking -------------------------------------------------------

// The image being restored: the file's bytes and an index of its records.
struct Image {
    uint8_t* bytes;
    size_t size;
    uint32_t records;    // number of node records
    uint32_t capacity;
    uint32_t* offsets;   // node offset of each record, increasing
    uint32_t* record_at; // byte position of each record's type byte
    uint32_t* data_at;   // byte position of each record's data, 0 when none
    uint32_t last_offset;
};
Image image;

void free_image() {
    free(image.bytes);
    free(image.offsets);
    free(image.record_at);
    free(image.data_at);
    image = Image{};
}

inline uint32_t read32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool add_record(uint32_t offset, uint32_t at) {
    if (image.records == image.capacity) {
        uint32_t cap = image.capacity ? image.capacity * 2 : 4096;
        auto* o = static_cast<uint32_t*>(realloc(image.offsets, cap * sizeof(uint32_t)));
        if (!o) return false;
        image.offsets = o;
        auto* r = static_cast<uint32_t*>(realloc(image.record_at, cap * sizeof(uint32_t)));
        if (!r) return false;
        image.record_at = r;
        image.capacity = cap;
    }
    image.offsets[image.records] = offset;
    image.record_at[image.records] = at;
    ++image.records;
    return true;
}

// The largest node offset an image may describe: the node arena must hold
// the tables and the segments of the current quantum that cover it.
uint32_t offset_limit() {
    uint64_t nodes = (node_arena_limit() - NODE_SIZE) / NODE_SIZE;
    uint64_t quantum = mem.node_quantum > 0 ? static_cast<uint64_t>(mem.node_quantum) : 1;
    if (nodes < TABLE_NODES) return 0;
    nodes = TABLE_NODES + (nodes - TABLE_NODES) / quantum * quantum;
    return static_cast<uint32_t>(nodes - 1 + FIRST_OFFSET);
}

// The node section: records in strictly increasing offset order.
bool parse_nodes(size_t* pos) {
    uint32_t current = FIRST_OFFSET, limit = offset_limit();
    size_t p = HEADER_BYTES;
    for (;;) {
        if (p >= image.size) return false;
        uint8_t t = image.bytes[p];
        if (t == 0) {
            if (image.size - p < 5) return false;
            uint32_t o = read32(image.bytes + p + 1);
            p += 5;
            if (o == 0) break;
            if (o < current) return false;
            current = o;
            continue;
        }
        if (!valid_node_type(t)) return false;
        size_t length = 9 + (t == SYMBOL ? 1 : 0);
        if (image.size - p < length || current > limit) return false;
        if (!add_record(current, static_cast<uint32_t>(p))) return false;
        image.last_offset = current;
        p += length;
        ++current;
    }
    *pos = p;
    return image.records > 0;
}

inline uint8_t rec_type(uint32_t r) { return image.bytes[image.record_at[r]]; }
inline uint32_t rec_word0(uint32_t r) { return read32(image.bytes + image.record_at[r] + 1); }
inline uint32_t rec_word1(uint32_t r) { return read32(image.bytes + image.record_at[r] + 5); }
inline uint32_t rec_element(uint32_t r, uint32_t i) { return read32(image.bytes + image.data_at[r] + 4 * size_t{i}); }

// The data section: one entry per record that owns data, up to the file's end.
bool parse_data(size_t p) {
    image.data_at = static_cast<uint32_t*>(calloc(image.records, sizeof(uint32_t)));
    if (!image.data_at) return false;
    for (uint32_t r = 0; r < image.records; ++r) {
        unsigned t = rec_type(r);
        uint32_t count = rec_word0(r);
        uint64_t bytes = 0;
        if (t == STRING || t == BIGNUM || is_vector_type(t)) {
            if (block_words(t, count) + 1 > MAX_BLOCK_WORDS) return false;
            bytes = t == STRING ? uint64_t{count} + 1 : t == BIGNUM ? 2 * (uint64_t{count} + 1) : 4 * uint64_t{count};
        } else if (t == STREAM && static_cast<int32_t>(count) > SLOT_CONSOLE) {
            bytes = PATH_FIELD + 4;
        } else {
            continue;
        }
        if (image.size - p < bytes) return false;
        image.data_at[r] = static_cast<uint32_t>(p);
        p += bytes;
    }
    return p == image.size;
}

// The record describing a node offset, or -1.
int64_t find_record(uint32_t off) {
    uint32_t lo = 0, hi = image.records;
    while (lo < hi) {
        uint32_t mid = lo + (hi - lo) / 2;
        if (image.offsets[mid] < off) lo = mid + 1;
        else hi = mid;
    }
    if (lo < image.records && image.offsets[lo] == off) return lo;
    return -1;
}

// Sets of node types a reference may have; M_NIL admits NIL.
constexpr uint32_t bit(unsigned t) { return 1u << t; }
constexpr uint32_t M_NIL = 1u << 31;
constexpr uint32_t M_ANY = 0xFFFFFFFFu;
constexpr uint32_t M_INTEGER = bit(FIXNUM) | bit(BIGNUM);
constexpr uint32_t M_NUMBER = M_INTEGER | bit(RATIO) | bit(FLONUM);
constexpr uint32_t M_LIST = M_NIL | bit(CONS);

// Whether a reference is NIL or a described node, of a type in mask.
bool ref_is(uint32_t off, uint32_t mask) {
    if (off == 0) return (mask & M_NIL) != 0;
    int64_t r = find_record(off);
    return r >= 0 && (mask & bit(rec_type(static_cast<uint32_t>(r)))) != 0;
}

// Whether a reference is a proper list (no cycle) whose elements are of mask.
bool list_of(uint32_t off, uint32_t mask) {
    for (uint32_t steps = 0; off != 0; ++steps) {
        int64_t r = find_record(off);
        if (r < 0 || rec_type(static_cast<uint32_t>(r)) != CONS || steps > image.records) return false;
        if (!ref_is(rec_word0(static_cast<uint32_t>(r)), mask)) return false;
        off = rec_word1(static_cast<uint32_t>(r));
    }
    return true;
}

int64_t record_of_type(uint32_t off, unsigned type) {
    int64_t r = off ? find_record(off) : -1;
    return r >= 0 && rec_type(static_cast<uint32_t>(r)) == type ? r : -1;
}

bool package_ok(uint32_t r) {
    if (rec_word0(r) != PK_COUNT) return false;
    for (uint32_t table = PK_INTERNAL; table <= PK_EXTERNAL; ++table) {
        int64_t v = record_of_type(rec_element(r, table), VECTOR);
        if (v < 0 || rec_word0(static_cast<uint32_t>(v)) != PACKAGE_BUCKETS) return false;
        for (uint32_t b = 0; b < PACKAGE_BUCKETS; ++b)
            if (!list_of(rec_element(static_cast<uint32_t>(v), b), bit(SYMBOL) | M_NIL)) return false;
    }
    return list_of(rec_element(r, PK_SHADOWING), bit(SYMBOL) | M_NIL) &&
           list_of(rec_element(r, PK_USES), bit(PACKAGE)) && list_of(rec_element(r, PK_USED_BY), bit(PACKAGE)) &&
           list_of(rec_element(r, PK_NAMES), bit(STRING));
}

// The layout checks of one record; references were checked to be described.
bool record_ok(uint32_t r) {
    unsigned t = rec_type(r);
    uint32_t w0 = rec_word0(r), w1 = rec_word1(r);
    switch (t) {
    case SUBR:
    case FSUBR: {
        uint32_t index = w1 & 0xFFFF;
        if (index >= static_cast<uint32_t>(FUNCTION_TABLE_SIZE) || (w1 >> 17) != 0) return false;
        const FunctionEntry& e = function_table[index];
        return (e.kind & 0x1F) == t && ((w1 >> 16) & 1) == ((e.kind & MV) ? 1u : 0u);
    }
    case CHAR: return w0 <= 255;
    case STRING: return image.bytes[image.data_at[r] + w0] == 0;
    case STREAM: {
        int32_t index = static_cast<int32_t>(w0);
        if (index < -1 || index >= FILE_TABLE_SIZE) return false;
        if (((w1 >> 8) & SF_BINARY) && static_cast<int16_t>(w1 >> 16) < 1) return false;
        return index <= SLOT_CONSOLE || memchr(image.bytes + image.data_at[r], 0, PATH_FIELD) != nullptr;
    }
    case RATIO: return ref_is(w0, M_INTEGER) && ref_is(w1, M_INTEGER);
    case COMPLEX: return ref_is(w0, M_NUMBER) && ref_is(w1, M_NUMBER);
    case USTREAM: return ref_is(w0, M_LIST) && ref_is(w1, M_LIST);
    case SYMBOL:
        return w0 == 5 && ref_is(rec_element(r, SYM_PNAME), bit(STRING)) &&
               ref_is(rec_element(r, SYM_PACKAGE), M_NIL | bit(PACKAGE));
    case OBJECT: return w0 >= 1 && ref_is(rec_element(r, 0), bit(OBJECT));
    case STRUCT: return w0 >= 1 && ref_is(rec_element(r, 0), bit(SYMBOL) | M_NIL);
    case CLOSURE: return w0 == CL_COUNT;
    case PACKAGE: return package_ok(r);
    default: return true;
    }
}

// The fixnum and character tables must be described exactly, as the shared
// nodes of those values are found by position.
bool tables_ok() {
    if (image.records < TABLE_NODES) return false;
    for (uint32_t k = 0; k < TABLE_NODES; ++k) {
        if (image.offsets[k] != FIRST_OFFSET + k) return false;
        bool fix = k < static_cast<uint32_t>(FIXNUM_TABLE_SIZE);
        uint32_t value = fix ? static_cast<uint32_t>(FIXNUM_TABLE_MIN + static_cast<int32_t>(k)) : k - FIXNUM_TABLE_SIZE;
        if (rec_type(k) != (fix ? FIXNUM : CHAR) || rec_word0(k) != value) return false;
    }
    return true;
}

// Every reference of the image is NIL or a described node.
bool references_ok() {
    const uint8_t* h = image.bytes;
    if (!ref_is(read32(h + 4), bit(SYMBOL)) || !list_of(read32(h + 8), bit(PACKAGE))) return false;
    for (int e = 0; e < 4; ++e)
        if (!ref_is(read32(h + 12 + 4 * e), M_ANY)) return false;
    if (!ref_is(read32(h + 20), bit(STRING)) || !ref_is(read32(h + 24), M_NIL | bit(PACKAGE))) return false;
    for (uint32_t r = 0; r < image.records; ++r) {
        unsigned t = rec_type(r);
        if (is_pair_type(t)) {
            if (!ref_is(rec_word0(r), M_ANY) || !ref_is(rec_word1(r), M_ANY)) return false;
        } else if (is_vector_type(t)) {
            for (uint32_t i = 0, n = rec_word0(r); i < n; ++i)
                if (!ref_is(rec_element(r, i), M_ANY)) return false;
        }
    }
    return true;
}

bool check_loaded_image() {
    if (image.size < HEADER_BYTES || read32(image.bytes) != static_cast<uint32_t>(IMAGE_HEADER)) return false;
    size_t pos = 0;
    if (!parse_nodes(&pos) || !parse_data(pos) || !tables_ok() || !references_ok()) return false;
    for (uint32_t r = TABLE_NODES; r < image.records; ++r)
        if (!record_ok(r)) return false;
    return true;
}

// Reads a whole file into image.bytes.
bool read_file(FILE* f) {
    size_t capacity = 1 << 16;
    image.bytes = static_cast<uint8_t*>(malloc(capacity));
    if (!image.bytes) return false;
    for (;;) {
        if (image.size == capacity) {
            if (capacity >= (size_t{1} << 32) / 2) return false;  // byte positions must fit 32 bits
            capacity *= 2;
            auto* grown = static_cast<uint8_t*>(realloc(image.bytes, capacity));
            if (!grown) return false;
            image.bytes = grown;
        }
        size_t n = fread(image.bytes + image.size, 1, capacity - image.size, f);
        image.size += n;
        if (n == 0) return !ferror(f);
        // A foreign file is refused without reading the rest of it.
        if (image.size >= 4 && read32(image.bytes) != static_cast<uint32_t>(IMAGE_HEADER)) return false;
    }
}

// ---- rebuilding the heap --------------------------------------------------------

void clear_root(Node* p) { *p = NIL; }

void release_running_heap() {
    for (int32_t s = 0; s < node_segment_count; ++s) {
        const NodeSegment seg = node_segment_list[s];
        for (uint32_t i = 0; i < seg.count; ++i) {
            const NodeCell* c = cell(Node{seg.first + i * NODE_SIZE});
            int32_t index = static_cast<int32_t>(c->w0);
            if (c->type == STREAM && index > SLOT_CONSOLE && index < FILE_TABLE_SIZE && file_table[index].file)
                host_close(index);
        }
    }
    release_heap();
    mem.total_nodes = mem.free_nodes = mem.total_bytes = 0;
    mem.node_segments = mem.vector_segments = mem.free_vector_words = 0;
    mem.collections = 0;
    for_each_system_symbol(clear_root);
    big_zero = big_minus_one = NIL;
    package_list = NIL;
    reset_registers();
}

void add_table(int32_t count, const char* failure) {
    if (!add_node_segment(count)) fatal_error(failure);
    free_list = NIL;
    mem.free_nodes = 0;
}

// The tables and enough segments of the node quantum to hold every offset.
void make_segments() {
    add_table(FIXNUM_TABLE_SIZE, "insufficient memory - fixnum segment");
    add_table(CHAR_TABLE_SIZE, "insufficient memory - character segment");
    fixnum_table_first = node_segment_list[0].first;
    char_table_first = node_segment_list[1].first;
    for (uint32_t k = 0; k < TABLE_NODES; ++k) {
        NodeCell* c = cell(node_at_offset(FIRST_OFFSET + k));
        bool fix = k < static_cast<uint32_t>(FIXNUM_TABLE_SIZE);
        c->type = fix ? FIXNUM : CHAR;
        c->w0 = fix ? static_cast<uint32_t>(FIXNUM_TABLE_MIN + static_cast<int32_t>(k)) : k - FIXNUM_TABLE_SIZE;
        c->w1 = 0;
    }
    uint64_t needed = image.last_offset - FIRST_OFFSET + 1;
    while (static_cast<uint64_t>(mem.total_nodes) < needed)
        if (!add_node_segment(mem.node_quantum)) fatal_error("insufficient memory - segment");
    free_list = NIL;
    mem.free_nodes = 0;
    if (!segments_consecutive()) fatal_error("image file corrupted");
}

// A free host slot for a reopened stream (so that opening never collects).
bool free_file_slot() {
    for (int i = SLOT_CONSOLE + 1; i < FILE_TABLE_SIZE; ++i)
        if (!file_table[i].file) return true;
    return false;
}

void reopen_stream(Node n, uint32_t data) {
    char path[PATH_FIELD];
    memcpy(path, image.bytes + data, PATH_FIELD);
    uint32_t position = read32(image.bytes + data + PATH_FIELD);
    uint8_t flags = stream_flags(n);
    int slot = -1;
    if (path[0] && free_file_slot()) {
        const char* mode = (flags & SF_OUTPUT) ? "r+" : "r";
        slot = (flags & SF_BINARY) ? host_open_binary(path, mode) : host_open(path, mode);
    }
    set_stream_index(n, slot);
    if (slot < 0) return;
    FILE* f = host_file(slot);
    if (fseek(f, 0, SEEK_END) != 0) return;
    long length = ftell(f);
    if (length >= 0 && static_cast<long>(position) < length) fseek(f, static_cast<long>(position), SEEK_SET);
}

void fill_data(Node n, uint32_t r) {
    unsigned t = rec_type(r);
    uint32_t data = image.data_at[r];
    if (t == STREAM) {
        if (data) reopen_stream(n, data);
        return;
    }
    if (!data) return;
    uint32_t count = rec_word0(r);
    uint32_t words = static_cast<uint32_t>(block_words(t, count));
    restore_vector_block(n, words);
    uint32_t* block = vec_base + data_index(n);
    if (t == STRING) {
        memset(block, 0, size_t{words} * 4);
        memcpy(block, image.bytes + data, size_t{count} + 1);
    } else if (t == BIGNUM) {
        memset(block, 0, size_t{words} * 4);
        uint16_t* u = reinterpret_cast<uint16_t*>(block);
        for (uint32_t i = 0; i <= count; ++i)
            u[i] = static_cast<uint16_t>(image.bytes[data + 2 * i] | image.bytes[data + 2 * i + 1] << 8);
    } else {
        for (uint32_t i = 0; i < count; ++i) block[i] = node_offset(node_at_offset(rec_element(r, i)));
    }
}

void rebuild_heap() {
    release_running_heap();
    make_segments();
    const uint8_t* h = image.bytes;
    NodeCell* nil = cell(NIL);
    nil->type = SYMBOL;
    nil->flags = SYM_SPECIAL | SYM_CONSTANT;
    nil->w0 = 5;
    restore_vector_block(NIL, 5);
    elements(NIL)[SYM_VALUE] = NIL;
    for (uint32_t e = SYM_FUNCTION; e <= SYM_PACKAGE; ++e) elements(NIL)[e] = node_at_offset(read32(h + 12 + 4 * (e - 1)));
    for (uint32_t r = TABLE_NODES; r < image.records; ++r) {
        NodeCell* c = cell(node_at_offset(image.offsets[r]));
        unsigned t = rec_type(r);
        c->type = static_cast<uint8_t>(t);
        c->flags = t == SYMBOL ? image.bytes[image.record_at[r] + 9] : 0;
        if (is_pair_type(t)) {
            c->w0 = node_offset(node_at_offset(rec_word0(r)));
            c->w1 = node_offset(node_at_offset(rec_word1(r)));
        } else {
            c->w0 = t == SUBR || t == FSUBR ? rec_word1(r) & 0xFFFF : rec_word0(r);
            c->w1 = (t == STRING || t == BIGNUM || is_vector_type(t)) ? 0 : rec_word1(r);
        }
    }
    for (uint32_t r = TABLE_NODES; r < image.records; ++r) fill_data(node_at_offset(image.offsets[r]), r);
    unbound_marker = node_at_offset(read32(h + 4));
    package_list = node_at_offset(read32(h + 8));
}

void with_extension(const char* name, char* out, size_t size) {
    snprintf(out, size, "%s%s", name, needs_extension(name) ? ".wks" : "");
}

}  // namespace

bool check_image(const uint8_t* data, size_t size) {
    free_image();
    image.bytes = static_cast<uint8_t*>(malloc(size ? size : 1));
    if (!image.bytes) return false;
    memcpy(image.bytes, data, size);
    image.size = size;
    bool ok = check_loaded_image();
    free_image();
    return ok;
}

bool save_image(const char* path) {
    collect_garbage();
    char temp[FILE_NAME_MAX + 32];
    if (snprintf(temp, sizeof temp, "%s.XXXXXX", path) >= static_cast<int>(sizeof temp)) return false;
    int fd = mkstemp(temp);
    if (fd < 0) return false;
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(temp);
        return false;
    }
    for (int i = SLOT_CONSOLE + 1; i < FILE_TABLE_SIZE; ++i)
        if (file_table[i].file) fflush(file_table[i].file);
    Writer w{f, false, false, 0};
    write_image(&w);
    bool closed = fclose(f) == 0;
    if (w.bad_pointer || w.failed || !closed || rename(temp, path) != 0) {
        unlink(temp);
        if (w.bad_pointer) raise_failure("bad pointer found during image save");
        return false;
    }
    return true;
}

bool load_image(const char* path) {
    int slot = host_open_search(path, true);
    if (slot < 0) return false;
    free_image();
    bool ok = read_file(host_file(slot));
    host_close(slot);
    ok = ok && check_loaded_image();
    if (ok) rebuild_heap();
    free_image();
    if (!ok) return false;
    collect_garbage();
    init_system_symbols();
    return true;
}

bool restore_image_at_startup(const char* name) {
    char path[FILE_NAME_MAX + 8];
    with_extension(name, path, sizeof path);
    return load_image(path);
}

Node fn_save() {
    Node name = get_file_name();
    last_arg();
    char path[FILE_NAME_MAX + 8];
    with_extension(string_text(name), path, sizeof path);
    return save_image(path) ? sym_t : NIL;
}

Node fn_restore() {
    Node name = get_file_name();
    last_arg();
    char path[FILE_NAME_MAX + 8];
    with_extension(string_text(name), path, sizeof path);
    if (!load_image(path)) return NIL;
    dbg_put("[ returning to the top level ]\n");
    if (!restore_point) fatal_error("no restore point");
    _longjmp(*restore_point, 1);
}
