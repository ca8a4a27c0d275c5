// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_truncate() { return not_implemented(); }
Node fn_rem() { return not_implemented(); }
Node fn_sin() { return not_implemented(); }
Node fn_cos() { return not_implemented(); }
Node fn_tan() { return not_implemented(); }
Node fn_expt() { return not_implemented(); }
Node fn_exp() { return not_implemented(); }
Node fn_sqrt() { return not_implemented(); }
Node fn_gcd() { return not_implemented(); }
Node fn_asin() { return not_implemented(); }
Node fn_acos() { return not_implemented(); }
Node fn_atan() { return not_implemented(); }
Node fn_complex() { return not_implemented(); }
Node fn_conjugate() { return not_implemented(); }
Node fn_realpart() { return not_implemented(); }
Node fn_imagpart() { return not_implemented(); }
Node fn_log() { return not_implemented(); }
Node fn_floor() { return not_implemented(); }
Node fn_ceiling() { return not_implemented(); }
Node fn_round() { return not_implemented(); }
Node fn_phase() { return not_implemented(); }
Node fn_lcm() { return not_implemented(); }
Node fn_mod() { return not_implemented(); }
Node fn_rational() { return not_implemented(); }
