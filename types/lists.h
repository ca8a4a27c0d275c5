// List helpers shared by the list, sequence and type built-ins: the
// circularity bound, counting and copying of cons chains, and the stable
// merge sort behind SORT.
#pragma once

#include "eval/args.h"
#include "memory/alloc.h"
#include "memory/node.h"

#include <cstdint>

// circularity_bound() and circular_list_error() are in eval/args.h.

// The number of conses of a list (a dotted tail is not counted); "circular
// list" past the circularity bound. Does not collect.
int32_t count_conses(Node list);

// The last cons of a cons (walking while the cdr is a cons); "circular
// list" past the bound. Does not collect.
Node last_cons(Node list);

// Sorts a list in place by relinking its conses with a stable merge sort
// under predicate(key(a), key(b)) (key NIL: the elements themselves);
// returns the new first cons. "too long to process" for lists of more than
// 1000001 elements (and for circular ones). May collect; the list must be
// reachable by the caller (it is protected here while it is relinked).
Node sort_list(Node list, Node predicate, Node key);
