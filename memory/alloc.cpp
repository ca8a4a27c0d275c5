// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_gc() { return not_implemented(); }
Node fn_expand() { return not_implemented(); }
Node fn_alloc() { return not_implemented(); }
Node fn_room() { return not_implemented(); }
