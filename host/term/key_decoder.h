// Decoding of the bytes a terminal sends: characters (UTF-8 or single
// bytes), the escape sequences of the editing keys, mouse reports and
// bracketed paste. Unknown sequences are dropped whole; incomplete ones are
// settled by a timeout. Platform-free: it only turns bytes into events.
#pragma once

#include <cstddef>
#include <string>

namespace term {

enum class MouseKind { PRESS, MOVE, RELEASE };

// Receives the decoded events.
class DecoderSink {
public:
    // A key code of the console (1-255 characters, 327-339 editing keys).
    virtual void key(int code) = 0;
    // A mouse report: button 0 left, 1 middle, 2 right (-1 unknown, on a
    // release or a move without a button); row and column from 0.
    virtual void mouse(MouseKind kind, int button, int row, int col) = 0;
    // A bracketed paste, as character codes 0-255.
    virtual void paste(const std::string& text) = 0;
    // Ctrl+Insert (copy) and Shift+Insert (paste).
    virtual void copy() = 0;
    virtual void paste_request() = 0;
    // A character that the console cannot take (a beep).
    virtual void invalid() = 0;

protected:
    ~DecoderSink() = default;
};

class KeyDecoder {
public:
    // The longest escape sequence kept; longer ones are skipped to their end.
    static constexpr size_t SEQUENCE_MAX = 64;
    // The longest paste kept (the rest is dropped with a beep).
    static constexpr size_t PASTE_MAX = 1 << 20;

    // `utf8`: the terminal sends UTF-8 (else every byte is a character code).
    explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

    void feed(const unsigned char* data, size_t n, DecoderSink& sink);
    // Whether a sequence or character is incomplete and a timeout would
    // settle it (a paste waits for its end instead).
    bool pending() const { return state_ != State::GROUND && state_ != State::PASTE; }
    bool in_paste() const { return state_ == State::PASTE; }
    // No more bytes came: a lone ESC is the Esc key, anything else
    // incomplete is dropped.
    void timeout(DecoderSink& sink);

private:
    enum class State { GROUND, ESC, CSI, SS3, STRING, STRING_ESC, SKIP, MOUSE_X10, UTF8, PASTE };

    void ground(unsigned char b, DecoderSink& sink);
    void csi_done(unsigned char final_byte, DecoderSink& sink);
    void paste_byte(unsigned char b, DecoderSink& sink);
    void paste_done(DecoderSink& sink);

    bool utf8_;
    State state_ = State::GROUND;
    std::string seq_;        // parameter and intermediate bytes of a CSI
    unsigned cp_ = 0;        // UTF-8: the code point so far
    int utf8_left_ = 0, utf8_len_ = 0;
    unsigned char x10_[3] = {};
    int x10_count_ = 0;
    std::string paste_;      // the raw bytes of a paste
    bool paste_overflow_ = false;
    size_t tail_match_ = 0;  // bytes of the paste end marker matched
};

}  // namespace term
