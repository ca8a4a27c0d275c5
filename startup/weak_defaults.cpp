// Temporary defaults for interfaces whose subsystems are still being
// written: each is a weak definition that the subsystem's own definition
// replaces. Delete an entry when its subsystem provides it.
#include "eval/hooks.h"
#include "io/format.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "memory/image.h"
#include "numbers/numbers.h"
#include "startup/function_table.h"
#include "types/arrays.h"
#include "types/objects.h"
#include "types/structs.h"

#include <cstdio>
#include <cstdlib>

// Gives the linker fallback definitions for number, object, structure, format, tracing and image
// functions, so the program links without their subsystems. A strong definition of the same name
// wins over the weak one at link time, and callers need no test for which is present. The
// fallbacks do nothing, return a simple result, print fixed text or call not_implemented.
#define WEAK [[gnu::weak]]

WEAK Node big_zero = NIL;
WEAK Node big_minus_one = NIL;
// Has to exist even when it does nothing, since init_system_symbols calls it on every run.
WEAK void init_bignum_constants() {}
WEAK Node make_integer64(int64_t v) { return make_fixnum(static_cast<int32_t>(v)); }
WEAK Node integer_from_digits(const char* text, int radix) { return make_fixnum(static_cast<int32_t>(strtol(text, nullptr, radix))); }
WEAK char* integer_to_digits(Node integer, int radix) {
    // The buffer comes from malloc and is not kept here, so the caller becomes its owner.
    char* t = static_cast<char*>(malloc(16));
    snprintf(t, 16, "%ld", static_cast<long>(is_fixnum(integer) ? fixnum_value(integer) : 0));
    return t;
}
WEAK int bignum_compare(Node, Node) { return 1; }
WEAK double bignum_to_double(Node) { return 0; }
WEAK double ratio_to_double(Node) { return 0; }
WEAK Node make_ratio(Node num, Node) { return num; }
WEAK Node make_complex(Node re, Node) { return re; }
WEAK Node new_random_state() { return NIL; }

WEAK void create_classes() {}
WEAK bool ivar_lookup(Node, Node, Node*) { return false; }
WEAK bool ivar_assign(Node, Node, Node) { return false; }
WEAK void print_object_node(Node stream, Node) { put_string(stream, "#<Object>"); }
WEAK void print_struct(Node stream, Node, int, bool) { put_string(stream, "#S(...)"); }
WEAK Node read_struct(Node) { return not_implemented(); }
WEAK void hash_store(Node, Node, Node) { not_implemented(); }

WEAK void format_to_stream(Node stream, Node control, int, Node*) { put_string_node(stream, control); }
// Prints the control string as it stands, so a conflict report shows its ~s directives literally.
WEAK void format_text(Node stream, const char* control, int, Node*) { put_string(stream, control); }
WEAK Node format_to_string(Node control, int, Node*) { return control; }

WEAK int trace_depth = 0;
WEAK Node run_eval_hook(Node) { return not_implemented(); }
WEAK Node run_apply_hook(Node, Node) { return not_implemented(); }
WEAK void trace_entry(Node, int, Node*) {}
WEAK void trace_exit(Node) {}
WEAK bool is_traced(Node) { return false; }

// False makes tarvek_main call create_system, just as for a workspace that cannot be restored.
WEAK bool restore_image_at_startup(const char*) { return false; }
