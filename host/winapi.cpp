// Built-ins not yet provided: each raises "function not implemented".
#include "startup/builtins.h"
#include "startup/function_table.h"

// Nothing here fetches or checks an argument before handing over to not_implemented, so the
// outcome of a call does not depend on what the caller passed.
Node fn_call_winapi() { return not_implemented(); }
Node fn_string_pointer() { return not_implemented(); }
Node sf_get_active_window() { return not_implemented(); }
Node sf_get_focus() { return not_implemented(); }
Node sf_get_window_message() { return not_implemented(); }
Node fn_show_window() { return not_implemented(); }
Node fn_center_window() { return not_implemented(); }
Node fn_set_window_color() { return not_implemented(); }
Node fn_rgb_color() { return not_implemented(); }
