// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_numberp() { return not_implemented(); }
Node fn_minusp() { return not_implemented(); }
Node fn_zerop() { return not_implemented(); }
Node fn_plusp() { return not_implemented(); }
Node fn_evenp() { return not_implemented(); }
Node fn_oddp() { return not_implemented(); }
Node fn_float() { return not_implemented(); }
Node fn_add() { return not_implemented(); }
Node fn_sub() { return not_implemented(); }
Node fn_mul() { return not_implemented(); }
Node fn_div() { return not_implemented(); }
Node fn_1_plus() { return not_implemented(); }
Node fn_1_minus() { return not_implemented(); }
Node fn_min() { return not_implemented(); }
Node fn_max() { return not_implemented(); }
Node fn_abs() { return not_implemented(); }
Node fn_integerp() { return not_implemented(); }
Node fn_floatp() { return not_implemented(); }
Node fn_complexp() { return not_implemented(); }
Node fn_rationalp() { return not_implemented(); }
Node fn_numerator() { return not_implemented(); }
Node fn_denominator() { return not_implemented(); }
Node num_compare(Compare) { return not_implemented(); }
