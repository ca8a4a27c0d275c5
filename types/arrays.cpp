// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_hash() { return not_implemented(); }
Node fn_make_array() { return not_implemented(); }
Node fn_aref() { return not_implemented(); }
Node fn_vector() { return not_implemented(); }
Node fn_gethash() { return not_implemented(); }
Node fn_remhash() { return not_implemented(); }
Node fn_make_hash_table() { return not_implemented(); }
Node fn_clrhash() { return not_implemented(); }
Node fn_maphash() { return not_implemented(); }
Node fn_hash_table_count() { return not_implemented(); }
