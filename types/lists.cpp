// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_cons() { return not_implemented(); }
Node fn_list() { return not_implemented(); }
Node fn_list_star() { return not_implemented(); }
Node fn_append() { return not_implemented(); }
Node fn_last() { return not_implemented(); }
Node fn_nth() { return not_implemented(); }
Node fn_nthcdr() { return not_implemented(); }
Node fn_member() { return not_implemented(); }
Node fn_assoc() { return not_implemented(); }
Node fn_subst() { return not_implemented(); }
Node fn_sublis() { return not_implemented(); }
Node fn_nsubst() { return not_implemented(); }
Node fn_nsubst_if() { return not_implemented(); }
Node fn_nsubst_if_not() { return not_implemented(); }
Node fn_nsublis() { return not_implemented(); }
Node fn_length() { return not_implemented(); }
Node fn_list_length() { return not_implemented(); }
Node fn_mapc() { return not_implemented(); }
Node fn_mapcar() { return not_implemented(); }
Node fn_mapl() { return not_implemented(); }
Node fn_maplist() { return not_implemented(); }
Node fn_mapcan() { return not_implemented(); }
Node fn_mapcon() { return not_implemented(); }
Node fn_rplaca() { return not_implemented(); }
Node fn_rplacd() { return not_implemented(); }
Node fn_nconc() { return not_implemented(); }
Node fn_sort() { return not_implemented(); }
Node fn_butlast() { return not_implemented(); }
Node fn_adjoin() { return not_implemented(); }
Node fn_union() { return not_implemented(); }
Node fn_intersection() { return not_implemented(); }
Node fn_set_difference() { return not_implemented(); }
Node fn_subsetp() { return not_implemented(); }
Node cxr_path(const char*) { return not_implemented(); }
