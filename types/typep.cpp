// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_peek() { return not_implemented(); }
Node fn_poke() { return not_implemented(); }
Node fn_address_of() { return not_implemented(); }
Node fn_generic() { return not_implemented(); }
Node fn_coerce() { return not_implemented(); }
Node fn_typep() { return not_implemented(); }
