// The console core: output with its column, the events of the platform, the
// key queue and the paste buffer, and the periodic check.
#include "host/console/console_core.h"

namespace console {

ConsoleCore::ConsoleCore(Platform& platform, int lines)
    : platform_(platform), screen_(platform, lines), editor_(*this) {}

void ConsoleCore::put_char(int c) {
    c &= 0xFF;
    ++output_count_;
    if (c == '\t') {
        do screen_.put(' ', input_mode_);
        while (++column_ % 8 != 0);
    } else if (c == '\n') {
        screen_.put('\n', input_mode_);
        column_ = 0;
    } else {
        screen_.put(static_cast<unsigned char>(c), input_mode_);
        // Only the column modulo 8 and whether it is 0 matter; keep it small.
        if (++column_ >= (1 << 30)) column_ = 8 + (column_ & 7);
    }
}

void ConsoleCore::set_input_mode(bool on) {
    if (on) screen_.flush();
    input_mode_ = on;
    platform_.set_busy_pointer(!on);
}

// ---- events ---------------------------------------------------------------

void ConsoleCore::mouse_press(int row, int col) {
    screen_.press(row, col);
    platform_.present();
}

void ConsoleCore::mouse_move(int row, int col) {
    screen_.move(row, col);
    platform_.present();
}

void ConsoleCore::mouse_release() { screen_.release(); }

void ConsoleCore::copy_selection() {
    if (screen_.selection_state() != 3) return;
    platform_.set_clipboard(screen_.selection_text());
    screen_.cancel_selection();
    platform_.present();
}

void ConsoleCore::paste_clipboard() {
    std::string text;
    if (!input_mode_ || !platform_.get_clipboard(text)) return;
    paste_text(text);
}

// The paste buffer holds what the editor will take as typed: carriage
// returns finish lines, line feeds are skipped when read. A tab becomes a
// blank and other control characters are dropped, so pasted text can
// neither trigger completion nor act as a command key.
bool ConsoleCore::paste_text(const std::string& text) {
    if (!input_mode_) return false;
    std::string kept;
    kept.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\t') c = ' ';
        if (c >= 32 || c == '\r' || c == '\n') kept += static_cast<char>(c);
    }
    if (kept.empty()) return false;
    // A paste during a paste goes after what is still unread.
    paste_ = paste_.substr(paste_pos_) + kept;
    paste_pos_ = 0;
    skip_line_feeds();
    return paste_active();
}

// Line feeds are ignored; the buffer is released after its last character.
void ConsoleCore::skip_line_feeds() {
    while (paste_pos_ < paste_.size() && paste_[paste_pos_] == '\n') ++paste_pos_;
    if (paste_pos_ >= paste_.size()) discard_paste();
}

void ConsoleCore::repaint() {
    screen_.repaint();
    platform_.present();
}

// ---- keys -----------------------------------------------------------------

int ConsoleCore::get_key(bool* from_paste) {
    screen_.flush();
    bool caret = false;
    int key = -1;
    for (;;) {
        if (input_mode_ && paste_active()) {
            unsigned char c = static_cast<unsigned char>(paste_[paste_pos_++]);
            skip_line_feeds();
            if (from_paste) *from_paste = true;
            if (caret) platform_.hide_caret();
            return c;
        }
        if (!keys_.empty()) {
            key = keys_.pop();
            break;
        }
        if (input_closed_) break;
        if (!caret) {
            platform_.show_caret(screen_.cursor_row(), screen_.cursor_col());
            platform_.present();
            caret = true;
        }
        platform_.wait_event(-1);
    }
    if (caret) platform_.hide_caret();
    if (from_paste) *from_paste = false;
    return key;
}

bool ConsoleCore::wait_key_with_caret(int ms, int row, int col) {
    screen_.flush();
    platform_.show_caret(row, col);
    platform_.present();
    long deadline = platform_.now_ms() + ms;
    while (keys_.empty() && !paste_active() && !input_closed_) {
        long left = deadline - platform_.now_ms();
        if (left <= 0) break;
        platform_.wait_event(static_cast<int>(left));
    }
    platform_.hide_caret();
    return !keys_.empty();
}

CheckAction ConsoleCore::periodic_check() {
    platform_.wait_event(0);
    if (keys_.empty()) return input_closed_ ? CheckAction::END_OF_INPUT : CheckAction::NONE;
    switch (keys_.pop()) {
        case KEY_CTRL_B: reset(); return CheckAction::BREAK;
        case KEY_CTRL_C: reset(); return CheckAction::TOP_LEVEL;
        case KEY_CTRL_S: get_key(); return CheckAction::NONE;  // the pause; its key is consumed
        case KEY_CTRL_T: return CheckAction::STATUS;
        default: return CheckAction::NONE;  // typed while running: lost
    }
}

}  // namespace console
