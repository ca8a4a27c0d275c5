// A fake console platform for the units of the console core: it keeps the
// grid as drawn (characters and highlight), records beeps, caret positions
// and the clipboard, and plays a script of keys one per wait. When the
// script is used up a blocking wait ends the input, so no test can hang.
#pragma once

#include "host/console/console_core.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace console_test {

using console::ConsoleCore;

class FakePlatform final : public console::Platform {
public:
    explicit FakePlatform(int lines) : lines_(lines), shown_(static_cast<size_t>(lines), std::string(80, ' ')),
                                       inverse_(static_cast<size_t>(lines), std::string(80, '.')) {}
    void attach(ConsoleCore* core) { core_ = core; }

    // ---- Platform ----
    void draw(int row, int col, const unsigned char* cells, int n, bool inverse) override {
        ++draws;
        for (int i = 0; i < n; ++i) {
            shown_[static_cast<size_t>(row)][static_cast<size_t>(col + i)] = static_cast<char>(cells[i]);
            inverse_[static_cast<size_t>(row)][static_cast<size_t>(col + i)] = inverse ? '#' : '.';
        }
    }
    void scroll_up() override {
        ++scrolls;
        shown_.erase(shown_.begin());
        shown_.push_back(std::string(80, ' '));
        inverse_.erase(inverse_.begin());
        inverse_.push_back(std::string(80, '.'));
    }
    void show_caret(int row, int col) override {
        carets.push_back({row, col});
        caret_on = true;
    }
    void hide_caret() override { caret_on = false; }
    void set_busy_pointer(bool busy) override { this->busy = busy; }
    void beep() override { ++beeps; }
    void present() override { ++presents; }
    void set_clipboard(const std::string& text) override { clipboard = text; has_clipboard = true; }
    bool get_clipboard(std::string& text) override {
        if (!has_clipboard) return false;
        text = clipboard;
        return true;
    }
    bool wait_event(int timeout_ms) override {
        ++waits;
        if (timeout_ms > 0 && caret_on) timed_carets.push_back(carets.back());
        if (!script_.empty()) {
            auto step = script_.front();
            script_.pop_front();
            step(*core_);
            return true;
        }
        if (timeout_ms < 0) core_->input_ended();
        else clock += timeout_ms;
        return false;
    }
    long now_ms() override { return clock; }

    // ---- scripting ----
    // Queues keys written as text with <Name> for the editing keys, e.g.
    // "ab<Left>c<Enter>"; one key is posted per wait.
    void keys(const std::string& text);
    // Queues an arbitrary event.
    void then(std::function<void(ConsoleCore&)> step) { script_.push_back(std::move(step)); }
    bool script_done() const { return script_.empty(); }

    // The grid as drawn.
    std::string shown(int row) const { return shown_[static_cast<size_t>(row)]; }
    std::string shown_trimmed(int row) const {
        std::string s = shown(row);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    std::string highlight(int row) const { return inverse_[static_cast<size_t>(row)]; }

    int beeps = 0, draws = 0, scrolls = 0, presents = 0, waits = 0;
    bool busy = true, caret_on = false;
    long clock = 0;
    std::vector<std::pair<int, int>> carets;        // every caret shown
    std::vector<std::pair<int, int>> timed_carets;  // the caret during each timed wait
    std::string clipboard;
    bool has_clipboard = false;

private:
    int lines_;
    ConsoleCore* core_ = nullptr;
    std::vector<std::string> shown_, inverse_;
    std::deque<std::function<void(ConsoleCore&)>> script_;
};

// The key code of a <Name>.
inline int key_named(const std::string& name) {
    static const std::map<std::string, int> names = {
        {"Enter", 13}, {"Tab", 9}, {"BS", 8}, {"Esc", 27}, {"LF", 10},
        {"Home", 327}, {"Up", 328}, {"Left", 331}, {"Right", 333}, {"End", 335}, {"Down", 336}, {"Del", 339},
        {"C-b", 2}, {"C-c", 3}, {"C-g", 7}, {"C-p", 16}, {"C-s", 19}, {"C-t", 20}, {"C-z", 26}, {"C-a", 1},
        {"Drop", 512}, {"Load", 613}, {"Restore", 614}, {"Save", 615}, {"SaveAs", 616}, {"Dribble", 617},
    };
    auto it = names.find(name);
    return it == names.end() ? -1 : it->second;
}

inline std::vector<int> parse_keys(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t close = text.find('>', i);
        if (text[i] == '<' && close != std::string::npos && close > i + 1) {
            int code = key_named(text.substr(i + 1, close - i - 1));
            if (code >= 0) {
                out.push_back(code);
                i = close;
                continue;
            }
        }
        out.push_back(static_cast<unsigned char>(text[i]));
    }
    return out;
}

inline void FakePlatform::keys(const std::string& text) {
    for (int code : parse_keys(text)) then([code](ConsoleCore& c) { c.post_key(code); });
}

// A console of `lines` rows on a fake platform.
struct FakeConsole {
    explicit FakeConsole(int lines = 25) : platform(lines), core(platform, lines) { platform.attach(&core); }
    // Writes text through the console output.
    void write(const std::string& text) {
        for (unsigned char c : text) core.put_char(c);
    }
    // Types the keys and runs the editor once; the finished line without its
    // newline (empty when editing ended otherwise).
    std::string enter(const std::string& typed, console::SymbolSource* source = nullptr,
                      console::EditAction* action = nullptr) {
        platform.keys(typed);
        console::EditResult r = core.edit_line(false, false, source);
        if (action) *action = r.action;
        std::string line;
        while (core.line_pending()) line += static_cast<char>(core.take_char());
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    FakePlatform platform;
    ConsoleCore core;
};

}  // namespace console_test
