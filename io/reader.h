// The reader: readtable, tokens, package-qualified names and numbers.
#pragma once

#include "memory/node.h"

#include <cstdint>

// Reads an object into *place; false at end of file. May collect.
bool read_expression(Node stream, Node* place, bool recursive, bool preserve);
// -1 at end of file, 0 when nothing was read, 1 when *place got an object.
int read_one(Node stream, Node* place);
// The next non-whitespace character, left unread; -1 at end of file.
int skip_whitespace(Node stream);
// A character; "EOF reached before expression end" at end of file.
int read_char_or_fail(Node stream);
[[noreturn]] void eof_error();

// The token buffer filled by collect_token: the whole token, of which a
// symbol's name takes at most the first 100 characters (numbers are read
// from the whole text, so a long literal never reads as another number).
inline constexpr int TOKEN_MAX = 100;
extern char* token_buffer;
extern int token_length;
// Collects a token; returns whether any escape occurred, and the position of
// the first unescaped colon through colon (-1 if none).
bool collect_token(Node stream, int* colon);
// The length of a name made from the token: at most TOKEN_MAX.
inline int token_name_length() { return token_length < TOKEN_MAX ? token_length : TOKEN_MAX; }
// Reads a token as a symbol or number.
Node read_token_object(Node stream);

// Whether the text is a number in the current read base; its value through
// result when not null. May collect.
bool parse_number(const char* text, int length, Node* result);
// Whether the text parses as a number (no conversion).
bool text_is_number(const char* text, int length, int base);
// The read base: *READ-BASE* when a FIXNUM 2..36, else 10.
int read_base();
// A FIXNUM or BIGNUM from digit text in a base. May collect.
Node make_integer(const char* text, int base);
// A character's digit value below base, or -1.
int digit_test(int c, int base);
// #B #O #X #nR numbers.
Node read_radix_number(Node stream, int base);

// The readtable entry of a character code (NIL for an invalid one).
Node readtable_entry(int c);
// Creates the initial readtable in *READTABLE*. May collect.
void create_readtable();

// The character case table: 4 upper case, 3 lower case, 0 neither.
extern const uint8_t char_case_flags[256];
inline bool is_upper_case(int c) { return char_case_flags[c & 0xFF] == 4; }
inline bool is_lower_case(int c) { return char_case_flags[c & 0xFF] == 3; }
inline bool is_both_case(int c) { return char_case_flags[c & 0xFF] != 0; }
int other_case(int c);  // the other-case letter, or c itself
inline int to_upper(int c) { return is_lower_case(c) ? c - 32 : c; }
inline int to_lower(int c) { return is_upper_case(c) ? c + 32 : c; }
