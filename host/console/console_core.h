// The platform-free console core: screen buffer, output with its column and
// tab expansion, the key queue, the paste buffer, the line editor with its
// history, and the periodic check. It takes keys and returns actions; the
// glue in host/ carries out what needs the interpreter (transcript, break
// loops, transfers, the status line).
#pragma once

#include "host/console/history.h"
#include "host/console/key_queue.h"
#include "host/console/line_editor.h"
#include "host/console/platform.h"
#include "host/console/screen.h"

#include <string>

namespace console {

// What the periodic check found. After BREAK and TOP_LEVEL the paste buffer
// and the line have been discarded; the glue outputs a newline, then enters
// the break loop ("**BREAK**") or returns to the top level.
enum class CheckAction { NONE, BREAK, TOP_LEVEL, STATUS, END_OF_INPUT };

class ConsoleCore {
public:
    ConsoleCore(Platform& platform, int lines);

    Platform& platform() { return platform_; }
    Screen& screen() { return screen_; }
    History& history() { return history_; }
    LineEditor& editor() { return editor_; }
    KeyQueue& keys() { return keys_; }

    // ---- output -----------------------------------------------------------
    // Writes one character to the screen: a tab as blanks up to the next
    // multiple of 8, a newline resets the column. (The glue runs the
    // periodic check first and copies the character to the transcript.)
    void put_char(int c);
    // Characters written since the last newline.
    int column() const { return column_; }
    void set_column(int column) { column_ = column; }
    void flush() { screen_.flush(); }
    // Counts every character written by put_char (the editor notices output).
    long output_count() const { return output_count_; }

    // ---- events from the platform -----------------------------------------
    // A key arrives; dropped when the queue is full.
    void post_key(int code) { keys_.push(code); }
    void mouse_press(int row, int col);
    void mouse_move(int row, int col);
    void mouse_release();
    // Copies a complete selection to the clipboard and clears it.
    void copy_selection();
    // Pastes the clipboard's text (only in input mode).
    void paste_clipboard();
    // Takes text as a paste (only in input mode); false when refused.
    bool paste_text(const std::string& text);
    // Draws every cell again (after the display was lost or resized).
    void repaint();
    // The input device is gone: waits end, get_key gives -1.
    void input_ended() { input_closed_ = true; }
    bool input_closed() const { return input_closed_; }

    // ---- keys -------------------------------------------------------------
    // Flushes output and returns the next key, waiting with the caret shown;
    // in input mode a paste character comes first. -1 when input is gone.
    int get_key(bool* from_paste = nullptr);
    // Waits up to `ms` milliseconds for a key with the caret on a cell; the
    // key stays queued. Whether one arrived.
    bool wait_key_with_caret(int ms, int row, int col);
    bool paste_active() const { return paste_pos_ < paste_.size(); }
    void discard_paste() { paste_.clear(), paste_pos_ = 0; }

    // The periodic check: pumps events and acts on a waiting key.
    CheckAction periodic_check();

    // ---- input ------------------------------------------------------------
    bool input_mode() const { return input_mode_; }
    void set_input_mode(bool on);
    // Runs the line editor (see LineEditor::edit).
    EditResult edit_line(bool in_break_loop, bool resume, SymbolSource* source) {
        return editor_.edit(in_break_loop, resume, source);
    }
    bool line_pending() const { return editor_.line_pending(); }
    int take_char() { return editor_.take_char(); }
    void discard_line() { editor_.discard_line(); }
    // Reset: discards the paste buffer and the rest of the line (the glue
    // outputs the newline).
    void reset() { discard_paste(), discard_line(); }

private:
    void skip_line_feeds();

    Platform& platform_;
    Screen screen_;
    KeyQueue keys_;
    History history_;
    LineEditor editor_;
    int column_ = 0;
    long output_count_ = 0;
    bool input_mode_ = false;
    bool input_closed_ = false;
    std::string paste_;
    size_t paste_pos_ = 0;
};

}  // namespace console
