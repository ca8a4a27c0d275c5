// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

// None of the nine reads its arguments first, so a call with a wrong number of them ends in the
// same error as a correct one.
Node fn_cls() { return not_implemented(); }
Node fn_goto_xy() { return not_implemented(); }
Node fn_cleol() { return not_implemented(); }
Node fn_mode() { return not_implemented(); }
Node fn_color() { return not_implemented(); }
Node fn_move() { return not_implemented(); }
Node fn_draw() { return not_implemented(); }
Node fn_moverel() { return not_implemented(); }
Node fn_drawrel() { return not_implemented(); }
