// Random numbers: the minimal standard generator of Park and Miller
// (multiplier 16807, modulus 2^31 - 1) by Schrage's method, random states
// as RANDOM-STATE structures with one slot DATA, RANDOM and
// MAKE-RANDOM-STATE.
#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "host/services.h"
#include "memory/alloc.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

namespace {

// A new RANDOM-STATE structure whose DATA is seed. May collect.
Node make_random_state(int32_t seed) {
    Node data = make_fixnum(seed);
    protect(&data);
    Node s = new_struct(sym_random_state, 1);
    set_element(s, 1, data);
    unprotect(1);
    return s;
}

bool is_random_state(Node s) {
    return is_struct(s) && node_count(s) >= 2 && element(s, 0) == sym_random_state && is_fixnum(element(s, 1));
}

int32_t state_data(Node s) {
    if (!is_random_state(s)) bad_type(s);
    return fixnum_value(element(s, 1));
}

// One step of the generator: 16807 s mod 2147483647 without overflow.
int32_t next_state(int32_t s) {
    if (s == 0) s = 1;
    const int32_t q = 127773, r = 2836;
    int32_t lo = (s % q) * 16807, hi = (s / q) * r;
    int64_t t = int64_t{lo} - hi;
    if (lo < hi) t += 2147483647;
    return static_cast<int32_t>(t);
}

}  // namespace

Node new_random_state() { return make_random_state(1); }

Node fn_random() {
    Node range = next_arg();
    Node state = more_args() ? next_arg() : special_value(sym_random_state_var);
    last_arg();
    if (is_fixnum(range)) {
        if (fixnum_value(range) < 1) raise_error("range error", range);
    } else if (is_flonum(range)) {
        if (!(flonum_value(range) > 0.0)) raise_error("range error", range);
    } else {
        bad_type(range);
    }
    int32_t s = next_state(state_data(state));
    set_element(state, 1, make_fixnum(s));
    if (is_fixnum(range)) return make_fixnum(s % fixnum_value(range));
    return make_flonum(static_cast<double>(s & 0xFFFFFF) / 16777216.0 * flonum_value(range));
}

Node fn_make_random_state() {
    if (!more_args()) return make_random_state(state_data(special_value(sym_random_state_var)));
    Node a = next_arg();
    if (a == kw_data) {
        int32_t seed = next_fixnum();
        last_arg();
        return make_random_state(seed);
    }
    last_arg();
    if (a == NIL) return make_random_state(state_data(special_value(sym_random_state_var)));
    if (a == sym_t) return make_random_state(static_cast<int32_t>(host_real_time()));
    if (is_random_state(a)) return make_random_state(fixnum_value(element(a, 1)));
    bad_type(a);
}
