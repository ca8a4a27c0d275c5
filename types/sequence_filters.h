// The keyword-driven sequence families: REMOVE, DELETE, SUBSTITUTE and
// NSUBSTITUTE with their -IF and -IF-NOT forms; COUNT, FIND and POSITION
// with theirs; SEARCH and REMOVE-DUPLICATES. Their handlers are declared
// with the other built-ins (startup/builtins.h); each family is one routine
// here, and every handler binds its parameters in one line.
#pragma once

#include "memory/node.h"
#include "types/matching.h"

// The filtering routines: which family, and how an element matches.
enum FilterFamily { FILTER_REMOVE, FILTER_DELETE, FILTER_SUBSTITUTE, FILTER_NSUBSTITUTE };
Node filter_sequence(FilterFamily family, MatchMode mode);

// The searching routines: what is returned, and how an element matches.
enum SearchResult { FOUND_COUNT, FOUND_ELEMENT, FOUND_POSITION };
Node search_sequence(SearchResult what, MatchMode mode);
