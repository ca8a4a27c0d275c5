// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node clmeth_new() { return not_implemented(); }
Node clmeth_isnew() { return not_implemented(); }
Node clmeth_answer() { return not_implemented(); }
Node obmeth_isnew() { return not_implemented(); }
Node obmeth_class() { return not_implemented(); }
Node obmeth_show() { return not_implemented(); }
Node obmeth_prin1() { return not_implemented(); }
Node fn_send() { return not_implemented(); }
Node fn_send_super() { return not_implemented(); }
