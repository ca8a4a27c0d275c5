// The console core's output: buffering, wrapping, scrolling, tabs and the
// column, and mouse selection with its copy text.
#include "fake_platform.h"

#include <gtest/gtest.h>

using console_test::FakeConsole;

TEST(ConsoleOutput, LongLineWrapsAtColumn80) {
    FakeConsole c;
    c.write(std::string(85, 'x') + "\n");
    EXPECT_EQ(c.platform.shown(0), std::string(80, 'x'));
    EXPECT_EQ(c.platform.shown_trimmed(1), "xxxxx");
    EXPECT_EQ(c.core.screen().cursor_row(), 2);
    EXPECT_EQ(c.core.column(), 0);
}

TEST(ConsoleOutput, BufferedUntilNewlineOrFlush) {
    FakeConsole c;
    c.write("abc");
    EXPECT_EQ(c.platform.shown_trimmed(0), "");
    c.core.flush();
    EXPECT_EQ(c.platform.shown_trimmed(0), "abc");
    // A full buffer is drawn without a newline.
    FakeConsole d;
    d.write(std::string(256, 'y'));
    EXPECT_EQ(d.platform.shown(0), std::string(80, 'y'));
    EXPECT_EQ(d.platform.shown_trimmed(3), std::string(16, 'y'));
}

TEST(ConsoleOutput, TwentySixthLineScrollsTheFirstAway) {
    FakeConsole c(25);
    std::string text;
    for (int i = 1; i <= 26; ++i) text += "line " + std::to_string(i) + (i < 26 ? "\n" : "");
    c.write(text);
    c.core.flush();
    EXPECT_EQ(c.platform.scrolls, 1);
    EXPECT_EQ(c.platform.shown_trimmed(0), "line 2");
    EXPECT_EQ(c.platform.shown_trimmed(24), "line 26");
    // The screen buffer agrees with what is shown, and the lost row cannot
    // be copied: the top row now holds line 2.
    for (int r = 0; r < 25; ++r) EXPECT_EQ(c.core.screen().row_text(r), c.platform.shown(r)) << r;
    c.core.mouse_press(0, 0);
    c.core.mouse_move(0, 5);
    c.core.mouse_release();
    c.core.copy_selection();
    EXPECT_EQ(c.platform.clipboard, "line 2");
}

TEST(ConsoleOutput, TabsAndColumn) {
    const struct { const char* text; int blank_end; int column; } cases[] = {
        {"abc\tX", 8, 9},     // column 3: five blanks
        {"\tX", 8, 9},        // column 0: a full tab stop
        {"1234567\tX", 8, 9}, // column 7: one blank
        {"12345678\tX", 16, 17},
    };
    for (const auto& k : cases) {
        FakeConsole c;
        c.write(k.text);
        c.core.flush();
        EXPECT_EQ(c.core.screen().cell(0, k.blank_end), 'X') << k.text;
        EXPECT_EQ(c.core.screen().cell(0, k.blank_end - 1), ' ') << k.text;
        EXPECT_EQ(c.core.column(), k.column) << k.text;
    }
}

TEST(ConsoleOutput, BackspaceAndControlCharacters) {
    FakeConsole c;
    c.write("abc\b\bX\n");
    EXPECT_EQ(c.platform.shown_trimmed(0), "aXc");
    // Backspace at column 0 stays there; a carriage return is a stored cell.
    c.write("\bq\rz\n");
    EXPECT_EQ(c.platform.shown_trimmed(1), "q\rz");
}

TEST(ConsoleOutput, ExactlyEightyCharactersThenNewlineLeavesABlankRow) {
    FakeConsole c;
    c.write(std::string(80, 'a') + "\nb\n");
    EXPECT_EQ(c.platform.shown_trimmed(1), "");
    EXPECT_EQ(c.platform.shown_trimmed(2), "b");
}

TEST(ConsoleOutput, InputModeDrawsAtOnce) {
    FakeConsole c;
    c.core.set_input_mode(true);
    c.write("ab");
    EXPECT_EQ(c.platform.shown_trimmed(0), "ab");
}

TEST(ConsoleSelection, RectangleCopiedRowByRow) {
    FakeConsole c;
    c.write("0123456789\nabcdefghij\nABCDEFGHIJ\n");
    c.core.mouse_press(2, 5);  // anchor bottom right, dragged to top left
    c.core.mouse_move(1, 5);
    c.core.mouse_move(0, 2);
    EXPECT_EQ(c.core.screen().selection_state(), 2);
    EXPECT_EQ(c.platform.highlight(0).substr(0, 8), "..####..");
    EXPECT_EQ(c.platform.highlight(1).substr(0, 8), "..####..");
    c.core.mouse_release();
    EXPECT_EQ(c.core.screen().selection_state(), 3);
    c.core.copy_selection();
    EXPECT_EQ(c.platform.clipboard, "2345\r\ncdef\r\nCDEF");
    // Copy clears the selection and its highlight.
    EXPECT_EQ(c.core.screen().selection_state(), 0);
    EXPECT_EQ(c.platform.highlight(0), std::string(80, '.'));
}

TEST(ConsoleSelection, ClickClearsNewLineCancels) {
    FakeConsole c;
    c.write("hello\n");
    c.core.mouse_press(0, 1);
    c.core.mouse_release();
    EXPECT_EQ(c.core.screen().selection_state(), 0);
    c.core.copy_selection();
    EXPECT_FALSE(c.platform.has_clipboard);

    c.core.mouse_press(0, 0);
    c.core.mouse_move(0, 3);
    c.core.mouse_release();
    c.write("more\n");  // a new line cancels the selection and its highlight
    EXPECT_EQ(c.core.screen().selection_state(), 0);
    EXPECT_EQ(c.platform.highlight(0), std::string(80, '.'));
}

TEST(ConsoleSelection, OutputOverHighlightStaysInverted) {
    FakeConsole c;
    c.write("abcdef");
    c.core.flush();
    c.core.mouse_press(0, 0);
    c.core.mouse_move(0, 9);
    c.write("ghi");
    c.core.flush();
    EXPECT_EQ(c.platform.shown_trimmed(0), "abcdefghi");
    EXPECT_EQ(c.platform.highlight(0).substr(0, 11), "##########.");
}
