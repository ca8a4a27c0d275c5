// The garbage collector: pointer-reversal marking, vector-space compaction,
// release of surplus vector segments and the sweep.
#pragma once

#include "memory/node.h"

// Runs a collection (with the *GC-FLAG* messages and the *GC-HOOK* call).
void collect_garbage();

// Counts collections and heap releases, never reset: a node reference
// remembered together with the epoch still names the same node while the
// epoch is unchanged.
extern uint32_t gc_epoch;

// Registers the address of a global node variable as a collector root. The
// variable must always hold a node (NIL at least).
void gc_register_root(Node* root);
// Sets every registered root to NIL (the heap is being replaced).
void gc_forget_roots();
