// Rounding, rationals, complex and transcendental functions: the division
// with rounding shared by the rounding built-ins and EXPT, and EXPT itself.
#pragma once

#include "memory/node.h"

#include <cstdint>

// The rounding modes: toward zero, toward negative infinity, toward positive
// infinity, and to the nearest with ties to the even quotient.
enum Rounding : uint8_t { R_TRUNCATE, R_FLOOR, R_CEILING, R_ROUND };

// Divides number by divisor (two reals) with rounding: the quotient, an
// integer, through *q and the remainder through *r, both in normal form.
// *q and *r must be protected locations (or unused) of the caller.
// "illegal zero argument", "bad argument type" (a COMPLEX or non-number).
// May collect.
void divide_with_rounding(Node number, Node divisor, Rounding mode, Node* q, Node* r);

// base raised to power (two numbers). "illegal zero argument" for a zero
// base with a zero or negative power. May collect.
Node number_expt(Node base, Node power);
