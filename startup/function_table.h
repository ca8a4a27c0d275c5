// The built-in function table: one entry per built-in, in the fixed index
// order that workspace images record.
#pragma once

#include "memory/node.h"

#include <cstdint>

using Handler = Node (*)();

struct FunctionEntry {
    const char* name;  // the Lisp name, or nullptr for an unnamed entry
    uint32_t kind;     // SUBR or FSUBR, plus MV when the built-in sets its values
    Handler handler;
};

inline constexpr uint32_t MV = 0x20;
inline constexpr int FUNCTION_TABLE_SIZE = 449;

// The byte size of the table with its terminator as a 32-bit program lays it
// out (three 32-bit fields an entry), plus one: the workspace-image header.
inline constexpr int32_t IMAGE_HEADER = (FUNCTION_TABLE_SIZE + 1) * 12 + 1;

extern const FunctionEntry function_table[];

// Raises "function not implemented": the handler of entries 8 and 9 and of
// built-ins this system does not provide.
[[noreturn]] Node not_implemented();
Node fn_placeholder();
