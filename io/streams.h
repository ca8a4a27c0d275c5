// Streams: file streams on the host file table and unnamed (string) streams,
// with the character primitives the reader and printer are built on.
#pragma once

#include "memory/node.h"

// The next character (0-255) of a stream, or -1 at end of file. NIL reads
// nothing. "bad stream", "can't read closed stream",
// "can't read write-only file stream". May collect (the console).
int get_character(Node stream);
// Puts a character back (nothing for -1). May collect (unnamed streams).
void unget_character(Node stream, int c);
// The next character without consuming it, or -1.
int peek_character(Node stream);
// Writes a character; "can't write closed stream",
// "can't write read-only file stream", "write failed". May collect.
int put_character(Node stream, int c);
// Writes a text. Safe when the text lies in vector space or the shared
// formatting buffer: it is copied first when the stream can collect.
void put_string(Node stream, const char* text);
void put_newline(Node stream);
// Writes the characters of a STRING node (re-fetched as the stream allocates).
void put_string_node(Node stream, Node string);

// The output column: the console's, a file stream's after a write, the
// characters after the last newline of an unnamed stream's queue.
int stream_output_column(Node stream);
// Writes a newline unless at column 0; whether one was written.
bool start_fresh_line(Node stream);

// A new STRING of an unnamed stream's characters, emptying it. May collect.
Node ustream_to_string(Node stream);
// Appends a character to an unnamed stream. May collect.
void ustream_put(Node stream, int c);

// Clears the saved character of *TERMINAL-IO* and the console's pending line.
void flush_terminal_input();

// Records the console stream the standard stream helpers fall back on when a
// standard stream variable holds something unusable.
void set_console_stream(Node console);

// Convenience outputs on the standard stream variables.
void std_print(Node x);               // *STANDARD-OUTPUT*: with escapes, newline
void std_put(const char* text);       // *STANDARD-OUTPUT*
void err_print(Node x);               // *ERROR-OUTPUT*
void err_put(const char* text);       // *ERROR-OUTPUT*
void dbg_print(Node x);               // *DEBUG-IO*
void dbg_put(const char* text);       // *DEBUG-IO*
void trace_print(Node x);             // *TRACE-OUTPUT*: with escapes, no newline
void trace_put(const char* text);     // *TRACE-OUTPUT*
Node debug_io();                      // the stream in *DEBUG-IO*
Node error_output();                  // the stream in *ERROR-OUTPUT*
Node standard_output();               // the stream in *STANDARD-OUTPUT*
Node standard_input();                // the stream in *STANDARD-INPUT*
