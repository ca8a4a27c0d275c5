// Arrays and hash tables (types/arrays.cpp): the object hash, and what SETF
// and the rest of the system use of hash tables.
#pragma once

#include "memory/node.h"

#include <cstdint>

// The object hash of x below the divisor d (d > 0): by contents for conses,
// vectors, structures, closures, packages and objects. A node met again on
// its own path of vector-like nodes, nesting deeper than 64 such nodes and
// vector-like nodes after the first 100,000 hash as 0; a car chain that
// loops hashes as 0. Never collects, raises nothing.
uint32_t object_hash(Node x, uint32_t d);

// Whether x is a hash table: a STRUCT of type HASH-TABLE with a test and at
// least one bucket.
bool is_hash_table(Node x);

// Stores value under key in a hash table (the SETF of GETHASH): replaces the
// value of a matching entry, else pushes (key . value) on the key's bucket.
// "bad argument type" for a table that is not a hash table; the errors of a
// user test function. May collect.
void hash_store(Node key, Node table, Node value);
