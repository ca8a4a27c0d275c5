// The console: the standard streams' terminal. Input is a line at a time;
// output tracks its column. The plain front-end serves pipes and files; a
// terminal front-end serves interactive terminals.
#pragma once

// Chooses the front-end and prepares it.
void console_init();
// Restores the terminal and flushes output (every way out of the program).
void console_shutdown();
// Gives the terminal to another program (SYSTEM) and takes it back after.
void console_suspend();
void console_resume();

// The next character of the current input line, running the line editor (or
// reading a line) when it is used up; -1 at end of input.
int console_get_char();
// Writes one character (runs the periodic check first; copies to the transcript).
void console_put_char(int c);
// The console's output column.
int console_column();
// Draws or writes out pending output.
void console_flush();
// Discards the rest of the current input line.
void console_discard_line();
// Waits for the next key code (GET-KEY); the wait is not run time.
int console_get_key();
// The periodic check: break keys and signals.
void console_periodic_check();
