// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_load() { return not_implemented(); }
Node fn_dribble() { return not_implemented(); }
