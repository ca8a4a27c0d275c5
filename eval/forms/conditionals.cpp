// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node sf_cond() { return not_implemented(); }
Node sf_case() { return not_implemented(); }
Node sf_and() { return not_implemented(); }
Node sf_or() { return not_implemented(); }
Node sf_let() { return not_implemented(); }
Node sf_let_star() { return not_implemented(); }
Node sf_if() { return not_implemented(); }
Node sf_prog1() { return not_implemented(); }
Node sf_prog2() { return not_implemented(); }
Node sf_progn() { return not_implemented(); }
Node sf_flet() { return not_implemented(); }
Node sf_labels() { return not_implemented(); }
Node sf_macrolet() { return not_implemented(); }
Node sf_when() { return not_implemented(); }
Node sf_unless() { return not_implemented(); }
Node sf_progv() { return not_implemented(); }
