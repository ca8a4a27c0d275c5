// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_print() { return not_implemented(); }
Node fn_prin1() { return not_implemented(); }
Node fn_princ() { return not_implemented(); }
Node fn_terpri() { return not_implemented(); }
Node fn_flatsize() { return not_implemented(); }
Node fn_flatc() { return not_implemented(); }
Node fn_pprint() { return not_implemented(); }
Node fn_fresh_line() { return not_implemented(); }
