// Build switches of the interpreter, each with its default. Everything that
// changes how the system is built is decided here and nowhere else.
#pragma once

// Checked accessors: every node accessor asserts the node's type. On in every
// build without NDEBUG (the sanitizer build among them).
#ifndef NDEBUG
#define TARVEK_CHECKED 1
#else
#define TARVEK_CHECKED 0
#endif

// Heap check after every collection (valid types, no mark bits left, vector
// back pointers, free-list count). Costs a pass over the heap; on in checked
// builds only.
#define TARVEK_HEAP_CHECK TARVEK_CHECKED

// Poison swept nodes so that a stale reference trips the checked accessors.
#define TARVEK_POISON_FREE TARVEK_CHECKED

// The GC-stress mode (a collection before every node and vector allocation)
// is chosen at run time by the environment variable TARVEK_GC_STRESS=1.
