// The terminal console: the console core on the terminal platform, joined to
// the interpreter (transcript, break keys, status line, symbol completion,
// the history file). host/console.cpp dispatches to it when standard input
// and output are a terminal; these mirror the operations of host/console.h.
#pragma once

// Starts the terminal console when standard input and output are a terminal
// of at least 80 columns and Lines rows ("Lines" of the INI file, default
// 25). A smaller terminal gets a message on standard error. Whether it
// started; when not, the plain console serves.
bool term_console_start();
// Whether the terminal console is serving.
bool term_console_active();
// Saves the history and restores the terminal (every way out). Idempotent.
void term_console_stop();
// Gives the terminal to another program (SYSTEM) and takes it back.
void term_console_suspend();
void term_console_resume();

// The next character of the input line, editing a new line when it is used
// up; -1 at end of input and after Ctrl+Z in a break loop. The transfer
// keys (Ctrl+C, Ctrl+G, Ctrl+P) leave through the Context chain. May collect.
int term_get_char();
// Writes a character (the periodic check runs first; the transcript gets a
// copy). May collect (the periodic check can enter a break loop).
void term_put_char(int c);
int term_column();
void term_flush();
void term_discard_line();
// Waits for a key code; -1 when input has ended.
int term_get_key();
// The periodic check: Ctrl+B breaks ("**BREAK**"), Ctrl+C goes to the top
// level, Ctrl+S pauses, Ctrl+T prints the status line. May collect.
void term_periodic_check();
