// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_reverse() { return not_implemented(); }
Node fn_remove() { return not_implemented(); }
Node fn_delete() { return not_implemented(); }
Node fn_concatenate() { return not_implemented(); }
Node fn_subseq() { return not_implemented(); }
Node fn_remove_if() { return not_implemented(); }
Node fn_remove_if_not() { return not_implemented(); }
Node fn_delete_if() { return not_implemented(); }
Node fn_delete_if_not() { return not_implemented(); }
Node fn_substitute() { return not_implemented(); }
Node fn_substitute_if() { return not_implemented(); }
Node fn_substitute_if_not() { return not_implemented(); }
Node fn_nsubstitute() { return not_implemented(); }
Node fn_nsubstitute_if() { return not_implemented(); }
Node fn_nsubstitute_if_not() { return not_implemented(); }
Node fn_count() { return not_implemented(); }
Node fn_find() { return not_implemented(); }
Node fn_position() { return not_implemented(); }
Node fn_count_if() { return not_implemented(); }
Node fn_find_if() { return not_implemented(); }
Node fn_position_if() { return not_implemented(); }
Node fn_count_if_not() { return not_implemented(); }
Node fn_find_if_not() { return not_implemented(); }
Node fn_position_if_not() { return not_implemented(); }
Node fn_elt() { return not_implemented(); }
Node fn_search() { return not_implemented(); }
Node fn_map() { return not_implemented(); }
Node fn_map_into() { return not_implemented(); }
Node fn_some() { return not_implemented(); }
Node fn_every() { return not_implemented(); }
Node fn_notany() { return not_implemented(); }
Node fn_notevery() { return not_implemented(); }
Node fn_nreverse() { return not_implemented(); }
Node fn_reduce() { return not_implemented(); }
Node fn_remove_duplicates() { return not_implemented(); }
