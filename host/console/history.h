// The input history of the line editor: up to 20 lines, newest first, with a
// recall index (-1 when no entry is being recalled), and its file form (one
// line per entry, oldest first) that lets it persist across runs.
#pragma once

#include <string>
#include <vector>

namespace console {

class History {
public:
    static constexpr int CAPACITY = 20;

    int size() const { return static_cast<int>(entries_.size()); }
    // Entry i, 0 the newest.
    const std::string& entry(int i) const { return entries_[static_cast<size_t>(i)]; }
    int recall_index() const { return recall_; }
    // Grows whenever the entries change (the glue saves them then).
    long version() const { return version_; }

    // Up: the next older entry into *line; false (beep) when there is none.
    bool up(std::string* line);
    // Down with the current line's emptiness: the entry to show in *line;
    // false (beep) when there is nothing newer.
    bool down(bool line_empty, std::string* line);
    // Records a finished line (without its newline) by the rules of Enter.
    // Whether the entries changed.
    bool enter(const std::string& line);

    // Replaces the entries (newest first; at most the 20 first are kept) and
    // forgets the recall index.
    void set_entries(std::vector<std::string> newest_first);
    // Reads entries from a file written by save (a missing file is empty);
    // lines that could not have been typed are skipped. Whether it was read.
    bool load(const char* path);
    // Writes the entries, oldest first, through a temporary file renamed over
    // the path. Whether it worked.
    bool save(const char* path) const;

private:
    std::vector<std::string> entries_;
    int recall_ = -1;
    long version_ = 0;
};

}  // namespace console
