// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node rm_sharp() { return not_implemented(); }
Node rm_quote() { return not_implemented(); }
Node rm_string() { return not_implemented(); }
Node rm_backquote() { return not_implemented(); }
Node rm_comma() { return not_implemented(); }
Node rm_open_paren() { return not_implemented(); }
Node rm_close_paren() { return not_implemented(); }
Node rm_comment() { return not_implemented(); }
