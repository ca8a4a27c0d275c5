// The terminal platform: raw mode, drawing with ANSI escape sequences,
// input through poll and the key decoder, and the signal handlers that
// restore the terminal on every way out.
#include "host/term/terminal.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace term {

namespace {

// An incomplete escape sequence is settled after this many milliseconds.
constexpr long ESC_TIMEOUT = 30;
// The periodic check pumps at most this often.
constexpr long PUMP_INTERVAL = 4;
// Bytes read from the terminal and waiting to be decoded, at most.
constexpr size_t INPUT_MAX = 4096;
// Output is written when this much is pending or this many milliseconds
// have passed since the last write (at once while the caret is shown).
constexpr size_t OUTPUT_BATCH = 16384;
constexpr long OUTPUT_DELAY = 15;

// ---- state shared with the signal handlers --------------------------------
// Only plain data: the handlers restore the terminal with write and tcsetattr.

termios saved_termios;
termios raw_termios;
char restore_text[2][160];
size_t restore_length[2];
volatile sig_atomic_t restore_index = 0;
char modes_text[96];
size_t modes_length = 0;
volatile sig_atomic_t terminal_active = 0;  // raw mode is on
int signal_pipe[2] = {-1, -1};
volatile sig_atomic_t got_winch = 0, got_hup = 0, got_cont = 0;

const int FATAL_SIGNALS[] = {SIGTERM, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int HANDLED_COUNT = 9;  // the fatal ones, SIGWINCH, SIGHUP, SIGTSTP
struct sigaction old_actions[HANDLED_COUNT];
int handled_signals[HANDLED_COUNT];

void write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

// Async-signal-safe: puts the terminal back as it was found.
void restore_terminal_now() {
    if (!terminal_active) return;
    terminal_active = 0;
    int i = restore_index;
    write_all(STDOUT_FILENO, restore_text[i], restore_length[i]);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_termios);
}

void wake_up() {
    if (signal_pipe[1] >= 0) {
        char c = 's';
        ssize_t w = write(signal_pipe[1], &c, 1);
        (void)w;
    }
}

void on_winch(int) {
    got_winch = 1;
    wake_up();
}

void on_hup(int) {
    got_hup = 1;
    wake_up();
}

struct sigaction* old_action_of(int sig) {
    for (int i = 0; i < HANDLED_COUNT; ++i)
        if (handled_signals[i] == sig) return &old_actions[i];
    return nullptr;
}

// Stops with the terminal restored; back in raw mode when continued.
void on_tstp(int) {
    int saved_errno = errno;
    bool was_active = terminal_active;
    restore_terminal_now();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Continued.
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_tstp;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    if (was_active) {
        tcsetattr(STDIN_FILENO, TCSANOW, &raw_termios);
        write_all(STDOUT_FILENO, modes_text, modes_length);
        terminal_active = 1;
    }
    got_cont = 1;
    wake_up();
    errno = saved_errno;
}

// A fatal signal: the terminal is restored, then the signal takes its
// earlier course (a fault happens again on return, a sent signal is raised).
void on_fatal(int sig, siginfo_t* info, void*) {
    restore_terminal_now();
    if (struct sigaction* old = old_action_of(sig)) sigaction(sig, old, nullptr);
    else signal(sig, SIG_DFL);
    if (info == nullptr || info->si_code <= 0 || sig == SIGTERM || sig == SIGABRT) raise(sig);
}

long monotonic_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

long coarse_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool contains_nocase(const char* text, const char* word) {
    size_t n = strlen(word);
    for (const char* p = text; *p; ++p)
        if (strncasecmp(p, word, n) == 0) return true;
    return false;
}

}  // namespace

Charset charset_from_environment() {
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = getenv(name);
        if (v && *v) {
            value = v;
            break;
        }
    }
    if (!value) return Charset::ASCII;
    if (contains_nocase(value, "UTF-8") || contains_nocase(value, "UTF8")) return Charset::UTF8;
    if (contains_nocase(value, "8859-1") || contains_nocase(value, "8859_1") || contains_nocase(value, "88591") ||
        contains_nocase(value, "LATIN1"))
        return Charset::LATIN1;
    return Charset::ASCII;
}

bool Terminal::is_terminal(int* cols, int* rows) {
    *cols = *rows = 0;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    const char* t = getenv("TERM");
    if (!t || !*t || strcmp(t, "dumb") == 0) return false;
    winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
        *cols = ws.ws_col;
        *rows = ws.ws_row;
    }
    return true;
}

Terminal::Terminal(int lines, Charset charset, bool mouse)
    : lines_(lines), charset_(charset), mouse_(mouse), decoder_(charset == Charset::UTF8) {}

// ---- start and stop -------------------------------------------------------

// The text that restores the terminal: attributes, modes, scroll region,
// and the cursor below the grid (so a shell prompt starts under it).
static void build_restore_text(int lines, int rows, bool mouse) {
    int next = 1 - restore_index;
    char* p = restore_text[next];
    int row = std::min(lines, rows > 0 ? rows : lines);
    int n;
    if (rows > lines)
        n = snprintf(p, sizeof restore_text[0], "\x1b[m%s\x1b[?2004l\x1b[r\x1b[?7h\x1b[?25h\x1b[%d;1H",
                     mouse ? "\x1b[?1006l\x1b[?1002l" : "", lines + 1);
    else
        n = snprintf(p, sizeof restore_text[0], "\x1b[m%s\x1b[?2004l\x1b[r\x1b[?7h\x1b[?25h\x1b[%d;1H\r\n",
                     mouse ? "\x1b[?1006l\x1b[?1002l" : "", row);
    restore_length[next] = n > 0 ? static_cast<size_t>(n) : 0;
    restore_index = next;
}

bool Terminal::start() {
    if (started_) return true;
    if (tcgetattr(STDIN_FILENO, &saved_termios) != 0) return false;
    raw_termios = saved_termios;
    // Keys arrive one by one, unechoed, and control keys (Ctrl+C, Ctrl+S,
    // Ctrl+Z) as characters. Output processing stays on.
    raw_termios.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | PARMRK);
    raw_termios.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw_termios.c_cc[VMIN] = 1;
    raw_termios.c_cc[VTIME] = 0;
    if (pipe(signal_pipe) == 0) {
        for (int fd : signal_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    update_size();
    snprintf(modes_text, sizeof modes_text, "\x1b[?7l\x1b[?25l%s\x1b[?2004h", mouse_ ? "\x1b[?1002h\x1b[?1006h" : "");
    modes_length = strlen(modes_text);
    build_restore_text(lines_, rows_, mouse_);
    fflush(stdout);
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw_termios) != 0) return false;
    raw_ = true;
    terminal_active = 1;
    started_ = true;

    // Signal handlers: every fatal signal restores the terminal first.
    int k = 0;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sa.sa_sigaction = on_fatal;
    for (int sig : FATAL_SIGNALS) {
        handled_signals[k] = sig;
        sigaction(sig, &sa, &old_actions[k++]);
    }
    memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = on_winch;
    handled_signals[k] = SIGWINCH;
    sigaction(SIGWINCH, &sa, &old_actions[k++]);
    sa.sa_handler = on_hup;
    handled_signals[k] = SIGHUP;
    sigaction(SIGHUP, &sa, &old_actions[k++]);
    sa.sa_handler = on_tstp;
    sa.sa_flags = 0;
    handled_signals[k] = SIGTSTP;
    sigaction(SIGTSTP, &sa, &old_actions[k++]);

    // Earlier output moves into the scroll-back; the grid starts at the top.
    push_to_scrollback();
    enter_modes();
    full_repaint();
    write_out();
    return true;
}

void Terminal::stop() {
    if (!started_) return;
    write_out();
    started_ = false;
    raw_ = false;
    if (terminal_active) {
        terminal_active = 0;
        int i = restore_index;
        if (!output_dead_) write_all(STDOUT_FILENO, restore_text[i], restore_length[i]);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_termios);
    }
    for (int i = 0; i < HANDLED_COUNT; ++i) sigaction(handled_signals[i], &old_actions[i], nullptr);
}

void Terminal::suspend() {
    if (!started_ || !raw_) return;
    write_out();
    raw_ = false;
    if (terminal_active) {
        terminal_active = 0;
        int i = restore_index;
        write_all(STDOUT_FILENO, restore_text[i], restore_length[i]);
        tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_termios);
    }
}

void Terminal::resume() {
    if (!started_ || raw_) return;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw_termios);
    raw_ = true;
    terminal_active = 1;
    update_size();
    push_to_scrollback();
    enter_modes();
    full_repaint();
    present();
}

// Moves what is on the terminal (what another program wrote) into the
// scroll-back before the grid is drawn at the top.
void Terminal::push_to_scrollback() {
    int rows = std::max(rows_, 1);
    out_ += "\x1b[" + std::to_string(rows) + ";1H";
    out_.append(static_cast<size_t>(rows), '\n');
}

void Terminal::enter_modes() {
    out_.append(modes_text, modes_length);
    cursor_shown_ = false;
    inverse_ = false;
}

void Terminal::update_size() {
    winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols_ = ws.ws_col;
        rows_ = ws.ws_row;
    }
    build_restore_text(lines_, rows_, mouse_);
}

// ---- output ---------------------------------------------------------------

void Terminal::hide_cursor_for_drawing() {
    if (cursor_shown_) {
        out_ += "\x1b[?25l";
        cursor_shown_ = false;
    }
}

// Appends a decimal number (no formatting call: this runs for every line).
static void append_number(std::string& out, int n) {
    char digits[12];
    int k = 0;
    unsigned v = n < 0 ? 0u : static_cast<unsigned>(n);
    do digits[k++] = static_cast<char>('0' + v % 10);
    while ((v /= 10) != 0 && k < 11);
    while (k > 0) out += digits[--k];
}

void Terminal::move_to(int row, int col) {
    out_ += "\x1b[";
    append_number(out_, row + 1);
    out_ += ';';
    append_number(out_, col + 1);
    out_ += 'H';
}

// One cell: printable ASCII as it is; 160-255 as Latin-1 characters; control
// codes as the symbols for them, 128-159 as the replacement character, so
// that nothing the terminal would act on is ever sent.
void Terminal::put_cell(unsigned char c) {
    if (c >= 32 && c < 127) {
        out_ += static_cast<char>(c);
        return;
    }
    switch (charset_) {
        case Charset::UTF8:
            if (c >= 160) {
                out_ += static_cast<char>(0xC0 | (c >> 6));
                out_ += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 32) {
                out_ += "\xe2\x90";
                out_ += static_cast<char>(0x80 + c);
            } else if (c == 127) {
                out_ += "\xe2\x90\xa1";
            } else {
                out_ += "\xef\xbf\xbd";
            }
            break;
        case Charset::LATIN1: out_ += c >= 160 ? static_cast<char>(c) : '?'; break;
        case Charset::ASCII: out_ += '?'; break;
    }
}

void Terminal::draw(int row, int col, const unsigned char* cells, int n, bool inverse) {
    if (!started_ || row < 0 || row >= rows_ || col >= cols_ || n <= 0) return;
    n = std::min(n, cols_ - col);
    hide_cursor_for_drawing();
    move_to(row, col);
    if (inverse != inverse_) {
        out_ += inverse ? "\x1b[7m" : "\x1b[27m";
        inverse_ = inverse;
    }
    for (int i = 0; i < n; ++i) put_cell(cells[i]);
}

void Terminal::scroll_up() {
    if (!started_) return;
    if (!fits()) {  // no scroll region to use: the visible part is drawn again
        repaint_due_ = true;
        return;
    }
    hide_cursor_for_drawing();
    if (inverse_) {
        out_ += "\x1b[27m";
        inverse_ = false;
    }
    move_to(lines_ - 1, 0);
    out_ += '\n';
}

void Terminal::show_caret(int row, int col) {
    caret_on_ = true;
    caret_row_ = row;
    caret_col_ = col;
}

void Terminal::hide_caret() { caret_on_ = false; }

// One bell per batch of output: a flood of refused keys rings once.
void Terminal::beep() {
    if (!started_ || bell_pending_) return;
    out_ += '\a';
    bell_pending_ = true;
}

void Terminal::present() {
    if (!started_) return;
    if (repaint_due_) full_repaint();
    if (caret_on_ && caret_row_ < rows_ && caret_col_ < cols_) {
        move_to(caret_row_, caret_col_);
        if (!cursor_shown_) out_ += "\x1b[?25h";
        cursor_shown_ = true;
    } else {
        hide_cursor_for_drawing();
    }
    // While a program writes, output goes out in batches (a system call per
    // line would dominate); it is never held longer than a moment.
    if (caret_on_ || out_.size() >= OUTPUT_BATCH || coarse_ms() - last_write_ >= OUTPUT_DELAY) write_out();
}

void Terminal::full_repaint() {
    repaint_due_ = false;
    out_ += "\x1b[m\x1b[H\x1b[2J";
    inverse_ = false;
    cursor_shown_ = true;  // make sure the next drawing hides it
    hide_cursor_for_drawing();
    if (fits()) out_ += "\x1b[1;" + std::to_string(lines_) + "r";
    else out_ += "\x1b[r";
    if (core_) core_->screen().repaint();
}

void Terminal::write_out() {
    last_write_ = coarse_ms();
    bell_pending_ = false;
    if (out_.empty()) return;
    if (!output_dead_) {
        const char* p = out_.data();
        size_t n = out_.size();
        while (n > 0) {
            ssize_t w = write(STDOUT_FILENO, p, n);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0 && errno == EAGAIN) {
                pollfd pfd = {STDOUT_FILENO, POLLOUT, 0};
                poll(&pfd, 1, 100);
                continue;
            }
            if (w <= 0) {
                output_dead_ = true;  // the terminal is gone
                break;
            }
            p += w;
            n -= static_cast<size_t>(w);
        }
    }
    out_.clear();
    if (out_.capacity() > (1 << 16)) out_.shrink_to_fit();
}

void Terminal::set_clipboard(const std::string& text) {
    clipboard_ = text;
    has_clipboard_ = true;
}

bool Terminal::get_clipboard(std::string& text) {
    if (!has_clipboard_ || clipboard_.empty()) return false;
    text = clipboard_;
    return true;
}

// ---- input ----------------------------------------------------------------

long Terminal::now_ms() { return monotonic_ms(); }

bool Terminal::pump_due() {
    long now = coarse_ms();
    if (now - last_pump_ < PUMP_INTERVAL && now >= last_pump_) return false;
    last_pump_ = now;
    return true;
}

void Terminal::handle_signals() {
    char drain[64];
    while (signal_pipe[0] >= 0 && read(signal_pipe[0], drain, sizeof drain) > 0) {
    }
    if (got_hup) {  // the terminal hung up: input ends
        got_hup = 0;
        input_closed_ = true;
        if (core_) core_->input_ended();
    }
    if (got_winch || got_cont) {  // resized, or continued after a stop
        got_winch = 0;
        got_cont = 0;
        update_size();
        if (raw_) repaint_due_ = true;
    }
}

// Reads what the terminal sent into the input buffer (at most INPUT_MAX
// bytes wait there; the rest stays with the terminal driver).
void Terminal::read_input() {
    unsigned char buf[INPUT_MAX];
    size_t room = INPUT_MAX - input_.size();
    if (room == 0) return;
    ssize_t n = read(STDIN_FILENO, buf, room);
    if (n > 0) {
        input_.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        input_closed_ = true;
        if (core_) core_->input_ended();
    }
}

// Decodes buffered bytes while the key queue has room, so that keys typed
// faster than they are taken wait instead of being dropped. Whether any
// byte was decoded.
bool Terminal::decode_input() {
    size_t used = 0;
    while (used < input_.size() && core_ && core_->keys().size() < console::KeyQueue::SLOTS - 3) {
        decoder_.feed(reinterpret_cast<const unsigned char*>(input_.data() + used), 1, *this);
        ++used;
    }
    input_.erase(0, used);
    if (!decoder_.pending())
        pending_since_ = -1;
    else if (pending_since_ < 0)
        pending_since_ = monotonic_ms();
    return used > 0;
}

bool Terminal::wait_event(int timeout_ms) {
    present();
    if (timeout_ms != 0) write_out();  // everything is shown before a wait
    if (!started_) return false;
    if (!input_.empty() && decode_input()) {
        present();
        return true;
    }
    if (input_closed_) {
        if (core_) core_->input_ended();
        return false;
    }
    int t = timeout_ms;
    if (decoder_.pending()) {
        long left = ESC_TIMEOUT - (monotonic_ms() - pending_since_);
        if (left < 0) left = 0;
        if (t < 0 || t > left) t = static_cast<int>(left);
    }
    // While the input buffer is full only signals are waited for.
    bool want_input = input_.size() < INPUT_MAX;
    pollfd fds[2] = {{signal_pipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    int nfds = want_input ? 2 : 1;
    pollfd* first = fds;
    if (signal_pipe[0] < 0) {
        first = fds + 1;
        nfds = want_input ? 1 : 0;
    }
    long before = timeout_ms != 0 ? monotonic_ms() : 0;
    int r = nfds > 0 ? poll(first, static_cast<nfds_t>(nfds), t) : 0;
    if (timeout_ms != 0 && wait_hook_) wait_hook_(monotonic_ms() - before);
    bool any = r > 0 && (fds[0].revents & POLLIN);
    if (got_winch || got_hup || got_cont) {
        handle_signals();
        any = true;
    }
    if (r > 0 && want_input && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
        read_input();
        decode_input();
        any = true;
    } else if (input_.empty() && decoder_.pending() && monotonic_ms() - pending_since_ >= ESC_TIMEOUT) {
        decoder_.timeout(*this);
        pending_since_ = -1;
        any = true;
    }
    present();
    return any;
}

// ---- decoded events -------------------------------------------------------

void Terminal::key(int code) {
    if (core_) core_->post_key(code);
}

void Terminal::mouse(MouseKind kind, int button, int row, int col) {
    if (!core_) return;
    switch (kind) {
        case MouseKind::PRESS:
            if (row >= lines_ || col >= console::COLUMNS) return;
            if (button == 0) core_->mouse_press(row, col);
            else if (button == 1) paste_request();
            break;
        case MouseKind::MOVE:
            if (button == 0) core_->mouse_move(row, col);
            break;
        case MouseKind::RELEASE:
            core_->mouse_release();
            break;
    }
}

void Terminal::paste(const std::string& text) {
    if (core_ && !core_->paste_text(text)) beep();
}

void Terminal::copy() {
    if (core_) core_->copy_selection();
}

void Terminal::paste_request() {
    if (!core_) return;
    if (!core_->input_mode() || !has_clipboard_) {
        beep();
        return;
    }
    core_->paste_clipboard();
}

void Terminal::invalid() { beep(); }

}  // namespace term
