// Start-up, the command line and the read-eval-print loop.
#pragma once

// The interpreter's main routine; its result is the exit status.
int tarvek_main(int argc, char** argv);

// Prints the results of the last evaluation on a stream, each with escapes
// and a newline (the top level and the break loop).
#include "memory/node.h"
void print_results(Node stream);
// Records a form read in the history variables + ++ +++ and -.
void record_form(Node form);
// Records a value in * ** ***.
void record_value(Node value);
