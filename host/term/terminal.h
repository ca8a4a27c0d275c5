// The terminal as a console platform: raw mode with termios, the grid drawn
// with ANSI escape sequences at the top left, keys, mouse reports and
// bracketed paste decoded from standard input, and the restoring of the
// terminal on every way out (exit, fatal signals, suspension). One instance
// per process; it never calls the interpreter.
#pragma once

#include "host/console/console_core.h"
#include "host/term/key_decoder.h"

#include <string>

namespace term {

// How characters 128-255 travel to and from the terminal.
enum class Charset { UTF8, LATIN1, ASCII };

// The charset named by the locale variables (LC_ALL, LC_CTYPE, LANG).
Charset charset_from_environment();

class Terminal final : public console::Platform, public DecoderSink {
public:
    // Whether standard input and output are a terminal of a known kind; its
    // size through cols and rows (0 when unknown).
    static bool is_terminal(int* cols, int* rows);

    Terminal(int lines, Charset charset, bool mouse);
    void attach(console::ConsoleCore* core) { core_ = core; }
    // Enters raw mode, installs the signal handlers and clears the grid.
    // False (nothing changed) when the terminal settings cannot be read.
    bool start();
    // Restores the terminal; the cursor goes below the grid. Idempotent.
    void stop();
    // Called with the milliseconds of every wait (run time excludes them).
    void set_wait_hook(void (*hook)(long ms)) { wait_hook_ = hook; }
    // A cheap test whether pumping is due (at most every few milliseconds).
    bool pump_due();
    // Writes out everything drawn so far (output is otherwise batched).
    void flush_now() {
        present();
        write_out();
    }
    // Leaves raw mode for another program and comes back with a repaint.
    void suspend();
    void resume();

    // ---- console::Platform ----
    void draw(int row, int col, const unsigned char* cells, int n, bool inverse) override;
    void scroll_up() override;
    void show_caret(int row, int col) override;
    void hide_caret() override;
    void set_busy_pointer(bool) override {}
    void beep() override;
    void present() override;
    void set_clipboard(const std::string& text) override;
    bool get_clipboard(std::string& text) override;
    bool wait_event(int timeout_ms) override;
    long now_ms() override;

    // ---- DecoderSink ----
    void key(int code) override;
    void mouse(MouseKind kind, int button, int row, int col) override;
    void paste(const std::string& text) override;
    void copy() override;
    void paste_request() override;
    void invalid() override;

private:
    bool fits() const { return cols_ >= console::COLUMNS && rows_ >= lines_; }
    void enter_modes();
    void hide_cursor_for_drawing();
    void move_to(int row, int col);
    void put_cell(unsigned char c);
    void handle_signals();
    void read_input();
    bool decode_input();
    void full_repaint();
    void push_to_scrollback();
    void write_out();
    void update_size();

    int lines_;
    Charset charset_;
    bool mouse_;
    console::ConsoleCore* core_ = nullptr;
    KeyDecoder decoder_;
    int cols_ = 0, rows_ = 0;
    bool started_ = false;
    bool raw_ = false;
    std::string out_;
    bool inverse_ = false;
    bool caret_on_ = false;
    int caret_row_ = 0, caret_col_ = 0;
    bool cursor_shown_ = false;  // the terminal's cursor is visible
    bool repaint_due_ = false;
    bool output_dead_ = false;
    bool bell_pending_ = false;  // a bell waits in the output
    bool input_closed_ = false;
    std::string input_;        // bytes read and not yet decoded
    long pending_since_ = -1;  // when the decoder began to wait for more bytes
    long last_pump_ = 0;
    long last_write_ = 0;
    std::string clipboard_;
    bool has_clipboard_ = false;
    void (*wait_hook_)(long) = nullptr;
};

}  // namespace term
