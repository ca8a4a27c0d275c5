// The key queue, the periodic check while a program runs, and the history
// with its file.
#include "fake_platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using console::CheckAction;
using console_test::FakeConsole;

TEST(KeyQueue, FullQueueDropsNewKeys) {
    FakeConsole c;
    for (int i = 0; i < 40; ++i) c.core.post_key('a' + i % 26);
    EXPECT_EQ(c.core.keys().size(), 15);
    std::string got;
    while (!c.core.keys().empty()) got += static_cast<char>(c.core.keys().pop());
    EXPECT_EQ(got, "abcdefghijklmno");  // the oldest kept, in order
    c.core.post_key('z');
    EXPECT_EQ(c.core.get_key(), 'z');
}

TEST(PeriodicCheck, ActsOnTheWaitingKey) {
    const struct { int key; CheckAction action; bool resets; } cases[] = {
        {console::KEY_CTRL_B, CheckAction::BREAK, true},
        {console::KEY_CTRL_C, CheckAction::TOP_LEVEL, true},
        {console::KEY_CTRL_T, CheckAction::STATUS, false},
        {console::KEY_CTRL_G, CheckAction::NONE, false},  // acts only in the editor
        {console::KEY_CTRL_P, CheckAction::NONE, false},
        {'x', CheckAction::NONE, false},                  // typed while running: lost
    };
    for (const auto& k : cases) {
        FakeConsole c;
        // A line still being read and a pending paste, as during (read).
        c.platform.keys("(loop)<Enter>");
        c.core.edit_line(false, false, nullptr);
        c.core.set_input_mode(true);
        c.core.paste_text("queued\r");
        c.core.set_input_mode(false);
        c.core.take_char();
        int key = k.key;
        c.platform.then([key](console_test::ConsoleCore& core) { core.post_key(key); });
        EXPECT_EQ(c.core.periodic_check(), k.action) << k.key;
        EXPECT_EQ(c.core.line_pending(), !k.resets) << k.key;
        EXPECT_EQ(c.core.paste_active(), !k.resets) << k.key;
        EXPECT_TRUE(c.core.keys().empty()) << k.key;
    }
}

TEST(PeriodicCheck, NothingWaiting) {
    FakeConsole c;
    EXPECT_EQ(c.core.periodic_check(), CheckAction::NONE);
    EXPECT_EQ(c.platform.waits, 1);  // one pump, no wait
    c.core.input_ended();
    EXPECT_EQ(c.core.periodic_check(), CheckAction::END_OF_INPUT);
}

TEST(PeriodicCheck, CtrlSPausesUntilTheNextKey) {
    FakeConsole c;
    c.write("partial");
    c.platform.keys("<C-s>q<C-c>");
    EXPECT_EQ(c.core.periodic_check(), CheckAction::NONE);
    EXPECT_EQ(c.platform.shown_trimmed(0), "partial");  // the pause flushed the output
    EXPECT_TRUE(c.core.keys().empty());                  // q was consumed by the pause
    EXPECT_EQ(c.core.periodic_check(), CheckAction::TOP_LEVEL);
}

TEST(History, RecallRules) {
    console::History h;
    std::string line;
    EXPECT_FALSE(h.up(&line));
    EXPECT_FALSE(h.down(true, &line));
    for (int i = 1; i <= 21; ++i) h.enter("line" + std::to_string(i));
    ASSERT_EQ(h.size(), 20);
    EXPECT_EQ(h.entry(0), "line21");
    EXPECT_EQ(h.entry(19), "line2");  // after 21 lines the first is gone
    // Up walks back to the oldest (index 19), then beeps.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(h.up(&line));
    EXPECT_EQ(line, "line2");
    EXPECT_FALSE(h.up(&line));
    // Down with text in the line moves newer; with an empty line it shows
    // the entry at the index again.
    EXPECT_TRUE(h.down(false, &line));
    EXPECT_EQ(line, "line3");
    EXPECT_TRUE(h.down(true, &line));
    EXPECT_EQ(line, "line3");
    EXPECT_EQ(h.recall_index(), 18);
    // Entering the recalled line keeps the history and moves the index newer.
    EXPECT_FALSE(h.enter("line3"));
    EXPECT_EQ(h.recall_index(), 17);
    EXPECT_TRUE(h.up(&line));
    EXPECT_EQ(line, "line3");
    // A new line goes in front and ends the recall.
    EXPECT_TRUE(h.enter("fresh"));
    EXPECT_EQ(h.recall_index(), -1);
    EXPECT_FALSE(h.down(false, &line));
}

TEST(History, FileKeepsTheNewestEntries) {
    std::string path = ::testing::TempDir() + "tarvek_history_test";
    console::History h;
    for (int i = 1; i <= 25; ++i) h.enter("(form " + std::to_string(i) + ")");
    h.enter("\xe9l\xe8ve");
    ASSERT_TRUE(h.save(path.c_str()));
    console::History back;
    ASSERT_TRUE(back.load(path.c_str()));
    ASSERT_EQ(back.size(), 20);
    EXPECT_EQ(back.entry(0), "\xe9l\xe8ve");
    EXPECT_EQ(back.entry(19), "(form 7)");

    // Lines the editor could not have produced are skipped.
    {
        std::ofstream f(path, std::ios::binary);
        f << "good\n" << std::string(77, 'x') << "\n\nbad\x01line\nlast";
    }
    ASSERT_TRUE(back.load(path.c_str()));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.entry(0), "last");
    EXPECT_EQ(back.entry(1), "good");
    std::remove(path.c_str());
    EXPECT_FALSE(back.load(path.c_str()));
}
