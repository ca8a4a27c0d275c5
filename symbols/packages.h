// Packages: the package list, lookup and interning with their statuses, and
// the conflict checks.
#pragma once

#include "memory/node.h"

#include <cstdint>

// The list of all live packages, most recent first (a collector root).
extern Node package_list;

enum LookupStatus { NOT_FOUND = 0, INTERNAL = 1, EXTERNAL = 2, INHERITED = 3 };

// Whether p is a PACKAGE node that has not been deleted.
bool is_live_package(Node p);
// The primary name STRING of a package (NIL for a deleted one).
Node package_name(Node p);

// The live package with that name or nickname (case-sensitive), or NIL.
Node find_package_by_name(const char* name, uint32_t length);
// A string or symbol names a package; a package stands for itself.
// "package not found" - object, or "deleted package".
Node resolve_package(Node designator);

// Looks a name up: internal, external, then the use list's externals.
LookupStatus lookup_symbol(const char* name, uint32_t length, Node package, Node* found);

// A new symbol in the package (external when `external` or in KEYWORD),
// with the export conflict check. May collect.
Node new_symbol_in_package(const char* name, uint32_t length, Node package, bool external);
// The accessible symbol of that name, or a new internal one (external in
// KEYWORD); NIL when the package is not live. May collect.
Node intern_symbol(const char* name, uint32_t length, Node package);

// Makes a package with the given names (primary first) and pushes it on the
// package list. May collect.
Node create_package(const char* name);
// Inserts a nickname directly after the primary name. May collect.
void add_nickname(Node package, const char* nickname);
// Makes `package` use `used` without conflict checks (start-up). May collect.
void use_package_plain(Node used, Node package);
// Adds a present symbol to the external table (moving it from the internal
// one when it is there). May collect.
void make_external(Node symbol, Node package);
// The status keyword (:INTERNAL ...) of a status, NIL for NOT_FOUND.
Node status_keyword(LookupStatus s);
