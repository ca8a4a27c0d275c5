// The keyword-driven sequence families: REMOVE, DELETE, SUBSTITUTE and
// NSUBSTITUTE with their -IF and -IF-NOT forms; COUNT, FIND and POSITION
// with theirs; SEARCH and REMOVE-DUPLICATES. Their handlers are declared
// with the other built-ins (startup/builtins.h); each family is one routine
// here, and every handler binds its parameters in one line.
#pragma once

#include "memory/node.h"
#include "types/matching.h"

// The worker of REMOVE, DELETE, SUBSTITUTE, NSUBSTITUTE and their -IF and
// -IF-NOT forms: fetches (new) item-or-predicate, sequence and the keywords.
// Raises "bad argument type", "range error", "substitution invalid for
// string", "too long to process" and the keyword errors. May collect.
enum FilterFamily { FILTER_REMOVE, FILTER_DELETE, FILTER_SUBSTITUTE, FILTER_NSUBSTITUTE };
Node filter_sequence(FilterFamily family, MatchMode mode);

// The worker of COUNT, FIND, POSITION and their -IF and -IF-NOT forms, with
// the errors of filter_sequence (but for the substitution). May collect.
enum SearchResult { FOUND_COUNT, FOUND_ELEMENT, FOUND_POSITION };
Node search_sequence(SearchResult what, MatchMode mode);
