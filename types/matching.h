// The element test of the list and sequence built-ins: an item compared
// with :TEST/:TEST-NOT/:KEY, or a predicate of the -IF and -IF-NOT forms,
// with the default EQL test without a key run inline (no call frame).
#pragma once

#include "eval/args.h"
#include "memory/node.h"

#include <cstdint>

enum MatchMode : uint8_t { MATCH_ITEM, MATCH_IF, MATCH_IF_NOT };

// The nodes a Matcher names are arguments of the running built-in (they stay
// in its call frame) or the EQL built-in, so they need no protection.
struct Matcher {
    Node item;      // the item (MATCH_ITEM), else NIL
    Node function;  // the test or the predicate
    Node key;       // the key function, or NIL
    MatchMode mode;
    bool sense;     // what the test must return for a match
    bool fast;      // EQL without a key: compared inline
};

// Fetches :TEST/:TEST-NOT (only for MATCH_ITEM) and :KEY, in that order, after
// the positional arguments; the caller then fetches its other keywords and
// calls last_key. Raises "keyword value missing" for an odd keyword count.
inline void get_matcher(Matcher* m, MatchMode mode, Node item_or_predicate) {
    m->mode = mode;
    if (mode == MATCH_ITEM) {
        m->item = item_or_predicate;
        get_test(&m->function, &m->sense);
    } else {
        m->item = NIL;
        m->function = item_or_predicate;
        m->sense = mode == MATCH_IF;
    }
    m->key = get_key_function();
    m->fast = mode == MATCH_ITEM && m->key == NIL && is_eql_function(m->function);
}

// Whether the element matches: test(item, key(element)) for an item,
// predicate(key(element)) for a predicate. May collect unless m->fast.
inline bool matches(const Matcher* m, Node element) {
    if (m->fast) return eql(m->item, element) == m->sense;
    if (m->mode == MATCH_ITEM) return test_two(m->item, element, m->function, m->key) == m->sense;
    return test_one(element, m->function, m->key) == m->sense;
}

// Whether two elements match, the key applied to both: test(key(x), key(y)).
inline bool matches_keyed(const Matcher* m, Node x, Node y) {
    if (m->fast) return eql(x, y) == m->sense;
    return test_two_keyed(x, y, m->function, m->key) == m->sense;
}
