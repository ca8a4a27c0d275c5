// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_random() { return not_implemented(); }
Node fn_make_random_state() { return not_implemented(); }
