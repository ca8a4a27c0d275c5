// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_set() { return not_implemented(); }
Node fn_gensym() { return not_implemented(); }
Node fn_make_symbol() { return not_implemented(); }
Node fn_intern() { return not_implemented(); }
Node fn_symbol_name() { return not_implemented(); }
Node fn_symbol_value() { return not_implemented(); }
Node fn_symbol_plist() { return not_implemented(); }
Node fn_get() { return not_implemented(); }
Node fn_getf() { return not_implemented(); }
Node fn_putprop() { return not_implemented(); }
Node fn_remprop() { return not_implemented(); }
Node fn_symbol_function() { return not_implemented(); }
Node sf_defconstant() { return not_implemented(); }
Node sf_defparameter() { return not_implemented(); }
Node sf_defvar() { return not_implemented(); }
Node fn_makunbound() { return not_implemented(); }
Node fn_fmakunbound() { return not_implemented(); }
