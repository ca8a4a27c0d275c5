// The two reserved arenas behind node memory and vector space: address space
// is reserved once at start-up and committed range by range.
#pragma once

#include <cstddef>
#include <cstdint>

// Reserves both arenas; a smaller range is taken where address space is
// limited. Ends the program with a fatal error only if even a small arena
// cannot be had.
void arena_init();

// Bytes of the node arena in use (NIL's node included), and its capacity.
uint32_t node_arena_top();
uint32_t node_arena_limit();

// Commits `bytes` more of the node arena at its top, zero-filled; returns the
// offset of the first new byte, or 0 when the arena or the system refuses.
uint32_t node_arena_grow(uint32_t bytes);

// The last megabyte of the node arena is kept back: when the arena is full
// it is opened once, so that the system can still read and evaluate what
// frees memory. False when it was opened already.
bool node_arena_open_reserve();
// Lowers the bytes of the node arena usable before the reserve (at least
// what is in use); a memory limit for tests.
void node_arena_set_usable(uint32_t bytes);

// Releases every node segment (image restore): the top returns to just after NIL.
void node_arena_reset();

// Whether the byte offset lies inside the committed node segments.
bool node_arena_contains(uint32_t offset);

// Commits a range of `words` 32-bit words of vector space; returns its first
// word index, or 0 on failure. Released ranges are reused.
uint32_t vector_arena_take(uint32_t words);

// Returns a range taken by vector_arena_take to the system and to the arena.
void vector_arena_release(uint32_t first, uint32_t words);

// Releases every vector range (image restore).
void vector_arena_reset();
