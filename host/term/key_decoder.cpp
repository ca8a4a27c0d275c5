// The terminal's byte stream decoded into console key codes, mouse reports
// and pastes.
#include "host/term/key_decoder.h"

#include <vector>

namespace term {

namespace {

// Turns a terminal's bytes into sink events with a state machine that takes one byte at a time.
// The state lives in the decoder, so a sequence or character may be split across calls of feed.
// Bytes that start something new go through ground, a finished CSI is interpreted by csi_done, and
// a paste is collected until its end marker. A byte that breaks off a sequence is usually given to
// ground again, so it is not lost. As a bare ESC looks like the start of a sequence, the caller
// must use timeout when input pauses while pending() is true.
constexpr int KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_ESC = 27;
// All lie above 255, so they cannot be mistaken for character codes.
constexpr int KEY_HOME = 327, KEY_UP = 328, KEY_LEFT = 331, KEY_RIGHT = 333, KEY_END = 335,
              KEY_DOWN = 336, KEY_DELETE = 339;
const char PASTE_END[] = "\x1b[201~";
constexpr size_t PASTE_END_LEN = sizeof PASTE_END - 1;

// The parameters of a CSI split at ";", each -1 when empty.
std::vector<int> parameters(const std::string& s, size_t from) {
    // An empty result means a malformed list, since a valid one has at least one entry: "" gives
    // {-1}, "1;5" gives {1, 5} and ";5" gives {-1, 5}.
    std::vector<int> out;
    int value = -1;
    for (size_t i = from; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == ';') {
            out.push_back(value);
            value = -1;
        } else if (s[i] >= '0' && s[i] <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (s[i] - '0');
            // The clamp keeps the next multiplication by ten well within int, however many digits
            // arrive.
            if (value > 100000) value = 100000;
        } else {
            return {};  // not a plain list of numbers
        }
    }
    return out;
}

int arrow_key(unsigned char final_byte) {
    switch (final_byte) {
        case 'A': return KEY_UP;
        case 'B': return KEY_DOWN;
        case 'C': return KEY_RIGHT;
        case 'D': return KEY_LEFT;
        case 'H': return KEY_HOME;
        case 'F': return KEY_END;
        default: return 0;
    }
}

// Decodes UTF-8 text into codes 0-255; whether every character fitted.
bool latin1_from_utf8(const std::string& in, std::string& out) {
    bool ok = true;
    for (size_t i = 0; i < in.size();) {
        unsigned char b = static_cast<unsigned char>(in[i]);
        int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > in.size()) {
            ok = false;
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. A single byte is taken whole, as 0x7F >> 1 would lose a bit.
        unsigned cp = len == 1 ? b : b & (0x7F >> len);
        bool valid = true;
        for (int k = 1; k < len; ++k) {
            unsigned char c = static_cast<unsigned char>(in[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            ok = false;
            // Only the lead byte is skipped, so in C3 41 the "A" survives.
            ++i;
            continue;
        }
        i += static_cast<size_t>(len);
        if (cp <= 0xFF && (len == 1 || cp >= 0x80))
            out += static_cast<char>(cp);
        else
            ok = false;
    }
    return ok;
}

}  // namespace

void KeyDecoder::feed(const unsigned char* data, size_t n, DecoderSink& sink) {
    for (size_t i = 0; i < n; ++i) {
        unsigned char b = data[i];
        switch (state_) {
            case State::GROUND:
                ground(b, sink);
                break;
            case State::ESC:
                if (b == '[') {
                    state_ = State::CSI;
                    seq_.clear();
                } else if (b == 'O') {
                    state_ = State::SS3;
                } else if (b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_') {
                    state_ = State::STRING;
                } else if (b == 0x1b) {
                    sink.key(KEY_ESC);  // the first ESC stood alone
                } else if (b >= 0x20 && b < 0x7f) {
                    state_ = State::GROUND;  // Alt with a character: not a console key
                } else {
                    sink.key(KEY_ESC);
                    state_ = State::GROUND;
                    ground(b, sink);
                }
                break;
            case State::CSI:
                if (b >= 0x40 && b <= 0x7e) {
                    csi_done(b, sink);
                } else if (b >= 0x20 && b <= 0x3f) {
                    seq_ += static_cast<char>(b);
                    // Bounds the memory that a sequence without an end can take; SKIP then
                    // swallows the bytes up to the final one.
                    if (seq_.size() > SEQUENCE_MAX) state_ = State::SKIP;
                } else {
                    state_ = State::GROUND;  // broken off: drop it, take the byte afresh
                    ground(b, sink);
                }
                break;
            case State::SKIP:
                if (b >= 0x40 && b <= 0x7e) {
                    state_ = State::GROUND;
                } else if (b < 0x20 || b > 0x7e) {
                    state_ = State::GROUND;
                    ground(b, sink);
                }
                break;
            case State::SS3:
                state_ = State::GROUND;
                if (int k = arrow_key(b)) {
                    sink.key(k);
                } else if (b == 'M') {
                    sink.key(KEY_ENTER);  // keypad Enter
                } else if (b < 0x20 || b > 0x7e) {
                    ground(b, sink);
                }
                break;
            case State::STRING:
                // Operating-system commands and other strings end with BEL or ESC \.
                if (b == 0x07) state_ = State::GROUND;
                else if (b == 0x1b) state_ = State::STRING_ESC;
                break;
            case State::STRING_ESC:
                state_ = b == '\\' ? State::GROUND : State::STRING;
                break;
            case State::MOUSE_X10:
                x10_[x10_count_++] = b;
                if (x10_count_ == 3) {
                    state_ = State::GROUND;
                    // Each value is sent with 32 added and positions count from 1, so 33 means
                    // column or row 0. The bytes 32, 37, 35 are a left press at row 2, column 4.
                    int code = x10_[0] - 32, col = x10_[1] - 33, row = x10_[2] - 33;
                    if (col < 0 || row < 0) break;
                    if ((code & 64) != 0) break;  // the wheel
                    int button = code & 3;
                    if (button == 3)
                        sink.mouse(MouseKind::RELEASE, -1, row, col);
                    else
                        sink.mouse((code & 32) ? MouseKind::MOVE : MouseKind::PRESS, button, row, col);
                }
                break;
            case State::UTF8:
                if ((b & 0xC0) != 0x80) {
                    sink.invalid();  // the character was broken off
                    state_ = State::GROUND;
                    ground(b, sink);
                    break;
                }
                cp_ = (cp_ << 6) | (b & 0x3F);
                if (--utf8_left_ == 0) {
                    state_ = State::GROUND;
                    // The smallest code point for each length, to refuse overlong forms. C3 A9
                    // gives (3 << 6) | 0x29 = 233 and is a key; E0 83 A9 also yields 233, but that
                    // lies below 0x800 and is refused.
                    static const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
                    if (cp_ >= 0x80 && cp_ <= 0xFF && cp_ >= least[utf8_len_])
                        sink.key(static_cast<int>(cp_));
                    else
                        sink.invalid();
                }
                break;
            case State::PASTE:
                paste_byte(b, sink);
                break;
        }
    }
}

void KeyDecoder::ground(unsigned char b, DecoderSink& sink) {
    if (b == 0x1b) {
        state_ = State::ESC;
    } else if (b == 0x7f) {
        sink.key(KEY_BACKSPACE);  // the Backspace key of most terminals
    } else if (b == 0) {
        // Ctrl+Space: no console key
    } else if (b < 0x80 || !utf8_) {
        sink.key(b);
    } else if (b >= 0xC2 && b <= 0xDF) {
        // C0 and C1 are left out because they could only encode values below 0x80, and F5 and up
        // because they exceed U+10FFFF. utf8_left_ counts down while utf8_len_ keeps the length
        // for the final check.
        state_ = State::UTF8, cp_ = b & 0x1F, utf8_left_ = 1, utf8_len_ = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        state_ = State::UTF8, cp_ = b & 0x0F, utf8_left_ = 2, utf8_len_ = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
        state_ = State::UTF8, cp_ = b & 0x07, utf8_left_ = 3, utf8_len_ = 4;
    } else {
        sink.invalid();
    }
}

void KeyDecoder::csi_done(unsigned char final_byte, DecoderSink& sink) {
    // The default for every way out; the X10 and paste branches below override it.
    state_ = State::GROUND;
    if (final_byte == 'M' && seq_.empty()) {  // an X10 mouse report: three raw bytes follow
        state_ = State::MOUSE_X10;
        x10_count_ = 0;
        return;
    }
    if (!seq_.empty() && seq_[0] == '<') {  // an SGR mouse report
        if (final_byte != 'M' && final_byte != 'm') return;
        // "<0;5;3" ending in "M" is a left press at row 2, column 4: the column comes before the
        // row, both from 1. A final "m" is a release, which here still names its button.
        std::vector<int> p = parameters(seq_, 1);
        if (p.size() != 3 || p[0] < 0 || p[1] < 1 || p[2] < 1) return;
        int code = p[0], button = code & 3;
        if ((code & 64) != 0) return;  // the wheel
        if (final_byte == 'm')
            sink.mouse(MouseKind::RELEASE, button, p[2] - 1, p[1] - 1);
        else if ((code & 32) != 0)
            sink.mouse(MouseKind::MOVE, button == 3 ? -1 : button, p[2] - 1, p[1] - 1);
        else
            sink.mouse(MouseKind::PRESS, button, p[2] - 1, p[1] - 1);
        return;
    }
    std::vector<int> p = parameters(seq_, 0);
    if (p.empty()) return;  // private or odd parameters: no key of ours
    int modifier = p.size() > 1 ? p[1] : 1;
    if (int k = arrow_key(final_byte)) {
        // An arrow with a modifier, such as "1;5A", counts as the plain key; a first parameter
        // above 1 is dropped.
        if (p[0] <= 1) sink.key(k);
        return;
    }
    if (final_byte != '~') return;
    switch (p[0]) {
        case 1: case 7: sink.key(KEY_HOME); break;
        case 4: case 8: sink.key(KEY_END); break;
        case 3: sink.key(KEY_DELETE); break;
        case 2:
            if (modifier == 5) sink.copy();
            else if (modifier == 2) sink.paste_request();
            break;
        case 200:
            // The paste fields are all reset here, because a finished paste leaves tail_match_ at
            // 6, past the last marker byte.
            state_ = State::PASTE;
            paste_.clear();
            paste_overflow_ = false;
            tail_match_ = 0;
            break;
        default: break;  // page keys, function keys, a stray paste end
    }
}

void KeyDecoder::paste_byte(unsigned char b, DecoderSink& sink) {
    if (static_cast<char>(b) == PASTE_END[tail_match_]) {
        if (++tail_match_ == PASTE_END_LEN) paste_done(sink);
        return;
    }
    // The bytes that looked like the end marker were text after all.
    std::string held(PASTE_END, tail_match_);
    tail_match_ = 0;
    // ESC occurs only at the marker's start, so after a mismatch the match can restart only at 1
    // or 0. When ESC [ 2 0 is followed by ESC, those four bytes are stored and matching begins
    // anew.
    if (static_cast<char>(b) == PASTE_END[0])
        tail_match_ = 1;
    else
        held += static_cast<char>(b);
    // On overflow the piece is dropped but matching goes on, so the end of the paste is still
    // found.
    if (paste_.size() + held.size() > PASTE_MAX)
        paste_overflow_ = true;
    else
        paste_ += held;
}

void KeyDecoder::paste_done(DecoderSink& sink) {
    state_ = State::GROUND;
    std::string text;
    bool ok = true;
    if (utf8_)
        ok = latin1_from_utf8(paste_, text);
    else
        text = paste_;
    paste_.clear();
    paste_.shrink_to_fit();
    // One beep covers the whole paste, and the characters that did fit are still delivered.
    if (!ok || paste_overflow_) sink.invalid();
    if (!text.empty()) sink.paste(text);
}

void KeyDecoder::timeout(DecoderSink& sink) {
    if (state_ == State::ESC) sink.key(KEY_ESC);
    else if (state_ == State::UTF8) sink.invalid();
    // A paste outlives the timeout because its text may arrive with pauses. Escape sequences cut
    // off after their second byte vanish here without an event.
    if (state_ != State::PASTE) state_ = State::GROUND;
}

}  // namespace term
