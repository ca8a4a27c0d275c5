// The line editor: the keys of the input line, history recall, completion,
// the matching opener, and the drawing of the line on the screen. The line
// starts at the cursor; when prompt and line pass column 80 the line goes on
// in the next row (the screen scrolls when needed).
#include "host/console/line_editor.h"

#include "host/console/completion.h"
#include "host/console/console_core.h"

#include <algorithm>

namespace console {

// Each pass takes one key and either changes the line in place or returns an action. Resuming
// works only while editing_ is still set, which STATUS and SAVE leave so; after the other actions
// a resume request starts a new line.
EditResult LineEditor::edit(bool in_break_loop, bool resume, SymbolSource* source) {
    if (editing_ && resume)
        resume_line();
    else {
        if (editing_) leave();  // a line left for an action that never came back
        begin_line();
    }
    for (;;) {
        bool from_paste = false;
        int key = core_.get_key(&from_paste);
        if (key < 0) {
            leave();
            discard_line();
            return {EditAction::END_OF_INPUT, 0, false};
        }
        // Codes 32 to 255 are text; control characters and the codes above 255 fall through to the
        // switch.
        if (key >= 32 && key <= 255) {
            insert(static_cast<unsigned char>(key), from_paste);
            continue;
        }
        switch (key) {
            case KEY_BACKSPACE:
                if (cursor_ == 0) {
                    core_.platform().beep();
                } else {
                    line_.erase(static_cast<size_t>(--cursor_), 1);
                    // The old length is one more than the new, so the cell that the tail moved out
                    // of is blanked. Backspace in "abc" with the cursor at 2 leaves "ac": cell 1
                    // is drawn as "c" and cell 2 as a blank.
                    draw_from(cursor_, static_cast<int>(line_.size()) + 1);
                    place_cursor();
                }
                break;
            case KEY_DELETE:
                if (cursor_ == static_cast<int>(line_.size())) {
                    core_.platform().beep();
                } else {
                    line_.erase(static_cast<size_t>(cursor_), 1);
                    draw_from(cursor_, static_cast<int>(line_.size()) + 1);
                    place_cursor();
                }
                break;
            case KEY_LEFT:
            case KEY_RIGHT: {
                int to = cursor_ + (key == KEY_LEFT ? -1 : 1);
                // The cursor may stand at line_.size(), one past the last character, where typing
                // appends.
                if (to < 0 || to > static_cast<int>(line_.size())) {
                    core_.platform().beep();
                } else {
                    cursor_ = to;
                    place_cursor();
                }
                break;
            }
            case KEY_HOME:
            case KEY_END:
                cursor_ = key == KEY_HOME ? 0 : static_cast<int>(line_.size());
                place_cursor();
                break;
            case KEY_UP:
            case KEY_DOWN: {
                std::string entry;
                bool ok = key == KEY_UP ? core_.history().up(&entry) : core_.history().down(line_.empty(), &entry);
                if (ok)
                    replace_line(entry, static_cast<int>(entry.size()));
                else
                    core_.platform().beep();
                break;
            }
            case KEY_TAB:
                if (source) complete(*source);
                break;
            case KEY_ENTER:
                return finish();
            case KEY_ESC:
                replace_line(std::string(), 0);
                break;
            // These keys are swallowed without a beep.
            case KEY_CTRL_B:
            case KEY_NEWLINE:
                break;
            case KEY_CTRL_C:
            case KEY_CTRL_G:
            case KEY_CTRL_P:
                // leave comes first because it places the screen cursor after the line, where the
                // glue's newline has to start. The reset then drops pasted text that would
                // otherwise feed the next line.
                leave();
                core_.reset();
                return {key == KEY_CTRL_C ? EditAction::TOP_LEVEL
                        : key == KEY_CTRL_G ? EditAction::CLEAN_UP
                                            : EditAction::CONTINUE,
                        key, true};
            case KEY_CTRL_T:
            case KEY_MENU_SAVE:
            case KEY_MENU_SAVE_AS:
                // Edit on after the glue's output; the cursor waits at the end.
                {
                    int row, col;
                    locate(static_cast<int>(line_.size()), &row, &col);
                    core_.screen().set_cursor(row, col);
                }
                // There is no leave here: editing_, input mode, line_ and cursor_ stay as they are
                // for the resume. The mark lets resume_line tell whether put_char wrote anything
                // in between.
                output_mark_ = core_.output_count();
                return {key == KEY_CTRL_T ? EditAction::STATUS : EditAction::SAVE, key, false};
            case KEY_CTRL_Z:
                // Outside a break loop the key is ignored without a beep.
                if (!in_break_loop) break;
                leave();
                core_.reset();
                return {EditAction::END_OF_FILE, key, true};
            case KEY_DROPPED_FILES:
            case KEY_MENU_LOAD:
            case KEY_MENU_RESTORE:
            case KEY_MENU_DRIBBLE:
                // Emptying the line first wipes it from the screen, so leave puts the cursor back
                // at the start column, right after the prompt.
                replace_line(std::string(), 0);
                leave();
                core_.reset();
                return {key == KEY_DROPPED_FILES ? EditAction::DROPPED_FILES : EditAction::MENU, key, true};
            default:
                core_.platform().beep();
                break;
        }
    }
}

// The prompt is not passed in; it is read back from the screen cells left of the cursor, so that
// redraw_on_new_row can repeat it. Clearing done_ drops whatever was still unread of the previous
// line.
void LineEditor::begin_line() {
    core_.set_input_mode(true);
    Screen& s = core_.screen();
    start_row_ = s.cursor_row();
    start_col_ = s.cursor_col();
    prompt_.clear();
    for (int c = 0; c < start_col_; ++c) prompt_ += static_cast<char>(s.cell(start_row_, c));
    line_.clear();
    cursor_ = 0;
    done_.clear();
    read_pos_ = 0;
    editing_ = true;
}

// Leaves the editor with the cursor after the line.
void LineEditor::leave() {
    int row, col;
    locate(static_cast<int>(line_.size()), &row, &col);
    core_.screen().set_cursor(row, col);
    // From here on edit starts a new line even if asked to resume.
    editing_ = false;
    core_.set_input_mode(false);
}

// Back from STATUS or SAVE: when something was written meanwhile the line is
// drawn again, prompt included, on a fresh row.
void LineEditor::resume_line() {
    core_.set_input_mode(true);
    if (core_.output_count() != output_mark_)
        redraw_on_new_row();
    else
        place_cursor();
}

// Turns an index in the line into a screen cell, wrapping at 80. With start column 10, index 69 is
// column 79 of the start row and index 70 is column 0 of the next. The row can lie below the
// screen until make_room has scrolled.
void LineEditor::locate(int index, int* row, int* col) const {
    int linear = start_col_ + index;
    *row = start_row_ + linear / COLUMNS;
    *col = linear % COLUMNS;
}

// Scrolls until the cell of index `cells` (the cursor after the line) is on
// the screen.
void LineEditor::make_room(int cells) {
    Screen& s = core_.screen();
    for (;;) {
        int row, col;
        locate(cells, &row, &col);
        // A line of 76 characters from column 79 ends at linear position 155, so it needs two rows
        // at most. The test on start_row_ keeps the start from going above the screen.
        if (row < s.lines() || start_row_ == 0) break;
        s.scroll_up();
        // The start row moves up with the text; otherwise locate would point one row too low. On
        // 25 lines, a start at row 24, column 10 with 70 characters needs row 25: one scroll makes
        // the start row 23 and puts the cursor at row 24, column 0.
        --start_row_;
    }
}

void LineEditor::place_cursor() {
    int row, col;
    locate(cursor_, &row, &col);
    core_.screen().set_cursor(row, col);
}

// Writes the line from `index` on, blanking up to `old_length`, and draws
// the changed cells.
void LineEditor::draw_from(int index, int old_length) {
    // Cells are stored one by one but drawn in runs, one for each screen row, since draw_cells
    // handles a single row. When the line has shrunk, the cells from its new end to old_length
    // become blanks.
    Screen& s = core_.screen();
    int end = std::max(static_cast<int>(line_.size()), old_length);
    int run_row = -1, run_c0 = 0, run_c1 = 0;
    for (int j = index; j < end; ++j) {
        int row, col;
        locate(j, &row, &col);
        if (row >= s.lines()) break;
        unsigned char c = j < static_cast<int>(line_.size()) ? static_cast<unsigned char>(line_[static_cast<size_t>(j)]) : ' ';
        s.set_cell(row, col, c);
        if (row != run_row) {
            if (run_row >= 0) s.draw_cells(run_row, run_c0, run_c1);
            run_row = row, run_c0 = col;
        }
        run_c1 = col + 1;
    }
    if (run_row >= 0) s.draw_cells(run_row, run_c0, run_c1);
    core_.platform().present();
}

void LineEditor::replace_line(const std::string& text, int cursor) {
    int old = static_cast<int>(line_.size());
    line_ = text;
    // Room is made before drawing because scrolling changes start_row_, on which the drawn
    // positions depend.
    make_room(static_cast<int>(line_.size()));
    draw_from(0, old);
    cursor_ = cursor;
    place_cursor();
}

void LineEditor::insert(unsigned char c, bool from_paste) {
    if (static_cast<int>(line_.size()) >= LINE_MAX) {
        core_.platform().beep();
        return;
    }
    line_.insert(static_cast<size_t>(cursor_), 1, static_cast<char>(c));
    // The room includes the cell after the line, where the cursor goes when typing at the end.
    make_room(static_cast<int>(line_.size()));
    // cursor_ still points at the new character here, so that character and the shifted tail are
    // redrawn; what stands before it is unchanged.
    draw_from(cursor_, static_cast<int>(line_.size()));
    ++cursor_;
    place_cursor();
    // Pasted text skips this, or each closing parenthesis in it could hold up the paste for a
    // second.
    if ((c == ')' || c == '"') && !from_paste) show_opener(c);
}

// Shows the caret for a second on the opener that matches a typed ")" or
// double quote, searching the screen backwards from the cell before it.
void LineEditor::show_opener(unsigned char typed) {
    // The search reads the screen, not line_, so it also finds openers in the prompt and in rows
    // above. insert has already advanced the cursor, hence cursor_ - 1 for the typed character.
    // For the last ")" of "(a (b) c)", the inner ")" raises depth to 1, the inner "(" lowers it to
    // 0, and the first "(" matches. Without a match nothing is shown.
    Screen& s = core_.screen();
    int row, col;
    locate(cursor_ - 1, &row, &col);
    int depth = 0;
    for (int r = row; r >= 0; --r) {
        for (int c = (r == row ? col - 1 : COLUMNS - 1); c >= 0; --c) {
            unsigned char ch = s.cell(r, c);
            bool match = false;
            if (typed == '"') {
                match = ch == '"';
            } else if (ch == ')') {
                ++depth;
            } else if (ch == '(') {
                if (depth > 0)
                    --depth;
                else
                    match = true;
            }
            if (match) {
                // The key that ends the wait stays queued, so the main loop gets it next.
                core_.wait_key_with_caret(1000, r, c);
                return;
            }
        }
    }
}

void LineEditor::complete(SymbolSource& source) {
    Completion done = console::complete(line_, cursor_, LINE_MAX, source);
    // Nothing was searched, so line and cursor stay as they are.
    if (!done.searched) return;
    int old = static_cast<int>(line_.size());
    line_ = done.line;
    cursor_ = done.cursor;
    // With no match or just one there is nothing to list, and the line is redrawn where it stands.
    if (done.matches.size() < 2) {
        make_room(static_cast<int>(line_.size()));
        draw_from(0, old);
        place_cursor();
        return;
    }
    // The listing starts on a new row after the line as it was.
    Screen& s = core_.screen();
    int row, col;
    // line_ already holds the completed text, but the screen still shows the old line, so the old
    // length gives the end to continue from.
    locate(old, &row, &col);
    s.set_cursor(row, col);
    // The listing goes straight to the screen and bypasses put_char, so neither the column nor the
    // output count changes.
    s.put('\n', true);
    bool first = true;
    for (const std::string& text : listing_rows(done.matches)) {
        if (!first) s.put('\n', true);
        first = false;
        for (unsigned char ch : text) s.put(ch, true);
    }
    core_.platform().beep();
    redraw_on_new_row();
}

// Draws the prompt and the line on the row after the cursor's.
void LineEditor::redraw_on_new_row() {
    Screen& s = core_.screen();
    // A cursor at column 0 is taken to be on a fresh row already; the last listing row ends
    // without a newline and gets one here.
    if (s.cursor_col() != 0) s.put('\n', true);
    start_row_ = s.cursor_row();
    for (int c = 0; c < start_col_; ++c)
        s.set_cell(start_row_, c, static_cast<unsigned char>(prompt_[static_cast<size_t>(c)]));
    if (start_col_ > 0) s.draw_cells(start_row_, 0, start_col_);
    // If this scrolls, the prompt just drawn moves up along with start_row_.
    make_room(static_cast<int>(line_.size()));
    draw_from(0, 0);
    place_cursor();
}

// Enter may come with the cursor in mid-line, so the screen cursor first moves to the end; a
// newline from the middle could land on the line's own second row. The text with its newline goes
// to done_, from which take_char hands it out; an empty line still yields the newline.
EditResult LineEditor::finish() {
    core_.history().enter(line_);
    int row, col;
    locate(static_cast<int>(line_.size()), &row, &col);
    Screen& s = core_.screen();
    s.set_cursor(row, col);
    s.put('\n', true);
    done_ = line_;
    done_ += '\n';
    read_pos_ = 0;
    editing_ = false;
    core_.set_input_mode(false);
    // The newline was put on the screen directly, not through put_char, so the output column is
    // reset by hand.
    core_.set_column(0);
    return {EditAction::LINE, KEY_ENTER, false};
}

}  // namespace console
