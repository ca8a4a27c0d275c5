// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

Node fn_read_char() { return not_implemented(); }
Node fn_peek_char() { return not_implemented(); }
Node fn_write_char() { return not_implemented(); }
Node fn_read_line() { return not_implemented(); }
Node fn_streamp() { return not_implemented(); }
Node fn_read_byte() { return not_implemented(); }
Node fn_write_byte() { return not_implemented(); }
Node fn_make_string_input_stream() { return not_implemented(); }
Node fn_make_string_output_stream() { return not_implemented(); }
Node fn_get_output_stream_string() { return not_implemented(); }
Node fn_get_output_stream_list() { return not_implemented(); }
Node fn_open_stream_p() { return not_implemented(); }
Node fn_input_stream_p() { return not_implemented(); }
Node fn_output_stream_p() { return not_implemented(); }
