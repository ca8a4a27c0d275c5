// The screen buffer of the console: Lines x 80 cells kept as a circular array
// of rows (no scroll-back), the cursor, the 256-character output buffer with
// its drawing rules, and the mouse selection with its copy text.
#pragma once

#include "host/console/platform.h"

#include <string>
#include <vector>

namespace console {

class Screen {
public:
    static constexpr int OUTPUT_BUFFER = 256;

    // A screen of `lines` blank rows (at least 3) drawn through `platform`.
    Screen(Platform& platform, int lines);

    int lines() const { return lines_; }
    int cursor_row() const { return row_; }
    int cursor_col() const { return col_; }
    // Moves the cursor (the output position); flushes pending output first.
    void set_cursor(int row, int col);

    // The character in a cell (window coordinates).
    unsigned char cell(int row, int col) const { return cells_[index(row, col)]; }
    // Stores a character without drawing it.
    void set_cell(int row, int col, unsigned char c) { cells_[index(row, col)] = c; }
    // The text of a row, all 80 cells (tests and copy).
    std::string row_text(int row) const;

    // Adds a character to the output buffer; the buffer is drawn at a
    // newline, when it is full, and at once when `immediate`.
    void put(unsigned char c, bool immediate);
    // Draws the output buffer (backspace, newline, wrapping at column 80).
    void flush();
    // Starts a new line: column 0, the next row or a scroll on the last row.
    // Cancels any selection.
    void new_line();
    // Scrolls the grid up one row (the top row is lost, a blank row appears
    // at the bottom); the cursor keeps its window position.
    void scroll_up();

    // Draws the cells [col0, col1) of a row from the buffer, the selection
    // inverted.
    void draw_cells(int row, int col0, int col1);
    // Draws every row (a repaint); the caller presents.
    void repaint();

    // Mouse selection: press, move and release of the left button, in cells.
    void press(int row, int col);
    void move(int row, int col);
    void release();
    // 0 none, 1 button pressed, 2 dragging, 3 complete.
    int selection_state() const { return sel_state_; }
    bool is_selected(int row, int col) const;
    // The selected rectangle's text, rows from the top separated by CR LF
    // (none after the last); empty when no selection is complete.
    std::string selection_text() const;
    // Removes the selection and its highlight.
    void cancel_selection();

private:
    int index(int row, int col) const { return ((top_ + row) % lines_) * COLUMNS + col; }
    void selection_rect(int& r0, int& c0, int& r1, int& c1) const;
    void draw_selection_rows();

    Platform& platform_;
    int lines_;
    std::vector<unsigned char> cells_;
    int top_ = 0;  // buffer row shown at the top of the window
    int row_ = 0, col_ = 0;
    unsigned char out_[OUTPUT_BUFFER];
    int out_len_ = 0;
    int sel_state_ = 0;
    int anchor_row_ = 0, anchor_col_ = 0, moving_row_ = 0, moving_col_ = 0;
};

}  // namespace console
