// End-to-end tests of the terminal console: the interpreter runs on a
// pseudo-terminal, keys are typed into it and the screen is read back.
#include "pty_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using pty_test::Screen;
using pty_test::Session;

namespace {

const char* const UP = "\x1b[A";
const char* const LEFT = "\x1b[D";
const char* const HOME = "\x1b[H";
const char* const DEL = "\x1b[3~";

Session::Options options(std::vector<std::string> env = {}) {
    Session::Options o;
    o.env = std::move(env);
    return o;
}

// Starts the interpreter and waits for its first prompt.
void start(Session& s) {
    ASSERT_TRUE(s.wait_for([](const Screen& sc) { return sc.row(2) == ">"; })) << s.screen().text();
    s.settle();
}

// Types a line and waits until a row shows `expected`.
void enter(Session& s, const std::string& keys, const std::string& expected) {
    s.type(keys);
    ASSERT_TRUE(s.wait_for_text(expected)) << "after " << keys << ":\n" << s.screen().text();
    s.settle();
}

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

TEST(TermConsole, TypeEditRecallAndExitSane) {
    Session s(TARVEK_BINARY, options());
    start(s);
    EXPECT_EQ(s.screen().row(0), "TARVEK version 3.04 CL");
    EXPECT_TRUE(s.screen().mode(2004));  // bracketed paste
    EXPECT_TRUE(s.screen().mode(1002));  // mouse reporting
    // (+ 1 9) edited into (+ 1 2): Left, Backspace, Home, Delete and retyping.
    enter(s, std::string("(+ 1 9)") + LEFT + "\b2" + HOME + DEL + "(\r", "> (+ 1 2)");
    ASSERT_TRUE(s.wait_for([](const Screen& sc) { return sc.row(3) == "3" && sc.row(4) == ">"; }))
        << s.screen().text();
    // Up recalls the line; Enter evaluates it again.
    s.type(UP);
    ASSERT_TRUE(s.wait_for([](const Screen& sc) { return sc.row(4) == "> (+ 1 2)"; })) << s.screen().text();
    s.type("\r");
    ASSERT_TRUE(s.wait_for([](const Screen& sc) { return sc.row(5) == "3"; })) << s.screen().text();
    s.settle();
    // The caret sits after the prompt.
    EXPECT_EQ(s.screen().cursor_row(), 6);
    EXPECT_EQ(s.screen().cursor_col(), 2);

    s.type("(exit)\r");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.terminal_restored());
    // The modes are off again, the last screen stays and the shell's prompt
    // would start below the grid of 25 rows.
    const Screen& sc = s.screen();
    EXPECT_FALSE(sc.mode(2004));
    EXPECT_FALSE(sc.mode(1002));
    EXPECT_FALSE(sc.mode(1006));
    EXPECT_TRUE(sc.cursor_visible());
    EXPECT_TRUE(sc.full_scroll_region());
    EXPECT_EQ(sc.row(6), "> (exit)");
    EXPECT_EQ(sc.cursor_row(), 25);
    EXPECT_EQ(sc.cursor_col(), 0);
    EXPECT_TRUE(sc.unknown().empty()) << sc.unknown().front();
}

TEST(TermConsole, BreakKeysInterruptARunningLoop) {
    Session s(TARVEK_BINARY, options());
    start(s);
    enter(s, "(loop)\r", "> (loop)");
    s.type("\x03");  // Ctrl+C
    ASSERT_TRUE(s.wait_for_text("[ back to top level ]")) << s.screen().text();
    s.settle();
    enter(s, "(loop)\r", "[ back to top level ]\n> (loop)");
    s.type("\x02");  // Ctrl+B
    ASSERT_TRUE(s.wait_for_text("**BREAK**")) << s.screen().text();
    ASSERT_TRUE(s.wait_for([](const Screen& sc) { return sc.find_row("1>") >= 0; })) << s.screen().text();
    s.settle();
    // Ctrl+Z ends input in the break loop: back to the top level's prompt.
    s.type("\x1a");
    ASSERT_TRUE(s.wait_for([](const Screen& sc) {
        int r = sc.find_row("1>");
        return r >= 0 && sc.row(r + 1) == ">";
    })) << s.screen().text();
    s.settle();
    enter(s, "(* 6 7)\r", "42");
    s.type("(exit)\r");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.terminal_restored());
}

TEST(TermConsole, CompletionAndStatusLine) {
    Session s(TARVEK_BINARY, options());
    start(s);
    s.type("(defu\t");
    ASSERT_TRUE(s.wait_for_text("> (defun")) << s.screen().text();
    s.type(" sq (x) (* x x))\r");
    ASSERT_TRUE(s.wait_for_text("SQ")) << s.screen().text();
    s.settle();
    // Ctrl+T prints the figures and the line is drawn again below them.
    s.type("(sq 12");
    s.type("\x14");
    ASSERT_TRUE(s.wait_for_text("[ Free:")) << s.screen().text();
    ASSERT_TRUE(s.wait_for_text("]\n> (sq 12")) << s.screen().text();
    enter(s, ")\r", "144");
    s.type("(exit)\r");
    EXPECT_EQ(s.wait_exit(), 0);
}

TEST(TermConsole, PasteAndMouseSelection) {
    Session s(TARVEK_BINARY, options());
    start(s);
    // A bracketed paste of two lines enters them one after the other.
    s.type("\x1b[200~(+ 1 1)\r\n(+ 2 2)\r\n\x1b[201~");
    ASSERT_TRUE(s.wait_for([](const Screen& sc) { return sc.row(3) == "2" && sc.row(5) == "4"; }))
        << s.screen().text();
    s.settle();
    // Drag over "(+ 2 2)" on row 5 (terminal row 5, columns 3-9), copy with
    // Ctrl+Insert, paste with Shift+Insert.
    s.type("\x1b[<0;3;5M\x1b[<32;9;5M");
    ASSERT_TRUE(s.wait_for([](const Screen& sc) { return sc.highlight(4).substr(0, 10) == "..#######."; }))
        << s.screen().highlight(4);
    s.type("\x1b[<0;9;5m\x1b[2;5~");
    ASSERT_TRUE(s.wait_for([](const Screen& sc) { return sc.highlight(4).find('#') == std::string::npos; }));
    s.type("\x1b[2;2~\r");
    ASSERT_TRUE(s.wait_for([](const Screen& sc) { return sc.row(6) == "> (+ 2 2)" && sc.row(7) == "4"; }))
        << s.screen().text();
    s.type("(exit)\r");
    EXPECT_EQ(s.wait_exit(), 0);
}

TEST(TermConsole, BadInputLeavesNoGarbage) {
    Session s(TARVEK_BINARY, options());
    start(s);
    // Unknown and truncated sequences, invalid UTF-8, a character outside
    // Latin-1, then a flood far beyond the key queue and the line.
    s.type("\x1b[99~\x1b[1;2;3;4;5Q\xff\xc3(\xe2\x82\xac\x1b]0;x\x07");
    s.type(std::string(3000, 'a'));
    s.settle(300);
    s.type("\x1b\r");  // Esc blanks the line; Enter gives an empty line
    s.settle(300);
    enter(s, "\"caf\xc3\xa9\"\r", "\"caf\xc3\xa9\"\n\"caf\xc3\xa9\"");
    EXPECT_GT(s.screen().bells(), 0);
    // The screen is still the grid: the banner at the top, nothing unknown sent.
    EXPECT_EQ(s.screen().row(0), "TARVEK version 3.04 CL");
    EXPECT_TRUE(s.screen().unknown().empty()) << s.screen().unknown().front();
    s.type("(exit)\r");
    EXPECT_EQ(s.wait_exit(), 0);
}

TEST(TermConsole, ResizedWhileRunning) {
    Session s(TARVEK_BINARY, options());
    start(s);
    enter(s, "(+ 20 3)\r", "23");
    s.resize(100, 40);
    kill(s.pid(), SIGWINCH);
    s.settle(300);
    EXPECT_EQ(s.screen().row(0), "TARVEK version 3.04 CL");  // drawn again
    EXPECT_EQ(s.screen().row(2), "> (+ 20 3)");
    s.resize(60, 10);  // too small: what fits is drawn, nothing wraps
    kill(s.pid(), SIGWINCH);
    s.settle(300);
    EXPECT_EQ(s.screen().row(0), "TARVEK version 3.04 CL");
    s.resize(80, 30);
    kill(s.pid(), SIGWINCH);
    s.settle(300);
    enter(s, "(+ 40 2)\r", "42");
    EXPECT_TRUE(s.screen().unknown().empty()) << s.screen().unknown().front();
    s.type("(exit)\r");
    EXPECT_EQ(s.wait_exit(), 0);
    EXPECT_TRUE(s.terminal_restored());
}

TEST(TermConsole, ClosedTerminalEndsWithTheTranscriptKept) {
    Session s(TARVEK_BINARY, options());
    start(s);
    enter(s, "(dribble \"log.txt\")\r", "T");
    enter(s, "(list 1 2)\r", "(1 2)");
    s.type("(+ 1");  // half a line when the terminal goes
    s.settle();
    std::string dir = s.dir();
    s.hang_up();
    EXPECT_EQ(s.wait_exit(), 0);
    std::string log = read_file(dir + "/log.txt");
    EXPECT_NE(log.find("> (list 1 2)\n(1 2)\n> "), std::string::npos) << log;
}

TEST(TermConsole, HistoryPersistsAcrossRuns) {
    char templ[] = "/tmp/tarvek_hist_XXXXXX";
    std::string dir = mkdtemp(templ);
    std::string file = "TARVEK_HISTORY=" + dir + "/history";
    {
        Session s(TARVEK_BINARY, options({file}));
        start(s);
        enter(s, "(+ 100 1)\r", "101");
        s.type("(exit)\r");
        EXPECT_EQ(s.wait_exit(), 0);
    }
    EXPECT_EQ(read_file(dir + "/history"), "(+ 100 1)\n(exit)\n");
    {
        Session s(TARVEK_BINARY, options({file}));
        start(s);
        s.type(UP);
        s.type(UP);
        ASSERT_TRUE(s.wait_for_text("> (+ 100 1)")) << s.screen().text();
        enter(s, "\r", "101");  // keys typed while a form runs would be lost
        s.type("(exit)\r");
        EXPECT_EQ(s.wait_exit(), 0);
    }
    // With TARVEK_HISTORY empty (every other test) no file is written.
    Session::Options o = options();
    o.dir = dir;
    Session s(TARVEK_BINARY, o);
    start(s);
    s.type("(exit)\r");
    EXPECT_EQ(s.wait_exit(), 0) << s.screen().text();
    EXPECT_NE(access((dir + "/.tarvek_history").c_str(), F_OK), 0);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

TEST(TermConsole, LinesSettingAndSmallTerminal) {
    {
        Session::Options o = options();
        o.rows = 40;
        o.files = {{"tarvekwin.ini", "[Tarvek32]\nLines=32\n"}};
        Session s(TARVEK_BINARY, o);
        start(s);
        for (int i = 0; i < 40; ++i) s.type("(+ " + std::to_string(i) + " 0)\r");
        ASSERT_TRUE(s.wait_for_text("\n39\n>")) << s.screen().text();
        s.settle();
        // The grid is 32 rows: it scrolled within them, rows below stay blank.
        EXPECT_EQ(s.screen().row(31), ">");
        EXPECT_EQ(s.screen().row(32), "");
        s.type("(exit)\r");
        EXPECT_EQ(s.wait_exit(), 0);
        EXPECT_EQ(s.screen().cursor_row(), 32);
    }
    {
        Session::Options o = options();
        o.cols = 70;
        o.rows = 20;
        Session s(TARVEK_BINARY, o);
        ASSERT_TRUE(s.wait_for_text("plain console")) << s.screen().text();
        s.type("(+ 2 3)\n");
        ASSERT_TRUE(s.wait_for_text("5")) << s.screen().text();
        s.type("(exit)\n");
        EXPECT_EQ(s.wait_exit(), 0);
        EXPECT_TRUE(s.terminal_restored());
    }
}

TEST(TermConsole, MouseReportingOff) {
    // With reporting off the terminal keeps its own selection.
    Session s(TARVEK_BINARY, options({"TARVEK_MOUSE=off"}));
    start(s);
    EXPECT_FALSE(s.screen().mode(1002));
    EXPECT_FALSE(s.screen().mode(1006));
    EXPECT_TRUE(s.screen().mode(2004));
    s.type("(exit)\r");
    EXPECT_EQ(s.wait_exit(), 0);
}
