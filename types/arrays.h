// Arrays and hash tables: what SETF and the rest of the system use.
#pragma once

#include "memory/node.h"

// Stores value under key in a hash table (the SETF of GETHASH). May collect.
void hash_store(Node key, Node table, Node value);
