// A heap for C++ units: memory initialised and a fresh system created once
// per test program. Units that expect Lisp errors establish a Context first.
#pragma once

#include "eval/context.h"
#include "memory/alloc.h"
#include "startup/system_symbols.h"

inline void test_heap_init() {
    static bool done = false;
    if (done) return;
    done = true;
    static char base_marker;
    // The stack guard measures from here; unit tests run shallow.
    set_native_stack_base(static_cast<char*>(__builtin_frame_address(0)) + 4096);
    (void)base_marker;
    memory_init();
    create_system();
}
