// The input history and its recall rules; reading and writing its file.
#include "host/console/history.h"

#include <cstdio>
#include <utility>

namespace console {

// The line editor holds at most this many characters.
static constexpr size_t LINE_MAX = 76;

// recall_ starts at -1, so the first Up gives entry 0. With three entries it runs 0, 1, 2, and the
// next Up fails with recall_ still at 2.
bool History::up(std::string* line) {
    if (recall_ + 1 >= size() || recall_ >= CAPACITY - 1) return false;
    ++recall_;
    *line = entries_[static_cast<size_t>(recall_)];
    return true;
}

bool History::down(bool line_empty, std::string* line) {
    // An emptied line, after Esc for instance, gets the recalled entry back without moving the
    // index.
    if (line_empty && recall_ >= 0) {
        *line = entries_[static_cast<size_t>(recall_)];
        return true;
    }
    if (recall_ <= 0) return false;
    --recall_;
    *line = entries_[static_cast<size_t>(recall_)];
    return true;
}

bool History::enter(const std::string& line) {
    // The line is compared with the recalled entry, or with the newest when none is recalled.
    // Entering entry 2 unchanged leaves recall_ at 1, so Up then gives entry 2 again. An equal
    // line elsewhere in the list does not count as a duplicate.
    if (!entries_.empty() && line == entries_[static_cast<size_t>(recall_ < 0 ? 0 : recall_)]) {
        // Not stored again; Up brings back the same line, Down the newer one.
        if (recall_ >= 0) --recall_;
        return false;
    }
    if (line.empty()) return false;
    if (size() == CAPACITY) entries_.pop_back();
    entries_.insert(entries_.begin(), line);
    recall_ = -1;
    ++version_;
    return true;
}

// This counts as a change even when the entries are the same, so load raises the version too.
void History::set_entries(std::vector<std::string> newest_first) {
    if (newest_first.size() > CAPACITY) newest_first.resize(CAPACITY);
    entries_ = std::move(newest_first);
    recall_ = -1;
    ++version_;
}

// A line the editor could have produced: 1 to 76 characters of codes 32-255.
static bool is_typable(const std::string& s) {
    if (s.empty() || s.size() > LINE_MAX) return false;
    for (unsigned char c : s)
        if (c < 32) return false;
    return true;
}

bool History::load(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::vector<std::string> oldest_first;
    std::string line;
    bool too_long = false;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == '\n') {
            if (!too_long && is_typable(line)) oldest_first.push_back(line);
            line.clear();
            too_long = false;
        } else if (line.size() <= LINE_MAX) {
            // The line may grow to 77 characters, one past the limit, so that is_typable can
            // reject it; further characters only set too_long.
            line += static_cast<char>(c);
        } else {
            too_long = true;
        }
    }
    // The last line may lack its newline.
    if (!too_long && is_typable(line)) oldest_first.push_back(line);
    std::fclose(f);
    std::vector<std::string> newest;
    // Walking from the end puts the newest first and drops the oldest beyond 20.
    for (size_t i = oldest_first.size(); i-- > 0 && newest.size() < CAPACITY;) newest.push_back(oldest_first[i]);
    set_entries(std::move(newest));
    return true;
}

bool History::save(const char* path) const {
    std::string temp = std::string(path) + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (size_t i = entries_.size(); i-- > 0;) {
        const std::string& e = entries_[i];
        if (std::fwrite(e.data(), 1, e.size(), f) != e.size() || std::fputc('\n', f) == EOF) ok = false;
    }
    // Buffered data may only be written here, so a failed close counts as a failed save and the
    // file at path is not replaced.
    if (std::fclose(f) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path) != 0) ok = false;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace console
