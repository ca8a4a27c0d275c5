// The garbage collector: pointer-reversal marking, vector-space compaction,
// release of surplus vector segments and the sweep.
#pragma once

#include "memory/node.h"

// Runs a collection (with the *GC-FLAG* messages and the *GC-HOOK* call).
void collect_garbage();

// Registers the address of a global node variable as a collector root. The
// variable must always hold a node (NIL at least).
void gc_register_root(Node* root);
// Sets every registered root to NIL (the heap is being replaced).
void gc_forget_roots();
