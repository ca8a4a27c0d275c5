// Tab completion: the token before the cursor, its package prefix, the
// symbol tables searched and in which order, the case rules of the reader,
// and the extension of the token to the common beginning of the matches.
#pragma once

#include "host/console/platform.h"

#include <string>
#include <vector>

namespace console {

// Letter case of the character codes 0-255 (ASCII and Latin-1 letters).
bool is_upper_letter(unsigned char c);
bool is_lower_letter(unsigned char c);
unsigned char upper_case(unsigned char c);
unsigned char lower_case(unsigned char c);

struct Completion {
    bool searched = false;             // false: empty token or no such package
    std::vector<std::string> matches;  // matching names, in search order
    std::string line;                  // the line after completion
    int cursor = 0;                    // the cursor after completion
};

// Completes the token that ends at `cursor` in `line` (at most `limit`
// characters long afterwards). The line is only extended when the cursor is
// at its end and there is a match.
Completion complete(const std::string& line, int cursor, size_t limit, SymbolSource& source);

// Lays out names for the match listing: one after another separated by a
// blank, a new row started before a name that would pass column 77.
std::vector<std::string> listing_rows(const std::vector<std::string>& names);

}  // namespace console
