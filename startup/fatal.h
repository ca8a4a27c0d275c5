// The fatal-error routine and the shut-down path of the interpreter.
#pragma once

// Prints "FATAL ERROR: " and the message on standard error, then shuts the
// program down with a non-zero exit status. Never returns.
[[noreturn]] void fatal_error(const char* message);

// Closes the transcript and the console and ends the main routine with
// status 0 (EXIT, end of input).
[[noreturn]] void shut_down();

// Batch mode (-b): an error that reaches a break level ends the program.
extern bool batch_mode;
