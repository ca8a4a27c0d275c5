// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_make_package() { return not_implemented(); }
Node sf_in_package() { return not_implemented(); }
Node fn_export() { return not_implemented(); }
Node fn_unexport() { return not_implemented(); }
Node fn_import() { return not_implemented(); }
Node fn_symbol_package() { return not_implemented(); }
Node fn_use_package() { return not_implemented(); }
Node fn_unuse_package() { return not_implemented(); }
Node fn_package_use_list() { return not_implemented(); }
Node fn_package_used_by_list() { return not_implemented(); }
Node fn_package_shadowing_symbols() { return not_implemented(); }
Node fn_package_name() { return not_implemented(); }
Node fn_package_nicknames() { return not_implemented(); }
Node fn_package_obarray() { return not_implemented(); }
Node fn_package_valid_p() { return not_implemented(); }
Node fn_list_all_packages() { return not_implemented(); }
Node fn_unintern() { return not_implemented(); }
Node fn_shadow() { return not_implemented(); }
Node fn_shadowing_import() { return not_implemented(); }
Node fn_find_package() { return not_implemented(); }
Node fn_find_symbol() { return not_implemented(); }
Node fn_delete_package() { return not_implemented(); }
Node fn_rename_package() { return not_implemented(); }
Node fn_find_all_symbols() { return not_implemented(); }
