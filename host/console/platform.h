// The two interfaces through which the console core reaches the outside: the
// platform (a display and an input device) and the symbol source used by
// Tab completion. The core never calls the interpreter; front-ends and the
// glue in host/ implement these. Also the key codes of the key queue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace console {

// Key codes in the key queue: 1-255 are typed characters (control characters
// as their codes), the rest editing keys and commands.
enum KeyCode : int {
    KEY_CTRL_B = 2,
    KEY_CTRL_C = 3,
    KEY_CTRL_G = 7,
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_NEWLINE = 10,
    KEY_ENTER = 13,
    KEY_CTRL_P = 16,
    KEY_CTRL_S = 19,
    KEY_CTRL_T = 20,
    KEY_CTRL_Z = 26,
    KEY_ESC = 27,
    KEY_HOME = 327,
    KEY_UP = 328,
    KEY_LEFT = 331,
    KEY_RIGHT = 333,
    KEY_END = 335,
    KEY_DOWN = 336,
    KEY_DELETE = 339,
    KEY_DROPPED_FILES = 512,
    KEY_MENU_LOAD = 613,
    KEY_MENU_RESTORE = 614,
    KEY_MENU_SAVE = 615,
    KEY_MENU_SAVE_AS = 616,
    KEY_MENU_DRIBBLE = 617,
};

// The grid is always this wide.
inline constexpr int COLUMNS = 80;

// A display and input device. Rows and columns are window coordinates of
// the grid (row 0 at the top). None of these may raise a Lisp error.
class Platform {
public:
    // Draws n cells of a row starting at a column; `inverse` for the
    // selection highlight. Cells hold character codes 0-255.
    virtual void draw(int row, int col, const unsigned char* cells, int n, bool inverse) = 0;
    // Moves the whole grid up one row; the new bottom row is blank.
    virtual void scroll_up() = 0;
    // Shows the caret (one cell) at a cell, or removes it.
    virtual void show_caret(int row, int col) = 0;
    virtual void hide_caret() = 0;
    // The pointer shape: busy while a program runs, an arrow while waiting.
    virtual void set_busy_pointer(bool busy) = 0;
    virtual void beep() = 0;
    // Makes what was drawn visible (the end of a batch of drawing).
    virtual void present() = 0;
    // The clipboard's plain text.
    virtual void set_clipboard(const std::string& text) = 0;
    virtual bool get_clipboard(std::string& text) = 0;
    // Waits up to timeout_ms milliseconds (0: only what is pending, -1: no
    // limit) for events and hands every one that arrived to the console
    // (keys, mouse, paste, repaint, end of input). Whether any arrived.
    virtual bool wait_event(int timeout_ms) = 0;
    // A clock in milliseconds (the one-second display of a matching opener).
    virtual long now_ms() = 0;

protected:
    ~Platform() = default;
};

// How the reader converts the case of unescaped letters (*READTABLE-CASE*).
enum class ReadCase { UPCASE, DOWNCASE, PRESERVE, INVERT };

// The symbols that Tab completion searches: packages and their tables, as
// the glue finds them in the interpreter. None of these may raise or collect.
class SymbolSource {
public:
    using Package = uint32_t;  // an opaque reference; 0 means none
    static constexpr int BUCKETS = 199;

    virtual ReadCase readtable_case() = 0;
    virtual Package current_package() = 0;
    virtual Package keyword_package() = 0;
    // The live package with this name or nickname (exact text), or 0.
    virtual Package find_package(const std::string& name) = 0;
    // The packages a package uses, in use-list order.
    virtual void use_list(Package package, std::vector<Package>& out) = 0;
    // Appends the names of one bucket of the external or internal table, in
    // bucket order (front first).
    virtual void bucket_names(Package package, bool external, int bucket,
                              std::vector<std::string>& out) = 0;

protected:
    ~SymbolSource() = default;
};

}  // namespace console
