// Transfers through Contexts: unwind detours in order, and the stacks and
// dynamic bindings restored on every transfer.
#include "eval/context.h"
#include "../heap_fixture.h"

#include <gtest/gtest.h>

namespace {

int visits[8];
int visit_count = 0;

// A catch around two nested unwind contexts and a special binding; the throw
// must visit the inner unwind context first, then the outer one.
Node nested_unwind_then_throw(Node tag, Node symbol) {
    Context outer;
    begin_context(&outer, CTX_UNWIND, NIL);
    if (_setjmp(outer.jump) != 0) {
        end_context(&outer);
        visits[visit_count++] = 2;
        jump_to_context(jump_target, jump_kind, jump_value);
    }
    bind_dynamic(symbol, make_fixnum(2));
    Node dummy = NIL;
    protect(&dummy);
    push_arg(NIL);
    Context inner;
    begin_context(&inner, CTX_UNWIND, NIL);
    if (_setjmp(inner.jump) != 0) {
        end_context(&inner);
        visits[visit_count++] = 1;
        EXPECT_EQ(symbol_value(symbol), make_fixnum(2));  // inner unwinding keeps the outer binding
        jump_to_context(jump_target, jump_kind, jump_value);
    }
    bind_dynamic(symbol, make_fixnum(3));
    throw_to_tag(tag, make_fixnum(42));
}

TEST(Transfers, UnwindDetoursInOrderAndStateRestored) {
    test_heap_init();
    Node tag = cons(NIL, NIL);  // a fresh tag: compared with EQ
    protect(&tag);
    Node symbol = sym_gc_flag;
    Node** esp = eval_sp;
    Node* sp = arg_sp;
    Node denv = dyn_bindings;
    set_symbol_value(symbol, make_fixnum(1));
    visit_count = 0;
    Context cx;
    begin_context(&cx, CTX_THROW, tag);
    Node value = NIL;
    if (_setjmp(cx.jump) == 0) nested_unwind_then_throw(tag, symbol);
    else value = jump_value;
    end_context(&cx);
    EXPECT_EQ(value, make_fixnum(42));
    ASSERT_EQ(visit_count, 2);
    EXPECT_EQ(visits[0], 1);
    EXPECT_EQ(visits[1], 2);
    EXPECT_EQ(symbol_value(symbol), make_fixnum(1));
    EXPECT_EQ(eval_sp, esp);
    EXPECT_EQ(arg_sp, sp);
    EXPECT_EQ(dyn_bindings, denv);
    set_symbol_value(symbol, NIL);
    unprotect(1);
}

}  // namespace
