// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_error() { return not_implemented(); }
Node fn_cerror() { return not_implemented(); }
Node fn_break() { return not_implemented(); }
Node fn_clean_up() { return not_implemented(); }
Node fn_top_level() { return not_implemented(); }
Node fn_continue() { return not_implemented(); }
Node fn_baktrace() { return not_implemented(); }
