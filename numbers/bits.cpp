// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_lognot() { return not_implemented(); }
Node fn_logtest() { return not_implemented(); }
Node fn_logbitp() { return not_implemented(); }
Node fn_logcount() { return not_implemented(); }
Node fn_integer_length() { return not_implemented(); }
Node fn_ash() { return not_implemented(); }
Node logop(LogOp) { return not_implemented(); }
