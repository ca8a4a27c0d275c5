// File operations: opening and closing file streams, file positions and
// lengths, true names and deletion (the built-ins OPEN, CLOSE, FILE-POSITION,
// FILE-LENGTH, TRUENAME, DELETE-FILE are declared in startup/builtins.h).
#pragma once

#include "memory/node.h"

// CLOSE of one stream: an unnamed stream becomes a closed file stream in
// place (its characters dropped); an open file stream other than the console
// has its host entry closed. Returns whether a stream was closed; a closed
// file stream or the console gives false. "bad argument type" for anything
// that is not a stream. Does not collect.
bool close_stream(Node stream);

// The largest element size in bits of a binary stream: the size in bytes
// must fit the stream's signed 16-bit element-size field.
inline constexpr int32_t MAX_ELEMENT_BITS = 32767 * 8;
