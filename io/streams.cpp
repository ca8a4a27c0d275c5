// Streams: the character primitives on file streams and unnamed streams,
// the standard stream helpers, and the stream built-ins.
#include "io/streams.h"

#include "eval/args.h"
#include "eval/errors.h"
#include "host/console.h"
#include "host/services.h"
#include "io/printer.h"
#include "memory/alloc.h"
#include "memory/gc.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---- primitives ---------------------------------------------------------------

int get_character(Node s) {
    // A NIL stream behaves as one that is at its end.
    if (s == NIL) return -1;
    if (is_ustream(s)) {
        // An unnamed stream is a queue of character nodes, and reading takes the first one off.
        Node head = ustream_head(s);
        if (head == NIL) return -1;
        if (!is_cons(head) || !is_char(car(head))) raise_failure("bad stream");
        Node rest = cdr(head);
        set_ustream_head(s, rest);
        // The tail must be cleared along with the head. ustream_put tests the tail to see whether
        // the queue is empty, and would otherwise append to a cell no longer in it.
        if (rest == NIL) set_ustream_tail(s, NIL);
        return char_code(car(head));
    }
    // A pushed-back character comes before anything from the console or the file; 0 means that
    // none is held.
    int saved = stream_saved(s);
    if (saved) {
        set_stream_saved(s, 0);
        return saved;
    }
    int index = stream_index(s);
    // A closed stream is marked by index -1. The pushback slot above is looked at first.
    if (index == -1) raise_failure("can't read closed stream");
    if (index == SLOT_CONSOLE) return console_get_char();
    uint8_t flags = stream_flags(s);
    if (!(flags & SF_INPUT)) raise_error("can't read write-only file stream", s);
    FILE* f = host_file(index);
    if (!(flags & SF_READ)) {
        // C requires a seek or flush between writing and reading on the same FILE. A seek by 0
        // meets that without changing the position. SF_READ and SF_WRITE record the last
        // direction, so this happens just on a change.
        if (flags & SF_WRITE) fseek(f, 0, SEEK_CUR);
        set_stream_flags(s, static_cast<uint8_t>((flags & ~SF_WRITE) | SF_READ));
    }
    int c = getc(f);
    return c == EOF ? -1 : c;
}

void unget_character(Node s, int c) {
    // Ignoring a negative code lets callers push back whatever get_character returned without
    // testing for end of file.
    if (s == NIL || c < 0) return;
    if (is_ustream(s)) {
        protect(&s);
        // Pushback on an unnamed stream puts a new cell in front, so several characters can be
        // returned. Other streams have a single slot, and a second pushback overwrites the first.
        Node cell_ = cons(make_char(c & 0xFF), ustream_head(s));
        // In an empty queue the new cell is also the last one.
        if (ustream_head(s) == NIL) set_ustream_tail(s, cell_);
        set_ustream_head(s, cell_);
        unprotect(1);
        return;
    }
    set_stream_saved(s, c & 0xFF);
}

int peek_character(Node s) {
    if (s == NIL) return -1;
    if (is_ustream(s)) {
        // The head is inspected and left in place, so peeking at an unnamed stream allocates
        // nothing.
        Node head = ustream_head(s);
        if (head == NIL) return -1;
        if (!is_cons(head) || !is_char(car(head))) raise_failure("bad stream");
        return char_code(car(head));
    }
    int c = get_character(s);
    // Other streams peek by reading and then filling the pushback slot, from which the next
    // get_character takes the character.
    if (c >= 0) set_stream_saved(s, c);
    return c;
}

// Appends at the tail, so the cost does not grow with the queue. The cell is allocated first and
// the tail fetched afterwards, because the allocation may collect.
void ustream_put(Node s, int c) {
    protect(&s);
    Node cell_ = cons(make_char(c & 0xFF), NIL);
    Node tail = ustream_tail(s);
    if (tail == NIL) set_ustream_head(s, cell_);
    else set_cdr(tail, cell_);
    set_ustream_tail(s, cell_);
    unprotect(1);
}

int put_character(Node s, int c) {
    // The byte value is what gets written and also what is returned.
    c &= 0xFF;
    if (is_ustream(s)) {
        ustream_put(s, c);
        return c;
    }
    int index = stream_index(s);
    if (index == -1) raise_failure("can't write closed stream");
    if (index == SLOT_CONSOLE) {
        console_put_char(c);
        return c;
    }
    uint8_t flags = stream_flags(s);
    if (!(flags & SF_OUTPUT)) raise_error("can't write read-only file stream", s);
    FILE* f = host_file(index);
    if (!(flags & SF_WRITE)) {
        if (flags & SF_READ) {
            // A held character has already been read from the file, so the file position is one
            // past the point the reader has reached. Stepping back by one makes the write start at
            // that character, and dropping it keeps it from being read later.
            if (stream_saved(s)) {
                fseek(f, -1, SEEK_CUR);
                set_stream_saved(s, 0);
            } else {
                // Nothing is held, so the position is right; the seek is there because C demands
                // one between reading and writing.
                fseek(f, 0, SEEK_CUR);
            }
        }
        set_stream_flags(s, static_cast<uint8_t>((flags & ~SF_READ) | SF_WRITE));
        // Column counting restarts when the stream turns to writing. Binary streams are left out
        // because their column field holds the element size in bytes, which fn_read_byte and
        // fn_write_byte rely on.
        if (!(flags & SF_BINARY)) set_stream_column(s, 0);
    }
    if (!(flags & SF_BINARY)) set_stream_column(s, c == '\n' ? 0 : stream_column(s) + 1);
    if (putc(c, f) == EOF) raise_error("write failed", s);
    return c;
}

void put_string(Node s, const char* text) {
    if (!is_ustream(s)) {
        // The cast keeps characters above 127 from turning negative on the way.
        for (const char* p = text; *p; ++p) put_character(s, static_cast<unsigned char>(*p));
        return;
    }
    // Writing to an unnamed stream allocates: copy the text first (it may lie
    // in vector space), and keep the printer's limits across a collection.
    size_t n = strlen(text);
    char small[512];
    // Up to 511 characters fit the local array with their NUL; longer text goes to the heap and is
    // freed at the end.
    char* copy = n < sizeof small ? small : static_cast<char*>(malloc(n + 1));
    if (!copy) raise_failure("insufficient memory");
    memcpy(copy, text, n + 1);
    int depth = print_depth, length = print_length_limit;
    protect(&s);
    for (size_t i = 0; i < n; ++i) ustream_put(s, static_cast<unsigned char>(copy[i]));
    unprotect(1);
    print_depth = depth;
    print_length_limit = length;
    if (copy != small) free(copy);
}

void put_string_node(Node s, Node string) {
    protect(&s, &string);
    // The length and the byte address are fetched anew for each character, since writing to an
    // unnamed stream allocates and may move the string.
    for (uint32_t i = 0; i < string_length(string); ++i) put_character(s, string_bytes(string)[i]);
    unprotect(2);
}

void put_newline(Node s) { put_character(s, '\n'); }

// The column of an unnamed stream is counted along its queue. The count is
// remembered for the last stream asked: while its head is the same (within
// one collector epoch, so that nodes keep their identity) only the characters
// appended since are counted, so repeated fresh lines stay linear.
static struct {
    // These nodes are not registered as collector roots. They are trusted only while the epoch
    // matches, so a collection makes the whole entry unusable.
    Node stream, head, tail;
    // The column just after tail, the last cell counted.
    int column;
    uint32_t epoch;
} column_cache = {NIL, NIL, NIL, 0, UINT32_MAX};

static int ustream_column(Node s) {
    Node head = ustream_head(s);
    Node from = head;
    int col = 0;
    // All conditions must hold for the count to be resumed. A character read from the stream
    // changes the head and so forces a full count.
    if (column_cache.stream == s && column_cache.head == head && column_cache.epoch == gc_epoch &&
        column_cache.tail != NIL) {
        // Counting goes on after the last cell seen. With a, b, newline, c, d already counted as
        // column 2, an appended e is the one cell visited and gives 3.
        from = cdr(column_cache.tail);
        col = column_cache.column;
    }
    // When nothing was appended the loop does not run, so last has to start as the cached tail for
    // the entry stored below to stay valid.
    Node last = from == head ? NIL : column_cache.tail;
    for (Node l = from; is_cons(l); l = cdr(l)) {
        col = (is_char(car(l)) && char_code(car(l)) == '\n') ? 0 : col + 1;
        last = l;
    }
    column_cache = {s, head, last, col, gc_epoch};
    return col;
}

int stream_output_column(Node s) {
    if (s == NIL) return 0;
    if (is_ustream(s)) return ustream_column(s);
    if (stream_index(s) == SLOT_CONSOLE) return console_column();
    // A file's column has a meaning while its last operation was a write; otherwise the line
    // counts as empty.
    return (stream_flags(s) & SF_WRITE) ? stream_column(s) : 0;
}

bool start_fresh_line(Node s) {
    // At column 0 no newline is written, and the result tells the caller whether one was.
    if (stream_output_column(s) == 0) return false;
    put_newline(s);
    return true;
}

// Turns the queued characters into a string and empties the stream, so the next call returns just
// what was written in between. The first pass finds the length, so the string is allocated once.
Node ustream_to_string(Node s) {
    uint32_t n = 0;
    for (Node l = ustream_head(s); is_cons(l); l = cdr(l)) ++n;
    protect(&s);
    Node str = new_string(n);
    // Taken after the allocation; the copy loop allocates nothing, so the address stays good.
    unsigned char* t = string_bytes(str);
    uint32_t i = 0;
    for (Node l = ustream_head(s); is_cons(l) && i < n; l = cdr(l)) t[i++] = static_cast<unsigned char>(char_code(car(l)));
    // Writes one byte beyond the n characters, so new_string has to provide room for it.
    t[n] = 0;
    set_ustream_head(s, NIL);
    set_ustream_tail(s, NIL);
    unprotect(1);
    return str;
}

void flush_terminal_input() {
    Node t = special_value(sym_terminal_io);
    // The held character has to go too, since get_character would return it before asking the
    // console for more.
    if (is_stream(t)) set_stream_saved(t, 0);
    console_discard_line();
}

// ---- the standard streams ---------------------------------------------------------

// The stream in a standard stream variable. A value that cannot take the
// operation (not a stream, closed, binary, or of the wrong direction) is
// replaced by the console stream for it, so that the system's own messages,
// prompts and reads never fail on a broken variable.
static Node console_fallback = NIL;

void set_console_stream(Node console) {
    static bool registered = false;
    if (!registered) {
        // The root is the variable's address, so one registration also covers later values.
        gc_register_root(&console_fallback);
        registered = true;
    }
    console_fallback = console;
}

static Node stream_of(Node variable, uint8_t need) {
    Node s = special_value(variable);
    // Unnamed streams can be both read and written, so the needed direction is not tested for
    // them.
    if (is_ustream(s)) return s;
    if (is_stream(s) && stream_index(s) != -1 && !(stream_flags(s) & SF_BINARY) && (stream_flags(s) & need)) return s;
    return console_fallback;
}

Node debug_io() { return stream_of(sym_debug_io, SF_OUTPUT); }
Node error_output() { return stream_of(sym_error_output, SF_OUTPUT); }
Node standard_output() { return stream_of(sym_standard_output, SF_OUTPUT); }
Node standard_input() { return stream_of(sym_standard_input, SF_INPUT); }

static void print_line(Node s, Node x) {
    // The stream is used again after print_object, which may allocate, so it has to be protected.
    protect(&s);
    print_object(s, x, true);
    put_newline(s);
    unprotect(1);
}

void std_print(Node x) { print_line(standard_output(), x); }
void std_put(const char* text) { put_string(standard_output(), text); }
void err_print(Node x) { print_line(error_output(), x); }
void err_put(const char* text) { put_string(error_output(), text); }
void dbg_print(Node x) { print_line(debug_io(), x); }
void dbg_put(const char* text) { put_string(debug_io(), text); }
void trace_print(Node x) { print_object(stream_of(sym_trace_output, SF_OUTPUT), x, true); }
void trace_put(const char* text) { put_string(stream_of(sym_trace_output, SF_OUTPUT), text); }

// ---- character built-ins ----------------------------------------------------------

// Fetches the optional input stream and the eof-error-p / eof-value pair.
static Node input_stream_arg() { return more_args() ? get_char_stream(false) : resolve_char_stream(NIL, false); }

// Carries the two end-of-file arguments. Their defaults, set in eof_args, are to raise an error
// and a value of NIL.
struct EofArgs {
    bool error;
    Node value;
};

// Has to run after the stream argument has been taken, because arguments are consumed in order. It
// also closes the argument list, so nothing can be fetched after it.
static EofArgs eof_args() {
    EofArgs e{true, NIL};
    if (more_args()) e.error = next_arg() != NIL;
    if (more_args()) e.value = next_arg();
    last_arg();
    return e;
}

// Either raises the error or supplies the caller's own value, so a built-in can simply return its
// result.
static Node at_eof(const EofArgs& e) {
    if (e.error) raise_failure("end of file on read");
    return e.value;
}

Node fn_read_char() {
    Node s = input_stream_arg();
    EofArgs e = eof_args();
    int c = get_character(s);
    return c < 0 ? at_eof(e) : make_char(c);
}

Node fn_peek_char() {
    Node type = more_args() ? next_arg() : NIL;
    Node s = input_stream_arg();
    EofArgs e = eof_args();
    int c = peek_character(s);
    // With a type other than NIL, whitespace is consumed until the next character is something
    // else. That character is peeked and stays in the stream.
    if (type != NIL)
        while (c == ' ' || (c >= 9 && c <= 13)) {
            get_character(s);
            c = peek_character(s);
        }
    return c < 0 ? at_eof(e) : make_char(c);
}

Node fn_write_char() {
    Node ch = next_arg_of_type(CHAR);
    Node s = more_args() ? get_char_stream(true) : resolve_char_stream(NIL, true);
    last_arg();
    put_character(s, char_code(ch));
    return ch;
}

Node fn_read_line() {
    Node s = input_stream_arg();
    EofArgs e = eof_args();
    Node acc = NIL;
    // The end-of-file value is protected together with the stream and the buffer, since new_string
    // may collect before it is returned.
    protect(&s, &acc, &e.value);
    uint32_t length = 0, capacity = 100;
    acc = new_string(capacity);
    int c = get_character(s);
    // End of file counts as such only when no character came first. From "ab", newline, "cd" the
    // calls give "ab", then "cd", then the end-of-file result.
    if (c < 0) {
        unprotect(3);
        return at_eof(e);
    }
    // The newline is consumed but not stored, so an empty line gives an empty string.
    for (; c >= 0 && c != '\n'; c = get_character(s)) {
        if (length == capacity) {
            Node bigger = new_string(capacity * 2);
            // Both addresses are fetched after the larger buffer exists, because allocating it may
            // move the old one.
            memcpy(string_text(bigger), string_text(acc), length);
            acc = bigger;
            capacity *= 2;
        }
        string_bytes(acc)[length++] = static_cast<unsigned char>(c);
    }
    // Makes a string of the exact length from the larger work buffer.
    Node line = make_string(string_text(acc), length);
    unprotect(3);
    return line;
}

// ---- binary elements --------------------------------------------------------------

static Node binary_stream_arg() {
    Node s = next_arg();
    if (!is_stream(s)) bad_type(s);
    if (!(stream_flags(s) & SF_BINARY)) raise_failure("not a binary file");
    return s;
}

// An integer from n bytes of two's complement, least significant first.
static Node integer_from_bytes(const unsigned char* bytes, int n, bool is_signed) {
    // The least significant byte comes first, so the sign is the top bit of the last byte.
    bool negative = is_signed && (bytes[n - 1] & 0x80);
    // Up to seven bytes the power subtracted below is at most 2 to the 56th, which fits 64 bits.
    // Bytes FE FF give 65534, and minus 65536 that is -2.
    if (n <= 7) {
        int64_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | bytes[i];
        if (negative) v -= int64_t{1} << (8 * n);
        return make_integer64(v);
    }
    // Long elements: the magnitude as hexadecimal digits.
    char* text = static_cast<char*>(malloc(static_cast<size_t>(n) * 2 + 2));
    if (!text) raise_failure("insufficient memory");
    unsigned char* mag = static_cast<unsigned char*>(malloc(static_cast<size_t>(n)));
    if (!mag) {
        free(text);
        raise_failure("insufficient memory");
    }
    // For a negative value each byte is inverted and 1 is added at the lowest, with the carry
    // passed upwards. Starting from FE FF, the first byte becomes 01 + 1 = 02 with no carry and
    // the next becomes 00, so the magnitude is 2.
    int carry = 1;
    for (int i = 0; i < n; ++i) {
        int b = negative ? (~bytes[i] & 0xFF) + carry : bytes[i];
        carry = negative ? b >> 8 : 0;
        mag[i] = static_cast<unsigned char>(b);
    }
    char* p = text;
    if (negative) *p++ = '-';
    static const char hex[] = "0123456789ABCDEF";
    // Digits are written from the most significant byte down. Leading zeros may appear in the
    // text.
    for (int i = n - 1; i >= 0; --i) {
        *p++ = hex[mag[i] >> 4];
        *p++ = hex[mag[i] & 15];
    }
    *p = '\0';
    free(mag);
    Node result = integer_from_digits(text, 16);  // an allocation failure leaks the text: out of memory anyway
    free(text);
    return result;
}

// The low n bytes of an integer's two's complement.
static void integer_to_bytes(Node x, unsigned char* out, int n) {
    if (is_fixnum(x)) {
        int64_t v = fixnum_value(x);
        // Bytes beyond the eighth are filled with the sign, because a shift of 64 bits or more is
        // undefined in C++.
        for (int i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(i < 8 ? (v >> (8 * i)) & 0xFF : (v < 0 ? 0xFF : 0));
        return;
    }
    char* text = integer_to_digits(x, 16);
    bool negative = text[0] == '-';
    const char* digits = text + (negative ? 1 : 0);
    int len = static_cast<int>(strlen(digits));
    for (int i = 0; i < n; ++i) {
        // Digit pairs are taken from the end of the text. For 1A2B3, byte 0 uses positions 4 and 3
        // and gives B3, byte 1 gives A2, and byte 2 has no high digit and gives 01.
        int lo = len - 1 - 2 * i, hi = lo - 1;
        auto val = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
        int b = (lo >= 0 ? val(digits[lo]) : 0) | (hi >= 0 ? val(digits[hi]) << 4 : 0);
        out[i] = static_cast<unsigned char>(b);
    }
    free(text);
    if (negative) {  // two's complement of the magnitude
        int carry = 1;
        // For magnitude bytes 00 01, the first becomes FF + 1 = 100, stored as 00 with carry 1,
        // and the second becomes FE + 1 = FF. That is -256 in two bytes.
        for (int i = 0; i < n; ++i) {
            int b = (~out[i] & 0xFF) + carry;
            carry = b >> 8;
            out[i] = static_cast<unsigned char>(b);
        }
    }
}

Node fn_read_byte() {
    Node s = binary_stream_arg();
    EofArgs e = eof_args();
    // On binary streams the column field holds the element size in bytes.
    int n = stream_column(s);
    bool is_signed = !(stream_flags(s) & SF_UNSIGNED);
    if (n <= 1) {
        int c = get_character(s);
        if (c < 0) return at_eof(e);
        // A signed byte above 127 stands for a negative number: 200 becomes -56.
        return make_fixnum(is_signed && c > 127 ? c - 256 : c);
    }
    unsigned char small[64];
    unsigned char* bytes = n <= 64 ? small : static_cast<unsigned char*>(malloc(static_cast<size_t>(n)));
    if (!bytes) raise_failure("insufficient memory");
    for (int i = 0; i < n; ++i) {
        int c = get_character(s);
        // End of file in the middle of an element is treated like one at its start, and the bytes
        // already read are discarded. The buffer is freed first because at_eof may raise.
        if (c < 0) {
            if (bytes != small) free(bytes);
            return at_eof(e);
        }
        bytes[i] = static_cast<unsigned char>(c);
    }
    Node v = integer_from_bytes(bytes, n, is_signed);
    if (bytes != small) free(bytes);
    return v;
}

Node fn_write_byte() {
    Node x = next_arg();
    if (!is_integer(x)) bad_type(x);
    Node s = binary_stream_arg();
    last_arg();
    // For a bignum, a nonzero first unit is taken as the negative sign.
    bool negative = is_fixnum(x) ? fixnum_value(x) < 0 : bignum_units(x)[0] != 0;
    if ((stream_flags(s) & SF_UNSIGNED) && negative) raise_error("Can't do unsigned write-byte of", x);
    int n = stream_column(s);
    // The common single-byte case needs no buffer; -1 is written as 255. A bignum skips this path
    // and goes through the byte conversion, with n raised to 1 if needed.
    if (n <= 1 && is_fixnum(x)) {
        put_character(s, fixnum_value(x) & 0xFF);
        return x;
    }
    if (n < 1) n = 1;
    unsigned char small[64];
    unsigned char* bytes = n <= 64 ? small : static_cast<unsigned char*>(malloc(static_cast<size_t>(n)));
    if (!bytes) raise_failure("insufficient memory");
    integer_to_bytes(x, bytes, n);
    for (int i = 0; i < n; ++i) put_character(s, bytes[i]);
    if (bytes != small) free(bytes);
    return x;
}

// ---- string streams ---------------------------------------------------------------

Node fn_make_string_input_stream() {
    Node str = next_string();
    uint32_t len = string_length(str);
    int32_t start = 0, end = static_cast<int32_t>(len);
    if (more_args()) {
        Node x = next_arg_of_type(FIXNUM);
        start = fixnum_value(x);
        // A start equal to the length is allowed and gives an empty stream.
        if (start < 0 || static_cast<uint32_t>(start) > len) raise_error("string index out of bounds", x);
    }
    if (more_args()) {
        Node x = next_arg();
        // An end of NIL means the end of the string, the same as leaving it out.
        if (x != NIL) {
            if (!is_fixnum(x)) bad_type(x);
            end = fixnum_value(x);
            if (end < start || static_cast<uint32_t>(end) > len) raise_error("string index out of bounds", x);
        }
    }
    last_arg();
    // The characters are copied into the queue here, so later changes to the string do not affect
    // the stream.
    Node s = new_ustream();
    protect(&s);
    for (int32_t i = start; i < end; ++i) ustream_put(s, string_bytes(str)[i]);
    unprotect(1);
    return s;
}

Node fn_make_string_output_stream() {
    // Arguments are dropped without being checked.
    pop_rest();
    return new_ustream();
}

Node fn_get_output_stream_string() {
    Node s = next_arg_of_type(USTREAM);
    last_arg();
    // Counts the queue before any string is allocated. Exactly 1000000 characters still pass.
    uint32_t n = 0;
    for (Node l = ustream_head(s); is_cons(l); l = cdr(l))
        if (++n > 1000000) too_long();
    return ustream_to_string(s);
}

Node fn_get_output_stream_list() {
    Node s = next_arg_of_type(USTREAM);
    last_arg();
    // Hands out the queue's own cells without copying. Clearing head and tail makes later output
    // start a new queue, so it cannot extend the list given away.
    Node list = ustream_head(s);
    set_ustream_head(s, NIL);
    set_ustream_tail(s, NIL);
    return list;
}

// ---- predicates -------------------------------------------------------------------

Node fn_streamp() {
    Node x = next_arg();
    last_arg();
    return is_stream(x) || is_ustream(x) ? sym_t : NIL;
}

static Node stream_predicate(uint8_t need) {
    Node x = next_arg();
    last_arg();
    // An unnamed stream satisfies all three predicates built on this function.
    if (is_ustream(x)) return sym_t;
    if (!is_stream(x)) bad_type(x);
    // Tested before the direction flags, so a closed stream gives NIL even if it was opened for
    // the direction asked about.
    if (stream_index(x) == -1) return NIL;
    return (stream_flags(x) & need) == need ? sym_t : NIL;
}

// With no flags needed, the last comparison is 0 == 0 and holds, which leaves the closed test to
// decide.
Node fn_open_stream_p() { return stream_predicate(0); }
Node fn_input_stream_p() { return stream_predicate(SF_INPUT); }
Node fn_output_stream_p() { return stream_predicate(SF_OUTPUT); }
