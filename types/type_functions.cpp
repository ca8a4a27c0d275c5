// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_atom() { return not_implemented(); }
Node fn_symbolp() { return not_implemented(); }
Node fn_boundp() { return not_implemented(); }
Node fn_null() { return not_implemented(); }
Node fn_listp() { return not_implemented(); }
Node fn_consp() { return not_implemented(); }
Node fn_eq() { return not_implemented(); }
Node fn_eql() { return not_implemented(); }
Node fn_equal() { return not_implemented(); }
Node fn_type_of() { return not_implemented(); }
Node fn_stringp() { return not_implemented(); }
Node fn_arrayp() { return not_implemented(); }
Node fn_objectp() { return not_implemented(); }
Node fn_fboundp() { return not_implemented(); }
Node fn_characterp() { return not_implemented(); }
Node fn_endp() { return not_implemented(); }
Node fn_constantp() { return not_implemented(); }
Node fn_specialp() { return not_implemented(); }
Node fn_mark_as_special() { return not_implemented(); }
