// The line editor: editing keys, the line limit, history recall, paste,
// the matching opener, and the actions it hands to the glue.
#include "fake_platform.h"

#include <gtest/gtest.h>

using console::EditAction;
using console_test::FakeConsole;

TEST(LineEditor, EditingKeys) {
    const struct { const char* keys; const char* line; int beeps; } cases[] = {
        {"abc<Enter>", "abc", 0},
        {"abc<Left><Left>x<Enter>", "axbc", 0},
        {"abc<Home><Del><Enter>", "bc", 0},
        {"abc<Home><Right>Z<End>!<Enter>", "aZbc!", 0},
        {"abc<BS><BS>d<Enter>", "ad", 0},
        {"<BS>a<Home><BS><Enter>", "a", 2},        // nothing before the cursor
        {"ab<Del><Right><Enter>", "ab", 2},         // nothing after the cursor
        {"a<Left><Left><Enter>", "a", 1},
        {"abc<Esc>xy<Enter>", "xy", 0},             // Esc starts the line again
        {"a<LF><C-b>b<Enter>", "ab", 0},            // ignored keys
        {"a<C-a>b<C-z><Enter>", "ab", 1},           // Ctrl+A beeps; Ctrl+Z outside a break loop is ignored
        {"\xe9t\xe9<Enter>", "\xe9t\xe9", 0},       // codes 128-255 are printable
    };
    for (const auto& k : cases) {
        FakeConsole c;
        EXPECT_EQ(c.enter(k.keys), k.line) << k.keys;
        EXPECT_EQ(c.platform.beeps, k.beeps) << k.keys;
    }
}

TEST(LineEditor, EchoesAfterThePromptAndHandsOutTheLine) {
    FakeConsole c;
    c.write("> ");
    c.platform.keys("(car x)<Left>y<Enter>");
    EXPECT_EQ(c.core.edit_line(false, false, nullptr).action, EditAction::LINE);
    EXPECT_EQ(c.platform.shown_trimmed(0), "> (car xy)");
    EXPECT_EQ(c.core.screen().cursor_row(), 1);
    EXPECT_EQ(c.core.column(), 0);
    std::string got;
    while (c.core.line_pending()) got += static_cast<char>(c.core.take_char());
    EXPECT_EQ(got, "(car xy)\n");
    EXPECT_FALSE(c.core.input_mode());
    EXPECT_TRUE(c.platform.busy);
}

TEST(LineEditor, SeventySeventhCharacterBeeps) {
    FakeConsole c;
    c.write("> ");
    std::string typed(77, 'a');
    EXPECT_EQ(c.enter(typed + "<Enter>"), std::string(76, 'a'));
    EXPECT_EQ(c.platform.beeps, 1);
}

TEST(LineEditor, LinePastColumn80GoesOnInTheNextRow) {
    FakeConsole c(3);
    c.write("\n\n" + std::string(30, '>'));  // the cursor on the last row, column 30
    std::string typed(60, 'b');
    EXPECT_EQ(c.enter(typed + "<Home>c<Enter>"), "c" + typed);
    // The screen scrolled so that both rows of the line are visible.
    EXPECT_EQ(c.platform.shown(0), std::string(30, '>') + "c" + std::string(49, 'b'));
    EXPECT_EQ(c.platform.shown_trimmed(1), std::string(11, 'b'));
    EXPECT_EQ(c.core.screen().cursor_row(), 2);
}

TEST(LineEditor, HistoryStoresOnceAndRecalls) {
    FakeConsole c;
    c.enter("one<Enter>");
    c.enter("two<Enter>");
    c.enter("two<Enter>");  // the same line twice is stored once
    c.enter("<Enter>");     // an empty line is not stored
    ASSERT_EQ(c.core.history().size(), 2);
    EXPECT_EQ(c.enter("<Up><Enter>"), "two");
    EXPECT_EQ(c.enter("<Up><Up><Enter>"), "one");
    // After entering a recalled line, Up brings it back; Down the newer one.
    EXPECT_EQ(c.enter("<Up><Enter>"), "one");
    EXPECT_EQ(c.enter("<Down><Enter>"), "two");
    EXPECT_EQ(c.core.history().size(), 2);
    // No older entry: Up beeps.
    c.platform.beeps = 0;
    EXPECT_EQ(c.enter("<Up><Up><Up><Enter>"), "one");
    EXPECT_EQ(c.platform.beeps, 1);
}

TEST(LineEditor, RecalledLineReplacesTheShownLine) {
    FakeConsole c;
    c.write("> ");
    c.enter("short<Enter>");
    c.write("> ");
    c.platform.keys("a much longer line<Up>");
    c.core.edit_line(false, false, nullptr);
    EXPECT_EQ(c.platform.shown_trimmed(1), "> short");
    EXPECT_EQ(c.core.editor().cursor(), 5);
}

TEST(LineEditor, PasteEntersLineByLine) {
    FakeConsole c;
    c.platform.then([](console_test::ConsoleCore& k) { k.paste_text("a\r\nb\r\n"); });
    EXPECT_EQ(c.enter(""), "a");
    EXPECT_EQ(c.enter(""), "b");
    EXPECT_FALSE(c.core.paste_active());
}

TEST(LineEditor, PasteFiltersCommandCharacters) {
    FakeConsole c;
    c.platform.then([](console_test::ConsoleCore& k) { k.paste_text(std::string("x\ty\x03z\x1b)\n")); });
    c.platform.keys("<Enter>");
    EXPECT_EQ(c.enter(""), "x yz)");
    // A paste is taken only while a line is edited.
    EXPECT_FALSE(c.core.paste_text("late"));
    // The clipboard is pasted the same way.
    c.platform.set_clipboard("from clip\r");
    c.platform.then([](console_test::ConsoleCore& k) { k.paste_clipboard(); });
    EXPECT_EQ(c.enter(""), "from clip");
}

// Whether the caret was on a cell during a timed wait (the opener display).
static bool saw_caret(const console_test::FakePlatform& p, int row, int col) {
    for (auto [r, c] : p.timed_carets)
        if (r == row && c == col) return true;
    return false;
}

TEST(LineEditor, MatchingOpenerShownForASecond) {
    FakeConsole c;
    c.write("> ");
    c.platform.keys("(a (b c)");
    c.core.edit_line(false, false, nullptr);
    EXPECT_TRUE(saw_caret(c.platform, 0, 5));  // the inner opener
    EXPECT_FALSE(saw_caret(c.platform, 0, 2));
    EXPECT_EQ(c.platform.clock, 1000);         // shown until a second had passed

    FakeConsole e;
    e.write("> ");
    e.platform.keys("(a (b c))");
    e.core.edit_line(false, false, nullptr);
    EXPECT_TRUE(saw_caret(e.platform, 0, 5));  // the first ")" ends its display when the second comes
    EXPECT_TRUE(saw_caret(e.platform, 0, 2));  // the second matches the first opener
    EXPECT_EQ(e.platform.clock, 1000);

    FakeConsole d;
    d.write("> \"abc\n");
    d.write("> ");
    d.platform.keys("x\"");  // a double quote matches the one on the row above
    d.core.edit_line(false, false, nullptr);
    EXPECT_TRUE(saw_caret(d.platform, 0, 2));

    FakeConsole n;  // no opener on the screen: nothing is shown
    n.write("> ");
    n.platform.keys("a)");
    n.core.edit_line(false, false, nullptr);
    EXPECT_EQ(n.platform.clock, 0);
}

TEST(LineEditor, MatchingOpenerEndsWhenAKeyArrives) {
    FakeConsole c;
    c.write("> ");
    c.platform.keys("()x<Enter>");
    EXPECT_EQ(c.enter(""), "()x");
    EXPECT_EQ(c.platform.clock, 0);  // the next key was already waiting
}

TEST(LineEditor, TransferKeysDiscardTheLine) {
    const struct { const char* keys; bool in_break; EditAction action; } cases[] = {
        {"abc<C-c>", false, EditAction::TOP_LEVEL},
        {"abc<C-g>", false, EditAction::CLEAN_UP},
        {"abc<C-p>", false, EditAction::CONTINUE},
        {"abc<C-z>", true, EditAction::END_OF_FILE},
        {"abc<Load>", false, EditAction::MENU},
        {"abc<Drop>", false, EditAction::DROPPED_FILES},
    };
    for (const auto& k : cases) {
        FakeConsole c;
        c.write("> ");
        c.platform.keys(k.keys);
        console::EditResult r = c.core.edit_line(k.in_break, false, nullptr);
        EXPECT_EQ(r.action, k.action) << k.keys;
        EXPECT_TRUE(r.newline) << k.keys;
        EXPECT_FALSE(c.core.line_pending()) << k.keys;
        EXPECT_FALSE(c.core.input_mode()) << k.keys;
    }
}

TEST(LineEditor, StatusLineThenEditOnAFreshRow) {
    FakeConsole c;
    c.write("> ");
    c.platform.keys("(abc<C-t>");
    console::EditResult r = c.core.edit_line(false, false, nullptr);
    ASSERT_EQ(r.action, EditAction::STATUS);
    c.write("\n[ status ]");  // what the glue prints
    c.platform.keys(")<Enter>");
    r = c.core.edit_line(false, true, nullptr);
    ASSERT_EQ(r.action, EditAction::LINE);
    EXPECT_EQ(c.platform.shown_trimmed(0), "> (abc");
    EXPECT_EQ(c.platform.shown_trimmed(1), "[ status ]");
    EXPECT_EQ(c.platform.shown_trimmed(2), "> (abc)");
    EXPECT_EQ(c.core.editor().finished_line(), "(abc)\n");

    // A save command with no output resumes in place.
    FakeConsole d;
    d.write("> ");
    d.platform.keys("xy<Save>");
    EXPECT_EQ(d.core.edit_line(false, false, nullptr).action, EditAction::SAVE);
    d.platform.keys("z<Enter>");
    d.core.edit_line(false, true, nullptr);
    EXPECT_EQ(d.platform.shown_trimmed(0), "> xyz");
}

TEST(LineEditor, EndOfInputEndsEditing) {
    FakeConsole c;
    c.platform.keys("partial");
    EXPECT_EQ(c.core.edit_line(false, false, nullptr).action, EditAction::END_OF_INPUT);
    EXPECT_FALSE(c.core.line_pending());
    EXPECT_EQ(c.core.get_key(), -1);
}
