// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node sf_quote() { return not_implemented(); }
Node sf_function() { return not_implemented(); }
Node fn_complement() { return not_implemented(); }
Node sf_backquote() { return not_implemented(); }
Node sf_lambda() { return not_implemented(); }
Node sf_setq() { return not_implemented(); }
Node sf_setf() { return not_implemented(); }
Node sf_defun() { return not_implemented(); }
Node sf_defmacro() { return not_implemented(); }
Node sf_psetq() { return not_implemented(); }
Node sf_psetf() { return not_implemented(); }
Node fn_get_lambda_expression() { return not_implemented(); }
