// Memory full of reachable nodes: "insufficient node space" is raised, and the
// arena's reserve leaves room to go on.
#include "eval/context.h"
#include "memory/arena.h"
#include "memory/gc.h"
#include "../heap_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Exhaustion, FullNodeSpaceRaisesAndTheReserveLeavesRoom) {
    test_heap_init();
    collect_garbage();
    node_arena_set_usable(node_arena_top());  // no more growth
    Node list = NIL;
    protect(&list);
    bool raised = false;
    Context cx;
    begin_context(&cx, CTX_ERROR, NIL);  // an ERRSET that does not print
    if (_setjmp(cx.jump) == 0) {
        for (;;) list = cons(NIL, list);
    } else {
        raised = true;
    }
    end_context(&cx);
    EXPECT_TRUE(raised);
    EXPECT_NE(free_list, NIL);            // the reserve gave the free list room
    Node more = cons(list, NIL);          // allocation works again
    EXPECT_EQ(car(more), list);
    unprotect(1);
    list = NIL;
    collect_garbage();
    EXPECT_GT(mem.free_nodes, 1000);
    node_arena_set_usable(UINT32_MAX);  // growth again for the other tests
}

}  // namespace
