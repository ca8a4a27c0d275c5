// The line editor: collects one input line of at most 76 characters from the
// keys of the console (editing keys, history, Tab completion, the matching
// opener) and reports how editing ended as an action for the glue.
#pragma once

#include "host/console/platform.h"

#include <string>

namespace console {

class ConsoleCore;

// How editing ended. After TOP_LEVEL, CLEAN_UP, CONTINUE, END_OF_FILE,
// DROPPED_FILES and MENU the paste buffer and the line have been discarded
// and `newline` asks the glue to output a newline (the reset) before it acts.
enum class EditAction {
    LINE,           // a finished line waits to be handed out (take_char)
    END_OF_INPUT,   // the input device is gone
    TOP_LEVEL,      // Ctrl+C
    CLEAN_UP,       // Ctrl+G
    CONTINUE,       // Ctrl+P
    END_OF_FILE,    // Ctrl+Z in a break loop
    STATUS,         // Ctrl+T: print the status line, then edit on (resume)
    DROPPED_FILES,  // 512: load the dropped files, then start a new line
    MENU,           // 613, 614, 617: run the command, then start a new line
    SAVE,           // 615, 616: run the command, then edit on (resume)
};

struct EditResult {
    EditAction action;
    int code;      // the key code of MENU and SAVE
    bool newline;  // the glue outputs a newline first
};

class LineEditor {
public:
    static constexpr int LINE_MAX = 76;

    explicit LineEditor(ConsoleCore& core) : core_(core) {}

    // Edits a line until an action is due. `resume` continues the line left
    // for STATUS or SAVE (redrawn on a fresh row when output came between);
    // otherwise a new line starts at the cursor. `source` may be null (Tab
    // then does nothing).
    EditResult edit(bool in_break_loop, bool resume, SymbolSource* source);

    // The finished line (with its newline) is handed out a character at a time.
    bool line_pending() const { return read_pos_ < done_.size(); }
    int take_char() { return static_cast<unsigned char>(done_[read_pos_++]); }
    // The finished line, newline included.
    const std::string& finished_line() const { return done_; }
    // Forgets the rest of the finished line.
    void discard_line() { done_.clear(), read_pos_ = 0; }

    bool editing() const { return editing_; }
    // The line being edited and the editing cursor (tests).
    const std::string& text() const { return line_; }
    int cursor() const { return cursor_; }

private:
    void begin_line();
    void leave();
    void resume_line();
    void locate(int index, int* row, int* col) const;
    void make_room(int cells);
    void place_cursor();
    void draw_from(int index, int old_length);
    void blank_line();
    void replace_line(const std::string& text, int cursor);
    void insert(unsigned char c, bool from_paste);
    void show_opener(unsigned char typed);
    void complete(SymbolSource& source);
    void redraw_on_new_row();
    EditResult finish();

    ConsoleCore& core_;
    bool editing_ = false;
    int start_row_ = 0, start_col_ = 0;
    std::string prompt_;  // the cells left of the start column
    std::string line_;
    int cursor_ = 0;
    long output_mark_ = 0;  // output count when editing was left for an action
    std::string done_;
    size_t read_pos_ = 0;
};

}  // namespace console
