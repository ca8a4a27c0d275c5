// A pseudo-terminal driver for end-to-end tests of the terminal console: it
// runs the interpreter on the slave side of a pty, types bytes into the
// master, and keeps a small emulation of the terminal (cursor addressing,
// erasing, scroll region, the modes the console sets) so that tests can read
// the screen. Sequences the emulation does not know are recorded: the
// console must send none of them.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace pty_test {

// The terminal as the program left it.
class Screen {
public:
    Screen(int cols, int rows) { resize(cols, rows); }

    // Blanks both grids and opens the scroll region to the full height, but keeps the modes and
    // any half-read sequence. The program has to draw everything again after a size change.
    void resize(int cols, int rows) {
        cols_ = cols, rows_ = rows;
        cells_.assign(static_cast<size_t>(rows), std::u32string(static_cast<size_t>(cols), U' '));
        inverse_.assign(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.'));
        top_ = 0, bottom_ = rows - 1;
        row_ = std::min(row_, rows - 1), col_ = std::min(col_, cols - 1);
    }

    // The parser state lives in members, so a sequence or a UTF-8 character split between two
    // reads resumes with the next call.
    void feed(const std::string& bytes) {
        for (unsigned char b : bytes) byte(b);
    }

    // A row as UTF-8, trailing blanks removed.
    std::string row(int r) const {
        std::string out;
        for (char32_t c : cells_[static_cast<size_t>(r)]) utf8(out, c);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
        // is erased.
        out.erase(out.find_last_not_of(' ') + 1);
        return out;
    }
    // One ASCII mark per cell, '#' for inverse and '.' for normal, untrimmed. An index here is
    // therefore a column, while an index into row() is a byte offset.
    std::string highlight(int r) const { return inverse_[static_cast<size_t>(r)]; }
    // Every row ends in a newline, so a search through contains() can span rows, as in "]\n> (sq
    // 12".
    std::string text() const {
        std::string all;
        for (int r = 0; r < rows_; ++r) all += row(r) + "\n";
        return all;
    }
    bool contains(const std::string& s) const { return text().find(s) != std::string::npos; }
    int find_row(const std::string& s) const {
        for (int r = 0; r < rows_; ++r)
            if (row(r).find(s) != std::string::npos) return r;
        return -1;
    }

    int cursor_row() const { return row_; }
    int cursor_col() const { return col_; }
    bool mode(int m) const { return modes_.count(m) != 0; }
    bool cursor_visible() const { return !hidden_; }
    bool full_scroll_region() const { return top_ == 0 && bottom_ == rows_ - 1; }
    int bells() const { return bells_; }
    const std::vector<std::string>& unknown() const { return unknown_; }

private:
    // Appends one code point. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 2, 0x80 | 0x2C,
    // giving E2 82 AC.
    static void utf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // Moves down without touching the column. On the last row of the region it scrolls instead;
    // below the region the cursor stops at the last screen row.
    void line_feed() {
        if (row_ == bottom_) {
            // Erase first, then insert at bottom_. With a region of 0 to 24, dropping row 0 moves
            // row 25 up to 24, and the blank row inserted at 24 pushes it back, so rows below the
            // region stay put.
            cells_.erase(cells_.begin() + top_);
            cells_.insert(cells_.begin() + bottom_, std::u32string(static_cast<size_t>(cols_), U' '));
            inverse_.erase(inverse_.begin() + top_);
            inverse_.insert(inverse_.begin() + bottom_, std::string(static_cast<size_t>(cols_), '.'));
        } else if (row_ < rows_ - 1) {
            ++row_;
        }
    }

    // Wrapping is deferred: a character in the last column leaves the cursor there, and only the
    // next printed one moves to a new line. A full row thus causes no scroll by itself.
    void put(char32_t c) {
        if (wrap_pending_) {
            wrap_pending_ = false;
            col_ = 0;
            line_feed();
        }
        cells_[static_cast<size_t>(row_)][static_cast<size_t>(col_)] = c;
        inverse_[static_cast<size_t>(row_)][static_cast<size_t>(col_)] = inverse_on_ ? '#' : '.';
        if (col_ < cols_ - 1) ++col_;
        else if (!mode_off(7)) wrap_pending_ = true;
    }
    // Tells an explicit reset from a mode never mentioned. Autowrap (7) is on by default, so
    // !mode(7) would be the wrong test.
    bool mode_off(int m) const { return reset_modes_.count(m) != 0; }

    // State 0 is plain text, 1 follows an ESC, 2 collects the parameters of a CSI sequence until
    // its final byte.
    void byte(unsigned char b) {
        switch (state_) {
            case 0:
                // Tested before the other cases, or continuation bytes would be recorded as
                // unknown. For C3 A9 the lead byte leaves cp_ = 3 and need_ = 1; then (3 << 6) |
                // 0x29 gives U+00E9.
                if (need_ > 0) {  // UTF-8 continuation
                    cp_ = (cp_ << 6) | (b & 0x3F);
                    if (--need_ == 0) put(cp_);
                    return;
                }
                if (b == 0x1b) state_ = 1;
                else if (b == '\r') col_ = 0, wrap_pending_ = false;
                else if (b == '\n') line_feed(), wrap_pending_ = false;
                else if (b == '\a') ++bells_;
                else if (b == '\b') col_ = std::max(0, col_ - 1), wrap_pending_ = false;
                else if (b < 0x20 || b == 0x7f) unknown_.push_back("control " + std::to_string(b));
                else if (b < 0x80) put(b);
                else if ((b & 0xE0) == 0xC0) cp_ = b & 0x1F, need_ = 1;
                else if ((b & 0xF0) == 0xE0) cp_ = b & 0x0F, need_ = 2;
                else if ((b & 0xF8) == 0xF0) cp_ = b & 0x07, need_ = 3;
                else unknown_.push_back("byte " + std::to_string(b));
                return;
            case 1:
                if (b == '[') {
                    state_ = 2;
                    seq_.clear();
                } else {
                    unknown_.push_back(std::string("ESC ") + static_cast<char>(b));
                    state_ = 0;
                }
                return;
            case 2:
                // A byte from 0x40 to 0x7e ends the sequence; anything else, including '?' and
                // ';', is gathered in seq_.
                if (b >= 0x40 && b <= 0x7e) {
                    csi(static_cast<char>(b));
                    state_ = 0;
                } else {
                    seq_ += static_cast<char>(b);
                }
                return;
        }
    }

    // Splits seq_ at semicolons, starting at from. An omitted number becomes -1: "12;" gives 12
    // and -1, and an empty seq_ gives a single -1.
    std::vector<int> numbers(size_t from) const {
        std::vector<int> out;
        int v = -1;
        // Runs one past the end so that the last number is pushed as well.
        for (size_t i = from; i <= seq_.size(); ++i) {
            if (i == seq_.size() || seq_[i] == ';') {
                out.push_back(v);
                v = -1;
            } else {
                v = (v < 0 ? 0 : v) * 10 + (seq_[i] - '0');
            }
        }
        return out;
    }

    void csi(char f) {
        // Any CSI sequence cancels a deferred wrap, so text after a cursor move lands where the
        // move put it.
        wrap_pending_ = false;
        if (!seq_.empty() && seq_[0] == '?') {
            std::vector<int> p = numbers(1);
            for (int m : p) {
                if (f == 'h') modes_.insert(m), reset_modes_.erase(m);
                else if (f == 'l') modes_.erase(m), reset_modes_.insert(m);
                else unknown_.push_back("CSI ?" + seq_ + f);
                if (m == 25) hidden_ = f == 'l';
            }
            return;
        }
        std::vector<int> p = numbers(0);
        // An omitted parameter (-1) and an explicit 0 both yield the default d.
        auto arg = [&](size_t i, int d) { return i < p.size() && p[i] > 0 ? p[i] : d; };
        switch (f) {
            case 'H':
                // Parameters count from 1, the members from 0, and large values are clamped:
                // "5;200H" on 80 columns gives row 4, column 79.
                row_ = std::min(arg(0, 1), rows_) - 1;
                col_ = std::min(arg(1, 1), cols_) - 1;
                break;
            case 'J':
                if (arg(0, 0) == 2)
                    for (int r = 0; r < rows_; ++r) clear_row(r, 0);
                else
                    unknown_.push_back("CSI " + seq_ + f);
                break;
            case 'K': clear_row(row_, col_); break;
            case 'm':
                for (size_t i = 0; i < std::max<size_t>(p.size(), 1); ++i) {
                    int a = i < p.size() ? p[i] : 0;
                    // A bare "m" arrives as -1 and so resets like "0m".
                    if (a <= 0) inverse_on_ = false;
                    else if (a == 7) inverse_on_ = true;
                    else if (a == 27) inverse_on_ = false;
                    else unknown_.push_back("SGR " + std::to_string(a));
                }
                break;
            case 'r':
                // Without parameters the region becomes the whole screen; "1;25r" gives rows 0 to
                // 24. Both limits are inclusive, and the cursor goes home.
                top_ = arg(0, 1) - 1;
                bottom_ = std::min(arg(1, rows_), rows_) - 1;
                row_ = col_ = 0;
                break;
            default: unknown_.push_back("CSI " + seq_ + f);
        }
    }

    void clear_row(int r, int from) {
        for (int c = from; c < cols_; ++c) {
            cells_[static_cast<size_t>(r)][static_cast<size_t>(c)] = U' ';
            inverse_[static_cast<size_t>(r)][static_cast<size_t>(c)] = '.';
        }
    }

    int cols_ = 0, rows_ = 0;
    std::vector<std::u32string> cells_;
    // Parallel to cells_: whatever scrolls, clears or resizes one must do the same to the other.
    std::vector<std::string> inverse_;
    int row_ = 0, col_ = 0, top_ = 0, bottom_ = 0;
    bool wrap_pending_ = false, inverse_on_ = false, hidden_ = false;
    // A mode is in at most one of the two sets; one the program never touched is in neither.
    std::set<int> modes_, reset_modes_;
    int state_ = 0, need_ = 0;
    char32_t cp_ = 0;
    std::string seq_;
    int bells_ = 0;
    std::vector<std::string> unknown_;
};

// How long a test waits for the screen to show something. Generous: the
// collector-stress and sanitizer builds start slowly.
inline std::chrono::milliseconds patience() {
    const char* stress = getenv("TARVEK_GC_STRESS");
    // Any value except empty or "0" counts as stress and raises the limit from one minute to five.
    return std::chrono::milliseconds(stress && *stress && strcmp(stress, "0") != 0 ? 300000 : 60000);
}

// The interpreter on a pty in a scratch directory of its own.
class Session {
public:
    struct Options {
        int cols = 80, rows = 30;
        std::vector<std::string> env;                               // NAME=VALUE
        std::vector<std::pair<std::string, std::string>> files;     // written into the directory
        std::string dir;                                            // empty: a fresh one
    };

    Session(const std::string& program, const Options& o) : screen_(o.cols, o.rows), cols_(o.cols), rows_(o.rows) {
        dir_ = o.dir;
        if (dir_.empty()) {
            // mkdtemp writes the final name into its argument, so this must be a writable array.
            char templ[] = "/tmp/tarvek_term_XXXXXX";
            dir_ = mkdtemp(templ);
            own_dir_ = true;
        }
        for (const auto& [name, text] : o.files) {
            FILE* f = fopen((dir_ + "/" + name).c_str(), "wb");
            fwrite(text.data(), 1, text.size(), f);
            fclose(f);
        }
        winsize ws = {};
        ws.ws_col = static_cast<unsigned short>(o.cols);
        ws.ws_row = static_cast<unsigned short>(o.rows);
        if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) {
            perror("openpty");
            abort();
        }
        // Taken before the fork, so the program cannot have changed the settings yet.
        tcgetattr(slave_, &initial_);
        pid_ = fork();
        if (pid_ == 0) {
            // A new session has no controlling terminal, which lets the next call make the slave
            // one. Ctrl+C and hang-up signals depend on that.
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, 0), dup2(slave_, 1), dup2(slave_, 2);
            if (slave_ > 2) close(slave_);
            // A master left open in the child would keep the terminal alive after hang_up().
            close(master_);
            // The directory changes before execl, so a relative program path would be looked up in
            // dir_.
            if (chdir(dir_.c_str()) != 0) _exit(126);
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("LC_ALL");
            unsetenv("LC_CTYPE");
            setenv("HOME", dir_.c_str(), 1);
            setenv("TARVEK_HISTORY", "", 1);
            // Comes last so that a test can override the defaults above. putenv keeps the pointer
            // it is given, hence the copy.
            for (const std::string& e : o.env) putenv(strdup(e.c_str()));
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Without O_NONBLOCK the read loop in pump() would hang once the output is drained, and
        // type() could block on a full input queue.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }

    ~Session() {
        // Once finished() has reaped the child its pid may be reused, so it must not be signalled
        // again.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
        std::error_code ignored;
        if (own_dir_) std::filesystem::remove_all(dir_, ignored);
    }

    const std::string& dir() const { return dir_; }
    const Screen& screen() const { return screen_; }

    // Reads output between writes: a program blocked on a full output buffer would stop taking
    // input, and both sides would wait forever. Partial writes continue from done.
    void type(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
            if (n > 0) done += static_cast<size_t>(n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR) return;
            pump(5);
        }
    }

    // Reads output for up to ms milliseconds.
    void pump(int ms) {
        // Waits only for the first bytes, then drains what is there, so it can return well before
        // ms. After hang_up() the descriptor is -1, which poll ignores, and the call is a plain
        // delay.
        pollfd p = {master_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return;
        char buf[8192];
        for (;;) {
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) break;
            std::string s(buf, static_cast<size_t>(n));
            raw_ += s;
            screen_.feed(s);
        }
    }

    // Waits until the screen satisfies a condition; whether it did.
    bool wait_for(const std::function<bool(const Screen&)>& ok) {
        auto deadline = std::chrono::steady_clock::now() + patience();
        while (!ok(screen_)) {
            if (std::chrono::steady_clock::now() > deadline || finished()) {
                // Collects the last output before the final verdict, since the program may have
                // written it just before ending.
                pump(50);
                return ok(screen_);
            }
            pump(20);
        }
        return true;
    }
    bool wait_for_text(const std::string& s) {
        return wait_for([&](const Screen& sc) { return sc.contains(s); });
    }
    // Waits for the screen to stop changing for a moment (the prompt shown).
    void settle(int quiet_ms = 150) {
        // raw_ only grows, so an equal size means that a whole quiet interval brought nothing.
        size_t before;
        do {
            before = raw_.size();
            pump(quiet_ms);
        } while (raw_.size() != before);
    }

    // Waits for the interpreter to end; its exit status (-1 if it did not).
    int wait_exit() {
        // Keeps reading while it waits, so the program cannot stall on unread output as it exits.
        auto deadline = std::chrono::steady_clock::now() + patience();
        while (!finished()) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            pump(20);
        }
        pump(20);
        // Death by a signal is reported as in a shell: SIGKILL (9) gives 137.
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    }
    bool finished() {
        if (exited_) return true;
        // A child can be reaped only once, so the result is remembered in exited_ and status_.
        if (waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
        return exited_;
    }

    // The terminal settings now, compared with those before the start.
    bool terminal_restored() const {
        termios now;
        // Works after the program has ended because this side keeps the slave open; call it before
        // hang_up().
        tcgetattr(slave_, &now);
        return now.c_lflag == initial_.c_lflag && now.c_iflag == initial_.c_iflag && now.c_oflag == initial_.c_oflag &&
               now.c_cc[VMIN] == initial_.c_cc[VMIN];
    }
    termios current_settings() const {
        termios now;
        tcgetattr(slave_, &now);
        return now;
    }

    void resize(int cols, int rows) {
        winsize ws = {};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ioctl(master_, TIOCSWINSZ, &ws);
        screen_.resize(cols, rows);
    }
    // Closes the terminal: the interpreter's input ends.
    void hang_up() {
        // Both ends must go, as this process holds the slave too. Setting them to -1 keeps the
        // destructor from closing them again.
        close(master_);
        master_ = -1;
        close(slave_);
        slave_ = -1;
    }
    pid_t pid() const { return pid_; }
    const std::string& raw() const { return raw_; }

private:
    Screen screen_;
    int cols_, rows_;
    std::string dir_;
    bool own_dir_ = false;  // made here, removed at the end
    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    // Meaningful only once exited_ is true.
    int status_ = 0;
    bool exited_ = false;
    termios initial_ = {};
    std::string raw_;
};

}  // namespace pty_test
