// The object system's interface to the evaluator, printer and start-up: the
// classes CLASS and OBJECT, message sending, instance and class variables in
// method frames, and the printing of objects (types/objects.cpp).
#pragma once

#include "memory/node.h"

// Creates the classes CLASS and OBJECT with their primitive methods and makes
// them the constant values of the symbols CLASS and OBJECT; does nothing
// when CLASS already holds an object (a restored workspace). May collect.
void create_classes();

// Instance and class variable lookup and assignment in an object frame
// (receiver . class); false when the symbol is no such variable. Raises
// "bad value for instance variable count" when a class's counts are not
// FIXNUMs or do not fit the receiver. Never collect.
bool ivar_lookup(Node frame, Node symbol, Node* value);
bool ivar_assign(Node frame, Node symbol, Node value);

// Prints an OBJECT by sending it :PRIN1 with the stream; the result
// registers and the argument registers are kept. May collect.
void print_object_node(Node stream, Node object);

// Sends a message: the method for selector is searched from klass up the
// superclass chain and applied to the n arguments at args, args[0] being
// the receiver (a slot of the argument stack). A :NEW answered with an
// object is followed by :ISNEW with the arguments the :NEW method left.
// "no method for this message", "bad method"; the method's errors.
// The values are left in the result registers. May collect.
Node send_message(Node receiver, Node klass, Node selector, Node* args, int n);

// The result registers saved on the argument stack, for code that runs Lisp
// functions while values are being printed. restore_results copies them
// back and drops them from the stack.
struct SavedResults {
    Node* base;
    int count;
};
SavedResults save_results();
void restore_results(SavedResults saved);
