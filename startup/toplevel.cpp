// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_exit() { return not_implemented(); }
Node fn_top_level_loop() { return not_implemented(); }
Node fn_reset_system() { return not_implemented(); }
