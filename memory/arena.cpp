// Reservation and commitment of the node arena and the vector arena.
#include "memory/arena.h"

#include "memory/node.h"
#include "startup/fatal.h"

#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

char* node_base = nullptr;
uint32_t* vec_base = nullptr;

namespace {

constexpr uint64_t NODE_ARENA_MAX = 0x7FFFFFF0u;          // offsets stay positive fixnums
constexpr uint64_t VECTOR_ARENA_MAX = 4ull << 30;          // bytes (a billion words)
constexpr uint64_t ARENA_MIN = 16ull << 20;

uint64_t node_limit = 0;      // reserved bytes
uint64_t node_usable = 0;     // bytes usable before the reserve is opened
constexpr uint64_t NODE_RESERVE = 1u << 20;  // kept back for recovery
bool reserve_opened = false;
uint64_t node_top = 0;        // bytes in use
uint64_t node_committed = 0;  // bytes committed (page multiple)

uint64_t vec_limit = 0;       // reserved words
uint64_t vec_top = 0;         // first never-used word

// Released vector ranges, kept sorted by address and coalesced.
struct Range { uint32_t first, words; };
Range* free_ranges = nullptr;
size_t free_range_count = 0, free_range_capacity = 0;

size_t page_size() {
    static size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

uint64_t round_up(uint64_t n, uint64_t to) { return (n + to - 1) / to * to; }

void* reserve(uint64_t max, uint64_t& got) {
    for (uint64_t size = max; size >= ARENA_MIN; size /= 2) {
        void* p = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED) {
            got = size;
            return p;
        }
    }
    return nullptr;
}

bool commit(void* at, uint64_t bytes) {
    return mprotect(at, bytes, PROT_READ | PROT_WRITE) == 0;
}

void decommit(void* at, uint64_t bytes) {
    madvise(at, bytes, MADV_DONTNEED);
    mprotect(at, bytes, PROT_NONE);
}

void add_free_range(uint32_t first, uint32_t words) {
    if (free_range_count == free_range_capacity) {
        size_t cap = free_range_capacity ? free_range_capacity * 2 : 64;
        auto* grown = static_cast<Range*>(realloc(free_ranges, cap * sizeof(Range)));
        if (!grown) return;  // the range is simply not reused
        free_ranges = grown;
        free_range_capacity = cap;
    }
    size_t i = 0;
    while (i < free_range_count && free_ranges[i].first < first) ++i;
    memmove(free_ranges + i + 1, free_ranges + i, (free_range_count - i) * sizeof(Range));
    free_ranges[i] = {first, words};
    ++free_range_count;
    // Coalesce with the neighbours.
    if (i + 1 < free_range_count && free_ranges[i].first + free_ranges[i].words == free_ranges[i + 1].first) {
        free_ranges[i].words += free_ranges[i + 1].words;
        memmove(free_ranges + i + 1, free_ranges + i + 2, (free_range_count - i - 2) * sizeof(Range));
        --free_range_count;
    }
    if (i > 0 && free_ranges[i - 1].first + free_ranges[i - 1].words == free_ranges[i].first) {
        free_ranges[i - 1].words += free_ranges[i].words;
        memmove(free_ranges + i, free_ranges + i + 1, (free_range_count - i - 1) * sizeof(Range));
        --free_range_count;
    }
}

}  // namespace

void arena_init() {
    if (node_base) return;
    // Take the largest node arena with which a vector arena can still be had:
    // where address space is limited both shrink, down to a small minimum.
    uint64_t node_max = NODE_ARENA_MAX & ~(uint64_t{page_size()} - 1);
    void* n = nullptr;
    void* v = nullptr;
    for (uint64_t size = node_max; size >= ARENA_MIN && !v; size /= 2) {
        n = reserve(size, node_limit);
        if (!n) continue;
        v = reserve(VECTOR_ARENA_MAX, vec_limit);
        if (!v) {
            munmap(n, node_limit);
            n = nullptr;
            size = node_limit;  // halved by the loop
        }
    }
    if (!n || !v) fatal_error("insufficient memory");
    node_base = static_cast<char*>(n);
    vec_base = static_cast<uint32_t*>(v);
    vec_limit /= 4;
    node_usable = node_limit - NODE_RESERVE;
    // NIL is the static node at offset 0; word 0 of vector space is the null pointer.
    if (!commit(node_base, page_size()) || !commit(vec_base, page_size())) fatal_error("insufficient memory");
    node_committed = page_size();
    node_top = NODE_SIZE;
    vec_top = 1;
}

uint32_t node_arena_top() { return static_cast<uint32_t>(node_top); }
uint32_t node_arena_limit() { return static_cast<uint32_t>(node_limit); }

void node_arena_set_usable(uint32_t bytes) {
    uint64_t usable = bytes;
    if (usable < node_top) usable = node_top;
    if (usable + NODE_RESERVE > node_limit) usable = node_limit - NODE_RESERVE;
    node_usable = usable;
}

bool node_arena_open_reserve() {
    if (reserve_opened) return false;
    reserve_opened = true;
    node_usable += NODE_RESERVE;
    return true;
}

uint32_t node_arena_grow(uint32_t bytes) {
    uint64_t end = node_top + bytes;
    if (end > node_usable) return 0;
    if (end > node_committed) {
        uint64_t want = round_up(end, page_size());
        if (want > node_limit) want = node_limit;
        if (!commit(node_base + node_committed, want - node_committed)) return 0;
        node_committed = want;
    }
    uint32_t first = static_cast<uint32_t>(node_top);
    memset(node_base + first, 0, bytes);
    node_top = end;
    return first;
}

void node_arena_reset() {
    if (node_committed > page_size()) decommit(node_base + page_size(), node_committed - page_size());
    node_committed = page_size();
    memset(node_base + NODE_SIZE, 0, page_size() - NODE_SIZE);
    node_top = NODE_SIZE;
}

bool node_arena_contains(uint32_t offset) { return offset >= NODE_SIZE && offset < node_top; }

uint32_t vector_arena_take(uint32_t words) {
    // Whole pages only, so that a released range returns its pages exactly.
    uint64_t per_page = page_size() / 4;
    uint64_t want = round_up(words, per_page);
    for (size_t i = 0; i < free_range_count; ++i) {
        if (free_ranges[i].words >= want) {
            uint32_t first = free_ranges[i].first;
            if (!commit(vec_base + first, want * 4)) return 0;
            free_ranges[i].first += static_cast<uint32_t>(want);
            free_ranges[i].words -= static_cast<uint32_t>(want);
            if (free_ranges[i].words == 0) {
                memmove(free_ranges + i, free_ranges + i + 1, (free_range_count - i - 1) * sizeof(Range));
                --free_range_count;
            }
            return first;
        }
    }
    uint64_t first = round_up(vec_top, per_page);
    if (first == 0) first = per_page;  // the first page holds the null word
    if (first + want > vec_limit) return 0;
    if (!commit(vec_base + first, want * 4)) return 0;
    vec_top = first + want;
    return static_cast<uint32_t>(first);
}

void vector_arena_release(uint32_t first, uint32_t words) {
    uint64_t per_page = page_size() / 4;
    uint64_t size = round_up(words, per_page);
    decommit(vec_base + first, size * 4);
    add_free_range(first, static_cast<uint32_t>(size));
}

void vector_arena_reset() {
    uint64_t per_page = page_size() / 4;
    if (vec_top > per_page) decommit(vec_base + per_page, (vec_top - per_page) * 4);
    vec_top = per_page;
    free_range_count = 0;
}
