// Workspace images: SAVE and RESTORE of the whole heap, and the restore of
// an image at start-up.
//
// Format (all 32-bit values little-endian; a node offset is 0 for NIL, else
// 2 + the node's position over all node segments in list order): the header
// IMAGE_HEADER, the offsets of the unbound marker, of the package list and of
// NIL's elements 1 to 4; the node records in increasing offset order (a pair
// record: type, car, cdr; any other: type, the two payload words, and a
// SYMBOL's flags byte; a position marker: 0 and the next offset), ended by 0
// and the offset 0; then the data of every node in segment order (string
// text and its zero byte, bignum units, an open file stream's 63-byte path
// and 4-byte position, the element offsets of vector-like nodes).
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>

// The restore point: RESTORE resumes it after a successful load (set by the
// top level; RESTORE without one is a fatal error).
extern jmp_buf* restore_point;

// Writes an image of the heap to `path` after a collection. The image goes to
// a temporary file in the same directory, renamed over `path` only when it
// is complete, so a failed save leaves any earlier file of that name as it
// was. False when the file cannot be created or written. Raises "bad pointer
// found during image save" (nothing is then written). May collect.
bool save_image(const char* path);

// Reads and checks the whole image at `path` (opened along the search path);
// false, with the running heap untouched, when the file cannot be opened or
// is not a sound image of this system. Otherwise replaces the heap: the
// registers and stacks are reset, the system symbols and standard streams
// re-established, and true returned. A failure that cannot be checked in
// advance (memory exhausted while rebuilding) is fatal.
bool load_image(const char* path);

// Whether `size` bytes at `data` form a sound image of this system (every
// record, offset and type checked, the data section complete and nothing
// after it). Does not touch the heap.
bool check_image(const uint8_t* data, size_t size);

// Restores an image at start-up (".wks" added to a name without extension);
// false when the file cannot be opened or is not an image of this system
// (the heap is then untouched).
bool restore_image_at_startup(const char* name);
