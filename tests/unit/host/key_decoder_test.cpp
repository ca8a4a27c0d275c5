// The terminal's key decoder: characters, escape sequences of the editing
// keys, mouse reports, bracketed paste, and bad input of every kind.
#include "host/term/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records events as text: keys as numbers, the rest as words.
class Recorder final : public term::DecoderSink {
public:
    void key(int code) override { add(std::to_string(code)); }
    void mouse(term::MouseKind kind, int button, int row, int col) override {
        const char* k = kind == term::MouseKind::PRESS ? "press" : kind == term::MouseKind::MOVE ? "move" : "release";
        add(std::string(k) + std::to_string(button) + "@" + std::to_string(row) + "," + std::to_string(col));
    }
    void paste(const std::string& text) override { add("paste[" + text + "]"); }
    void copy() override { add("copy"); }
    void paste_request() override { add("paste-request"); }
    void invalid() override { add("beep"); }
    std::string log;

private:
    void add(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
};

std::string decode(const std::string& bytes, bool utf8 = true, bool settle = true) {
    term::KeyDecoder d(utf8);
    Recorder r;
    d.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), r);
    if (settle && d.pending()) d.timeout(r);
    return r.log;
}

}  // namespace

TEST(KeyDecoder, CharactersAndEditingKeys) {
    const struct { const char* bytes; const char* events; } cases[] = {
        {"ab", "97 98"},
        {"\r\x7f\b\t\x03\x02\x13\x14\x1a", "13 8 8 9 3 2 19 20 26"},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", "328 336 333 331"},
        {"\x1bOA\x1bOH\x1bOF", "328 327 335"},             // application cursor keys
        {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "327 335 327 335 327 335"},
        {"\x1b[3~", "339"},
        {"\x1b[1;5A\x1b[1;2D", "328 331"},                  // modified arrows
        {"\x1b[2;5~\x1b[2;2~\x1b[2~", "copy paste-request"},
        {"\x1b", "27"},                                       // a lone Esc, settled by the timeout
        {"\x1b\x1b[A", "27 328"},
        {"\x1bx", ""},                                        // Alt+x is no console key
        {"\x1b\r", "27 13"},
        {"\x00", ""},
    };
    for (const auto& k : cases) {
        std::string bytes = k.bytes;
        if (bytes.empty() && k.bytes[0] == 0) bytes = std::string(1, '\0');
        EXPECT_EQ(decode(bytes), k.events) << k.bytes;
    }
}

TEST(KeyDecoder, Latin1AndUtf8) {
    const struct { std::string bytes; bool utf8; const char* events; } cases[] = {
        {"\xc3\xa9", true, "233"},                 // U+00E9
        {"\xc2\x80\xc3\xbf", true, "128 255"},
        {"\xe2\x82\xac", true, "beep"},            // U+20AC is no code of ours
        {"\xf0\x9f\x98\x80x", true, "beep 120"},
        {"\xc0\xa9", true, "beep beep"},           // overlong
        {"\xe0\x82\xa9", true, "beep"},            // overlong in three bytes
        {"\xa9", true, "beep"},                    // a lone continuation byte
        {"\xc3z", true, "beep 122"},               // broken off
        {"\xc3", true, "beep"},                    // truncated, settled by the timeout
        {"\xff\xfe", true, "beep beep"},
        {"\xe9\xff", false, "233 255"},            // a single-byte terminal
    };
    for (const auto& k : cases) EXPECT_EQ(decode(k.bytes, k.utf8), k.events) << k.bytes;
}

TEST(KeyDecoder, UnknownAndBrokenSequencesLeaveNothing) {
    const struct { std::string bytes; const char* events; } cases[] = {
        {"\x1b[5~\x1b[24~\x1b[Z\x1b[?1;2c\x1b[12;40R", ""},  // page keys, F12, back tab, replies
        {"\x1b]11;rgb:0000/0000/0000\x07" "a", "97"},          // an OSC reply
        {"\x1b]0;title\x1b\\b", "98"},
        {"\x1bP1$r0m\x1b\\c", "99"},
        {"\x1b[12", ""},                                       // truncated
        {"\x1b[1\x03", "3"},                                   // broken off by a control key
        {"\x1b[" + std::string(200, '1') + "Ax", "120"},       // too long: skipped to its end
        {"\x1bO\x7f", "8"},
        {"\x1b[201~z", "122"},                                 // a stray paste end
    };
    for (const auto& k : cases) EXPECT_EQ(decode(k.bytes), k.events) << k.bytes;
}

TEST(KeyDecoder, MouseReports) {
    const struct { std::string bytes; const char* events; } cases[] = {
        {"\x1b[<0;5;3M\x1b[<32;9;4M\x1b[<0;9;4m", "press0@2,4 move0@3,8 release0@3,8"},
        {"\x1b[<1;1;1M\x1b[<2;1;1M", "press1@0,0 press2@0,0"},
        {"\x1b[<64;1;1M\x1b[<65;1;1M", ""},                 // the wheel
        {"\x1b[<35;10;10M", "move-1@9,9"},                   // a move without a button
        {"\x1b[<0;0;1M\x1b[<0;1M\x1b[<1;2;3;4M", ""},       // malformed
        {std::string("\x1b[M") + char(32) + char(33 + 4) + char(33 + 2), "press0@2,4"},  // X10
        {std::string("\x1b[M") + char(32 + 3) + char(33) + char(33), "release-1@0,0"},
    };
    for (const auto& k : cases) EXPECT_EQ(decode(k.bytes), k.events) << k.bytes;
}

TEST(KeyDecoder, BracketedPaste) {
    const struct { std::string bytes; const char* events; } cases[] = {
        {"\x1b[200~(car x)\r(cdr y)\x1b[201~", "paste[(car x)\r(cdr y)]"},
        {"\x1b[200~caf\xc3\xa9 \xe2\x82\xac!\x1b[201~", "beep paste[caf\xe9 !]"},
        {"\x1b[200~a\x1b[2b\x1b\x1b[201~", "paste[a\x1b[2b\x1b]"},    // near misses of the end
        {"\x1b[200~\x1b[201~x", "120"},                               // empty
    };
    for (const auto& k : cases) EXPECT_EQ(decode(k.bytes), k.events) << k.bytes;
}

TEST(KeyDecoder, PasteInPiecesWaitsForItsEnd) {
    term::KeyDecoder d(true);
    Recorder r;
    const std::string parts[] = {"\x1b[200~on", "e\r", "two\x1b[2", "01~"};
    for (const std::string& p : parts) {
        d.feed(reinterpret_cast<const unsigned char*>(p.data()), p.size(), r);
        if (d.pending()) d.timeout(r);  // the timeout never cuts a paste
    }
    EXPECT_EQ(r.log, "paste[one\rtwo]");
    EXPECT_FALSE(d.in_paste());
}

TEST(KeyDecoder, OversizedPasteIsCut) {
    term::KeyDecoder d(true);
    Recorder r;
    std::string big = "\x1b[200~" + std::string(term::KeyDecoder::PASTE_MAX + 10, 'q') + "\x1b[201~";
    d.feed(reinterpret_cast<const unsigned char*>(big.data()), big.size(), r);
    ASSERT_EQ(r.log.substr(0, 11), "beep paste[");
    EXPECT_EQ(r.log.size(), 11 + term::KeyDecoder::PASTE_MAX + 1);
}
