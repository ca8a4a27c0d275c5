// The screen buffer, output drawing and scrolling, and the mouse selection.
#include "host/console/screen.h"

#include <algorithm>

namespace console {

// Fewer than three lines are raised to three, and all cells start as blanks.
Screen::Screen(Platform& platform, int lines)
    : platform_(platform), lines_(std::max(lines, 3)), cells_(static_cast<size_t>(lines_) * COLUMNS, ' ') {}

void Screen::set_cursor(int row, int col) {
    // Characters still buffered belong at the old position, so they are written before the cursor
    // moves.
    flush();
    row_ = std::clamp(row, 0, lines_ - 1);
    col_ = std::clamp(col, 0, COLUMNS - 1);
}

std::string Screen::row_text(int row) const {
    const unsigned char* p = &cells_[index(row, 0)];
    return std::string(reinterpret_cast<const char*>(p), COLUMNS);
}

void Screen::put(unsigned char c, bool immediate) {
    out_[out_len_++] = c;
    // Flushing at the limit empties the buffer before the next character needs a slot.
    if (immediate || c == '\n' || out_len_ == OUTPUT_BUFFER) flush();
}

// Takes the buffered characters in order; the changed span of the current
// row is drawn before every new line and once at the end.
void Screen::flush() {
    if (out_len_ == 0) return;
    // lo and hi bound the changed columns of the current row; lo >= hi means that nothing is
    // waiting to be drawn.
    int lo = COLUMNS, hi = 0;
    for (int i = 0; i < out_len_; ++i) {
        unsigned char c = out_[i];
        if (c == 8) {
            // A backspace only moves the cursor; it erases nothing and stops at column 0.
            if (col_ > 0) --col_;
        } else if (c == '\n') {
            if (lo < hi) draw_cells(row_, lo, hi);
            lo = COLUMNS, hi = 0;
            new_line();
        } else {
            set_cell(row_, col_, c);
            lo = std::min(lo, col_);
            hi = std::max(hi, col_ + 1);
            // The wrap happens as soon as column 79 is filled, so col_ stays below 80. A newline
            // right after 80 characters from column 0 therefore moves down a second row.
            if (++col_ == COLUMNS) {
                draw_cells(row_, lo, hi);
                lo = COLUMNS, hi = 0;
                new_line();
            }
        }
    }
    out_len_ = 0;
    if (lo < hi) draw_cells(row_, lo, hi);
    platform_.present();
}

void Screen::new_line() {
    cancel_selection();
    col_ = 0;
    if (row_ == lines_ - 1)
        scroll_up();
    else
        ++row_;
}

void Screen::scroll_up() {
    // The selection is held in window rows, which would cover other text after the shift.
    cancel_selection();
    // The rows form a ring, so scrolling moves only the index of the top row and copies no cells.
    // With 25 lines, top_ goes from 24 to 0. The former top row becomes the bottom one and still
    // holds its old text, so it is blanked.
    top_ = (top_ + 1) % lines_;
    std::fill_n(&cells_[index(lines_ - 1, 0)], COLUMNS, ' ');
    platform_.scroll_up();
}

void Screen::draw_cells(int row, int col0, int col1) {
    col0 = std::max(col0, 0);
    col1 = std::min(col1, COLUMNS);
    const unsigned char* text = &cells_[index(row, 0)];
    // One run per stretch of equal highlight.
    for (int c = col0; c < col1;) {
        // The highlight is worked out at drawing time, so text written inside a selection is drawn
        // inverse too.
        bool inverse = is_selected(row, c);
        int end = c + 1;
        while (end < col1 && is_selected(row, end) == inverse) ++end;
        platform_.draw(row, c, text + c, end - c, inverse);
        c = end;
    }
}

void Screen::repaint() {
    for (int r = 0; r < lines_; ++r) draw_cells(r, 0, COLUMNS);
}

// ---- selection ------------------------------------------------------------

void Screen::selection_rect(int& r0, int& c0, int& r1, int& c1) const {
    // The selection is a rectangle, whichever way the mouse went: a press at row 5, column 10 and
    // a move to row 3, column 4 give rows 3 to 5 and columns 4 to 10, both ends included.
    r0 = std::min(anchor_row_, moving_row_);
    r1 = std::max(anchor_row_, moving_row_);
    c0 = std::min(anchor_col_, moving_col_);
    c1 = std::max(anchor_col_, moving_col_);
}

bool Screen::is_selected(int row, int col) const {
    // The states are 0 for none, 1 for pressed but not moved, 2 for dragging and 3 for complete;
    // the highlight shows from 2 on.
    if (sel_state_ < 2) return false;
    int r0, c0, r1, c1;
    selection_rect(r0, c0, r1, c1);
    return row >= r0 && row <= r1 && col >= c0 && col <= c1;
}

void Screen::draw_selection_rows() {
    int r0, c0, r1, c1;
    selection_rect(r0, c0, r1, c1);
    for (int r = r0; r <= r1; ++r) draw_cells(r, 0, COLUMNS);
}

void Screen::cancel_selection() {
    if (sel_state_ == 0) return;
    bool shown = sel_state_ >= 2;
    // The state is cleared before the redraw so that is_selected answers false and the rows come
    // out plain; the corners are kept and still say which rows those are.
    sel_state_ = 0;
    if (shown) draw_selection_rows();
}

void Screen::press(int row, int col) {
    cancel_selection();
    row = std::clamp(row, 0, lines_ - 1);
    col = std::clamp(col, 0, COLUMNS - 1);
    anchor_row_ = moving_row_ = row;
    anchor_col_ = moving_col_ = col;
    sel_state_ = 1;
}

void Screen::move(int row, int col) {
    if (sel_state_ != 1 && sel_state_ != 2) return;
    row = std::clamp(row, 0, lines_ - 1);
    col = std::clamp(col, 0, COLUMNS - 1);
    // Movement within the same cell changes nothing, so a plain click stays in state 1 and release
    // drops it.
    if (row == moving_row_ && col == moving_col_) return;
    // Redraw the rows of the old and the new rectangle.
    int old_r0 = std::min(anchor_row_, moving_row_), old_r1 = std::max(anchor_row_, moving_row_);
    moving_row_ = row;
    moving_col_ = col;
    sel_state_ = 2;
    // Rows of both rectangles are redrawn so that those left behind lose their highlight. With the
    // anchor at row 5, a move from row 8 to row 3 redraws rows 3 to 8.
    int r0 = std::min(old_r0, std::min(anchor_row_, moving_row_));
    int r1 = std::max(old_r1, std::max(anchor_row_, moving_row_));
    for (int r = r0; r <= r1; ++r) draw_cells(r, 0, COLUMNS);
}

void Screen::release() {
    if (sel_state_ == 2)
        sel_state_ = 3;
    else if (sel_state_ == 1)
        sel_state_ = 0;
}

std::string Screen::selection_text() const {
    // A drag still in progress gives an empty string.
    if (sel_state_ != 3) return {};
    int r0, c0, r1, c1;
    selection_rect(r0, c0, r1, c1);
    std::string text;
    for (int r = r0; r <= r1; ++r) {
        if (r > r0) text += "\r\n";
        const unsigned char* p = &cells_[index(r, c0)];
        // Both edge columns count, so columns 4 to 10 give 7 characters a row, trailing blanks
        // included.
        text.append(reinterpret_cast<const char*>(p), static_cast<size_t>(c1 - c0 + 1));
    }
    return text;
}

}  // namespace console
