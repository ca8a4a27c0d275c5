// The collector: survival of reachable structure, reclamation, compaction
// and the free-list invariants.
#include "memory/gc.h"
#include "../heap_fixture.h"

#include <gtest/gtest.h>

namespace {

// Follows the chain through word1 until NIL, so a free list linked into a loop would hang here
// rather than fail.
int32_t free_list_length() {
    int32_t n = 0;
    for (Node f = free_list; f != NIL; f = word1(f)) ++n;
    return n;
}

// One half-open range of byte offsets covers both tables, which relies on the character table
// lying above the fixnum table.
bool is_table_node(Node n) {
    uint32_t o = node_offset(n);
    return o >= fixnum_table_first && o < char_table_first + CHAR_TABLE_SIZE * NODE_SIZE;
}

// Under GC stress every allocation collects: the loops run shorter there.
int scaled(int n) { return gc_stress ? n / 500 : n; }

TEST(Collector, LongListSurvives) {
    test_heap_init();
    Node list = NIL;
    protect(&list);
    const int length = scaled(1000000);
    // Each cons goes on the front, so values run backwards: with length 1000000 the head holds
    // 999999 % 200 = 199, and position count holds (length - 1 - count) % 200.
    for (int i = 0; i < length; ++i) list = cons(make_fixnum(i % 200), list);
    collect_garbage();
    int count = 0;
    bool in_order = true;
    for (Node l = list; l != NIL; l = cdr(l), ++count)
        if (fixnum_value(car(l)) != (length - 1 - count) % 200) in_order = false;
    EXPECT_EQ(count, length);
    EXPECT_TRUE(in_order);
    unprotect(1);
    collect_garbage();
}

TEST(Collector, SharedAndCircularStructureSurvive) {
    test_heap_init();
    Node shared = NIL, a = NIL, ring = NIL;
    protect(&shared, &a, &ring);
    shared = cons(make_fixnum(7), NIL);
    a = cons(shared, shared);
    ring = cons(make_fixnum(1), NIL);
    set_cdr(ring, cons(make_fixnum(2), ring));
    // The vector has no protected variable of its own; it becomes reachable once set_car hangs it
    // in the protected shared.
    Node v = new_vector(3);
    set_element(v, 0, a);
    set_element(v, 1, v);  // a vector holding itself
    set_element(v, 2, ring);
    set_car(shared, v);
    collect_garbage();
    EXPECT_EQ(car(a), cdr(a));
    EXPECT_EQ(car(shared), v);
    EXPECT_EQ(element(v, 1), v);
    EXPECT_EQ(cdr(cdr(ring)), ring);
    EXPECT_EQ(fixnum_value(car(cdr(ring))), 2);
    unprotect(3);
}

TEST(Collector, FreeCountMatchesFreeListAndTablesNeverFree) {
    test_heap_init();
    for (int i = 0; i < 3; ++i) {
        // The result is dropped, so each cell is garbage at once.
        for (int j = 0; j < scaled(50000); ++j) cons(NIL, NIL);
        collect_garbage();
        EXPECT_EQ(mem.free_nodes, free_list_length());
        for (Node f = free_list; f != NIL; f = word1(f)) ASSERT_FALSE(is_table_node(f));
    }
}

TEST(Collector, CompactionMovesLaterBlocksDownAndOwnersFollow) {
    test_heap_init();
    collect_garbage();
    Node keep1 = NIL, drop = NIL, keep2 = NIL;
    protect(&keep1, &drop, &keep2);
    keep1 = make_string("first");
    drop = make_string("a string that becomes garbage");
    keep2 = make_string("second");
    Node vec = new_vector(2);
    set_element(vec, 0, keep1);
    set_element(vec, 1, keep2);
    protect(&vec);
    uint32_t before2 = data_index(keep2), beforev = data_index(vec);
    // The slot stays protected but no longer holds the string. Its block was allocated between
    // those of keep1 and keep2, so the gap lets keep2 and vec slide down.
    drop = NIL;
    collect_garbage();
    EXPECT_LT(data_index(keep2), before2);
    EXPECT_LT(data_index(vec), beforev);
    EXPECT_STREQ(string_text(keep1), "first");
    EXPECT_STREQ(string_text(keep2), "second");
    EXPECT_EQ(element(vec, 1), keep2);
    // The word before a block's data holds its owner's node offset, which must move along with the
    // data.
    EXPECT_EQ(vec_base[data_index(keep2) - 1], node_offset(keep2));
    unprotect(4);
}

TEST(Collector, UnreachableBlocksAreReclaimed) {
    test_heap_init();
    collect_garbage();
    // Measured after a collection, so earlier garbage cannot inflate the baseline.
    int32_t used_before = recount_vector_space();
    // Makes 1000 vectors, or 200 / 100 = 2 under GC stress.
    for (int i = 0; i < scaled(100000) / 100; ++i) new_vector(100);
    collect_garbage();
    EXPECT_EQ(recount_vector_space(), used_before);
}

}  // namespace
