// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_string() { return not_implemented(); }
Node fn_char() { return not_implemented(); }
Node fn_string_upcase() { return not_implemented(); }
Node fn_string_downcase() { return not_implemented(); }
Node fn_string_capitalize() { return not_implemented(); }
Node fn_nstring_upcase() { return not_implemented(); }
Node fn_nstring_downcase() { return not_implemented(); }
Node fn_nstring_capitalize() { return not_implemented(); }
Node fn_string_trim() { return not_implemented(); }
Node fn_string_left_trim() { return not_implemented(); }
Node fn_string_right_trim() { return not_implemented(); }
Node fn_char_int() { return not_implemented(); }
Node fn_int_char() { return not_implemented(); }
Node fn_upper_case_p() { return not_implemented(); }
Node fn_lower_case_p() { return not_implemented(); }
Node fn_both_case_p() { return not_implemented(); }
Node fn_digit_char_p() { return not_implemented(); }
Node fn_alphanumericp() { return not_implemented(); }
Node fn_alpha_char_p() { return not_implemented(); }
Node fn_char_upcase() { return not_implemented(); }
Node fn_char_downcase() { return not_implemented(); }
Node fn_digit_char() { return not_implemented(); }
Node fn_char_code() { return not_implemented(); }
Node fn_code_char() { return not_implemented(); }
Node string_compare(Compare, bool) { return not_implemented(); }
Node char_compare(Compare, bool) { return not_implemented(); }
