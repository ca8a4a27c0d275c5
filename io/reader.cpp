// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_read() { return not_implemented(); }
Node fn_read_preserving_whitespace() { return not_implemented(); }
