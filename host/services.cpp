// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node sf_time() { return not_implemented(); }
Node fn_get_internal_run_time() { return not_implemented(); }
Node fn_get_internal_real_time() { return not_implemented(); }
Node fn_system() { return not_implemented(); }
Node fn_get_key() { return not_implemented(); }
