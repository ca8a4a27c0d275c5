// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node sf_prog() { return not_implemented(); }
Node sf_prog_star() { return not_implemented(); }
Node sf_go() { return not_implemented(); }
Node sf_return() { return not_implemented(); }
Node sf_do() { return not_implemented(); }
Node sf_do_star() { return not_implemented(); }
Node sf_dolist() { return not_implemented(); }
Node sf_dotimes() { return not_implemented(); }
Node sf_catch() { return not_implemented(); }
Node sf_throw() { return not_implemented(); }
Node sf_errset() { return not_implemented(); }
Node sf_block() { return not_implemented(); }
Node sf_return_from() { return not_implemented(); }
Node sf_tagbody() { return not_implemented(); }
Node sf_unwind_protect() { return not_implemented(); }
Node sf_loop() { return not_implemented(); }
Node sf_trace() { return not_implemented(); }
Node sf_untrace() { return not_implemented(); }
Node sf_multiple_value_call() { return not_implemented(); }
Node sf_multiple_value_prog1() { return not_implemented(); }
Node sf_nth_value() { return not_implemented(); }
