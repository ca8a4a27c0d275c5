// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node sf_defstruct() { return not_implemented(); }
Node fn_pct_struct_type_p() { return not_implemented(); }
Node fn_pct_make_struct() { return not_implemented(); }
Node fn_pct_copy_struct() { return not_implemented(); }
Node fn_pct_struct_ref() { return not_implemented(); }
Node fn_pct_struct_set() { return not_implemented(); }
