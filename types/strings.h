// Strings and characters: what other parts of the system use of them.
#pragma once

#include "memory/node.h"

// The STRING named by a string designator: a STRING itself, or a SYMBOL's
// print name (the same node, not a copy). "bad argument type" otherwise.
// Does not collect.
Node designated_string(Node x);

// A character code folded for the case-ignoring comparisons: an upper-case
// letter becomes its lower-case partner.
int fold_case(int code);
