// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_evalhook() { return not_implemented(); }
Node fn_applyhook() { return not_implemented(); }
