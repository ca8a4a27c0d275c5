// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_eval() { return not_implemented(); }
Node fn_apply() { return not_implemented(); }
Node fn_funcall() { return not_implemented(); }
Node fn_macroexpand() { return not_implemented(); }
Node fn_macroexpand_1() { return not_implemented(); }
Node fn_values() { return not_implemented(); }
