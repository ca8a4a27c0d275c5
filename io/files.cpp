// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_open() { return not_implemented(); }
Node fn_close() { return not_implemented(); }
Node fn_file_position() { return not_implemented(); }
Node fn_file_length() { return not_implemented(); }
Node fn_truename() { return not_implemented(); }
Node fn_delete_file() { return not_implemented(); }
