// The console of the standard streams. The plain front-end reads standard
// input a line at a time (piped input is not echoed) and writes standard
// output, tracking the output column; SIGINT acts as the break key Ctrl+C
// and SIGQUIT as Ctrl+B at the next periodic check.
#include "host/console.h"

#include "eval/context.h"
#include "eval/errors.h"
#include "host/services.h"
#include "host/term/term_console.h"
#include "startup/system_symbols.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace {

// The current input line, handed out character by character.
char* line = nullptr;
size_t line_capacity = 0;
size_t line_length = 0;
size_t line_position = 0;
bool at_end = false;

int output_column = 0;

volatile sig_atomic_t interrupt_pending = 0;  // SIGINT: back to the top level
volatile sig_atomic_t break_pending = 0;      // SIGQUIT: a break loop
volatile sig_atomic_t reading = 0;            // blocked reading a line

char out_buffer[1 << 16];

void on_interrupt(int) { interrupt_pending = 1; }
void on_break(int) { break_pending = 1; }

bool grow_line(size_t need) {
    if (need <= line_capacity) return true;
    size_t cap = line_capacity ? line_capacity * 2 : 256;
    while (cap < need) cap *= 2;
    char* grown = static_cast<char*>(realloc(line, cap));
    if (!grown) return false;
    line = grown;
    line_capacity = cap;
    return true;
}

// Standard input, read in blocks.
unsigned char input_buffer[1 << 16];
size_t input_length = 0, input_position = 0;
constexpr int INPUT_INTERRUPTED = -2;

// The next byte of standard input; -1 at end of input, INPUT_INTERRUPTED
// when a signal arrived while waiting.
int next_input_byte() {
    if (input_position < input_length) return input_buffer[input_position++];
    reading = 1;
    ssize_t n = read(0, input_buffer, sizeof input_buffer);
    reading = 0;
    if (n < 0 && errno == EINTR) return INPUT_INTERRUPTED;
    if (n <= 0) return -1;
    input_length = static_cast<size_t>(n);
    input_position = 1;
    return input_buffer[0];
}

// Reads the next line (with its newline, if any) from standard input.
// Returns false at end of input.
bool read_line() {
    fflush(stdout);
    line_length = line_position = 0;
    if (at_end) return false;
    long before = 0;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    before = static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    for (;;) {
        if (!grow_line(line_length + 2)) break;
        int c = next_input_byte();
        if (c == INPUT_INTERRUPTED) {
            if (interrupt_pending) {  // at the prompt: the line being typed is discarded
                interrupt_pending = 0;
                line_length = 0;
            }
            continue;
        }
        if (c < 0) {
            at_end = true;
            break;
        }
        line[line_length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    clock_gettime(CLOCK_MONOTONIC, &ts);
    host_add_wait(static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000 - before);
    if (transcript_slot >= 0 && line_length > 0) {
        fwrite(line, 1, line_length, host_file(transcript_slot));
    }
    output_column = 0;
    return line_length > 0;
}

}  // namespace

void console_init() {
    setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sa.sa_handler = on_break;
    sigaction(SIGQUIT, &sa, nullptr);
    term_console_start();  // the terminal front-end when stdin and stdout are a terminal
}

void console_shutdown() {
    term_console_stop();
    fflush(stdout);
}

void console_suspend() { term_console_suspend(); }
void console_resume() { term_console_resume(); }

int console_get_char() {
    if (term_console_active()) return term_get_char();
    if (line_position >= line_length && !read_line()) return -1;
    return static_cast<unsigned char>(line[line_position++]);
}

void console_put_char(int c) {
    if (term_console_active()) return term_put_char(c);
    console_periodic_check();
    c &= 0xFF;
    if (c == '\t') output_column = (output_column / 8 + 1) * 8;
    else if (c == '\n') output_column = 0;
    else ++output_column;
    putc(c, stdout);
    if (transcript_slot >= 0) putc(c, host_file(transcript_slot));
}

int console_column() { return term_console_active() ? term_column() : output_column; }

void console_flush() {
    if (term_console_active()) term_flush();
    fflush(stdout);
}

void console_discard_line() {
    if (term_console_active()) term_discard_line();
    line_position = line_length;
}

int console_get_key() {
    if (term_console_active()) return term_get_key();
    fflush(stdout);
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    long before = static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    int c;
    do {
        c = next_input_byte();
    } while (c == INPUT_INTERRUPTED && !interrupt_pending);
    clock_gettime(CLOCK_MONOTONIC, &ts);
    host_add_wait(static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000 - before);
    if (c == INPUT_INTERRUPTED) console_periodic_check();
    return c < 0 ? -1 : c;
}

void console_periodic_check() {
    if (term_console_active()) term_periodic_check();
    if (interrupt_pending) {
        interrupt_pending = 0;
        break_pending = 0;
        console_discard_line();
        console_put_char('\n');
        to_top_level();
    }
    if (break_pending) {
        break_pending = 0;
        console_discard_line();
        console_put_char('\n');
        enter_break("**BREAK**", unbound_marker);
    }
}
