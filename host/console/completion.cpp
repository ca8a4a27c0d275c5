// Tab completion of symbol names against the package tables of a symbol
// source.
#include "host/console/completion.h"

#include <cstring>

namespace console {

// Upper case: 65-90, 192-214, 216-222; lower case: 97-122, 224-246,
// 248-254; partners are 32 codes apart.
bool is_upper_letter(unsigned char c) {
    // Codes 215 and 247 are the multiplication and division signs, which lie inside the Latin-1
    // letter ranges; 223 and 255 are letters but have no partner 32 codes away, so they count as
    // neither case.
    return (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222 && c != 215);
}
bool is_lower_letter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 224 && c <= 254 && c != 247);
}
unsigned char upper_case(unsigned char c) { return is_lower_letter(c) ? static_cast<unsigned char>(c - 32) : c; }
unsigned char lower_case(unsigned char c) { return is_upper_letter(c) ? static_cast<unsigned char>(c + 32) : c; }

static unsigned char invert_case(unsigned char c) {
    return is_upper_letter(c) ? lower_case(c) : upper_case(c);
}

// Whether a text has both upper- and lower-case letters.
static bool is_mixed_case(const std::string& s) {
    bool upper = false, lower = false;
    for (unsigned char c : s) {
        upper = upper || is_upper_letter(c);
        lower = lower || is_lower_letter(c);
    }
    return upper && lower;
}

// The name as the reader would convert it.
static std::string reader_form(const std::string& name, ReadCase rc) {
    std::string out = name;
    for (char& ch : out) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (rc) {
            case ReadCase::UPCASE: c = upper_case(c); break;
            case ReadCase::DOWNCASE: c = lower_case(c); break;
            case ReadCase::PRESERVE: break;
            // The test looks at the whole name, not the single letter: foo becomes FOO and FOO
            // becomes foo, but Foo stays.
            case ReadCase::INVERT: if (!is_mixed_case(name)) c = invert_case(c); break;
        }
        ch = static_cast<char>(c);
    }
    return out;
}

// A stored name written as it would be typed; `mixed` tells whether the
// typed token had both cases (then :INVERT leaves it unchanged).
static std::string typed_form(const std::string& name, ReadCase rc, bool mixed) {
    std::string out = name;
    for (char& ch : out) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (rc) {
            case ReadCase::UPCASE:
            // Lower case serves both modes, because the reader converts whatever is typed to its
            // own case anyway.
            case ReadCase::DOWNCASE: c = lower_case(c); break;
            case ReadCase::PRESERVE: break;
            case ReadCase::INVERT: if (!mixed) c = invert_case(c); break;
        }
        ch = static_cast<char>(c);
    }
    return out;
}

static bool is_token_break(unsigned char c) {
    // strchr also finds the terminating zero, so without the first test a zero byte would count as
    // a break. A colon is no break, which keeps a package prefix in the token.
    return c == ' ' || (c != 0 && std::strchr("\"'`()\\|", c) != nullptr);
}

// The tables to search: (package, external) pairs in order.
struct Table {
    SymbolSource::Package package;
    bool external;
};

static void gather(const std::vector<Table>& tables, const std::string& prefix, SymbolSource& source,
                   std::vector<std::string>& matches) {
    std::vector<std::string> bucket;
    for (const Table& t : tables) {
        for (int b = SymbolSource::BUCKETS - 1; b >= 0; --b) {
            bucket.clear();
            source.bucket_names(t.package, t.external, b, bucket);
            // Names are appended as found, so a name present in two tables is listed twice.
            for (const std::string& name : bucket)
                if (name.compare(0, prefix.size(), prefix) == 0) matches.push_back(name);
        }
    }
}

// The cursor must lie between 0 and the line's length, since the backward scan and substr index
// from it. The early returns hand back line and cursor unchanged, with searched still false when
// no table was looked at.
Completion complete(const std::string& line, int cursor, size_t limit, SymbolSource& source) {
    Completion result;
    result.line = line;
    result.cursor = cursor;
    int start = cursor;
    while (start > 0 && !is_token_break(static_cast<unsigned char>(line[static_cast<size_t>(start - 1)]))) --start;
    std::string token = line.substr(static_cast<size_t>(start), static_cast<size_t>(cursor - start));
    if (token.empty()) return result;

    // The package prefix selects the tables.
    std::vector<Table> tables;
    std::string name;
    size_t colon = token.find(':');
    SymbolSource::Package package;
    bool external_only;
    if (colon == 0) {
        package = source.keyword_package();
        external_only = true;
        // All leading colons are dropped, so :::key gives key; a token of colons alone gives an
        // empty name.
        name = token.substr(token.find_first_not_of(':') == std::string::npos ? token.size()
                                                                               : token.find_first_not_of(':'));
    } else if (colon != std::string::npos) {
        std::string pname = token.substr(0, colon);
        for (char& ch : pname) ch = static_cast<char>(upper_case(static_cast<unsigned char>(ch)));
        package = source.find_package(pname);
        // One colon asks for external symbols only, two for internal ones as well: pkg:fo and
        // pkg::fo both give the name fo, but the first skips the internal table and the use list.
        external_only = !(colon + 1 < token.size() && token[colon + 1] == ':');
        name = token.substr(colon + (external_only ? 1 : 2));
    } else {
        package = source.current_package();
        external_only = false;
        name = token;
    }
    if (package == 0 || name.empty()) return result;
    tables.push_back({package, true});
    if (!external_only) {
        tables.push_back({package, false});
        std::vector<SymbolSource::Package> uses;
        source.use_list(package, uses);
        // Used packages contribute only their externals, after the package's own two tables.
        for (SymbolSource::Package u : uses) tables.push_back({u, true});
    }

    ReadCase rc = source.readtable_case();
    std::string key = reader_form(name, rc);
    result.searched = true;
    gather(tables, key, source, result.matches);
    // With the cursor inside the line the matches are still reported, but nothing is inserted.
    if (result.matches.empty() || static_cast<size_t>(cursor) != line.size()) return result;

    // Extend the token to the common beginning of the matches.
    std::string common = result.matches[0];
    for (const std::string& m : result.matches) {
        size_t n = 0;
        while (n < common.size() && n < m.size() && common[n] == m[n]) ++n;
        common.resize(n);
    }
    // Every match starts with key, so common is never shorter. For con under UPCASE, with CONSP
    // and CONSTANTP found, key is CON and common is CONS, so the S is added in lower case and the
    // line ends in cons.
    if (common.size() > key.size()) {
        std::string extra = typed_form(common.substr(key.size()), rc, is_mixed_case(name));
        result.line = line + extra;
        if (result.line.size() > limit) result.line.resize(limit);
        result.cursor = static_cast<int>(result.line.size());
    }
    return result;
}

std::vector<std::string> listing_rows(const std::vector<std::string>& names) {
    std::vector<std::string> rows;
    std::string row;
    for (const std::string& name : names) {
        // The 1 is the separating blank: a row of 70 takes a name of 6 to reach 77, while a name
        // of 7 starts a new row. An empty row never breaks, so an overlong name gets a row to
        // itself.
        if (!row.empty() && row.size() + 1 + name.size() > 77) {
            rows.push_back(row);
            row.clear();
        }
        if (!row.empty()) row += ' ';
        row += name;
    }
    if (!row.empty()) rows.push_back(row);
    return rows;
}

}  // namespace console
