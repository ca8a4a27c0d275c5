// The block, tag body and iteration forms, the non-local exit forms
// (CATCH, THROW, UNWIND-PROTECT, ERRSET), the multiple-value forms and
// TRACE/UNTRACE. Their handlers are declared in startup/builtins.h; this
// header holds what the other control forms share with them.
#pragma once

#include "memory/node.h"

// Runs the n forms at `forms` (slots of a call frame) as a tag body: the
// forms that are not conses are tags, the others are evaluated in order, and
// a GO to one of the tags resumes after it. Decrements the evaluation counter
// on entry and after every GO. The result is the single value NIL. A body
// without tags establishes no exit point (nothing could reach it). May collect.
Node run_tagbody(Node* forms, int n);
