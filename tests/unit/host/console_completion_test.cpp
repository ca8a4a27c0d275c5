// Tab completion against a fake symbol source: token and package prefix,
// the order of the tables and buckets, the case rules, the match listing.
#include "host/console/completion.h"

#include "fake_platform.h"

#include <gtest/gtest.h>

#include <map>

using console::ReadCase;
using console::SymbolSource;
using console_test::FakeConsole;

namespace {

// Packages 1 TARVEK (system), 2 KEYWORD, 3 USER (uses TARVEK), 4 EMPTY.
class FakeSource final : public SymbolSource {
public:
    // Buckets are chosen so that expected orders can tell tables and buckets apart: CAR in bucket
    // 190 must come before CAR-SAFE and CARS in bucket 3, and names sharing a bucket come in the
    // order added here.
    FakeSource() {
        add(1, true, 5, "DEFUN");
        add(1, true, 5, "DEFMACRO");
        add(1, true, 190, "CAR");
        add(1, true, 3, "CAR-SAFE");
        add(1, true, 3, "CARS");
        add(1, true, 100, "CDR");
        add(1, false, 7, "CARINTERNAL");
        add(2, true, 9, "TEST");
        add(2, true, 9, "TEST-NOT");
        add(3, false, 11, "CARROT");
        add(3, true, 11, "mixedCase");
    }
    // Appends, so order of insertion is order of listing within a bucket. Tests also call this
    // after construction to extend the tables.
    void add(Package p, bool external, int bucket, const std::string& name) {
        tables_[{p, external}][bucket].push_back(name);
    }

    ReadCase readtable_case() override { return read_case; }
    Package current_package() override { return current; }
    Package keyword_package() override { return 2; }
    // The lookup is exact and 0 means no such package. A typed "tarvek:" is found only if the
    // completion code has applied the read case first.
    Package find_package(const std::string& name) override {
        static const std::map<std::string, Package> names = {
            {"TARVEK", 1}, {"CL", 1}, {"KEYWORD", 2}, {"USER", 3}, {"EMPTY", 4}};
        auto it = names.find(name);
        return it == names.end() ? 0 : it->second;
    }
    // Appends to the caller's vector without clearing it.
    void use_list(Package p, std::vector<Package>& out) override {
        if (p == 3) out.push_back(1);
    }
    // Counts the call before looking anything up, so a count of zero proves that no table was
    // searched at all, even an absent one.
    void bucket_names(Package p, bool external, int bucket, std::vector<std::string>& out) override {
        ++bucket_calls;
        auto t = tables_.find({p, external});
        if (t == tables_.end()) return;
        auto b = t->second.find(bucket);
        if (b != t->second.end()) out.insert(out.end(), b->second.begin(), b->second.end());
    }

    ReadCase read_case = ReadCase::UPCASE;
    // Tokens without a package prefix are looked up from here, which is USER, and then through its
    // use list.
    Package current = 3;
    int bucket_calls = 0;

private:
    std::map<std::pair<Package, bool>, std::map<int, std::vector<std::string>>> tables_;
};

}  // namespace

// The completed line is extended by what all matches share: TEST and TEST-NOT turn ":te" into
// ":test", while DEFUN and DEFMACRO share nothing past "def". CARINTERNAL is missing from the
// "(car" matches because it is internal to a package that USER merely uses. A search without
// matches still counts as searched.
TEST(Completion, CompletesAndOrdersMatches) {
    FakeSource src;
    const struct { const char* line; const char* completed; std::vector<std::string> matches; } cases[] = {
        {"(defu", "(defun", {"DEFUN"}},
        {"(DefU", "(DefUn", {"DEFUN"}},                 // the typed part is kept
        {"(def", "(def", {"DEFUN", "DEFMACRO"}},
        // USER external, USER internal, then TARVEK by bucket from 198 down.
        {"(car", "(car", {"CARROT", "CAR", "CAR-SAFE", "CARS"}},
        {"'cd", "'cdr", {"CDR"}},
        {"x \"ca", "x \"car", {"CARROT", "CAR", "CAR-SAFE", "CARS"}},
        {"(foo :te", "(foo :test", {"TEST", "TEST-NOT"}},
        {"tarvek:ca", "tarvek:car", {"CAR", "CAR-SAFE", "CARS"}},  // external only
        {"cl::cari", "cl::carinternal", {"CARINTERNAL"}},
        {"(zzz", "(zzz", {}},
    };
    for (const auto& k : cases) {
        std::string line = k.line;
        console::Completion c = console::complete(line, static_cast<int>(line.size()), 76, src);
        EXPECT_TRUE(c.searched) << k.line;
        EXPECT_EQ(c.line, k.completed) << k.line;
        EXPECT_EQ(c.cursor, static_cast<int>(c.line.size())) << k.line;
        EXPECT_EQ(c.matches, k.matches) << k.line;
    }
}

// Here searched stays false, unlike "(zzz" above, which searches and finds nothing.
TEST(Completion, NothingToDo) {
    FakeSource src;
    for (const char* line : {"(", "(car ", "nopkg:car", "user:", ":", "x|"}) {
        console::Completion c = console::complete(line, static_cast<int>(std::string(line).size()), 76, src);
        EXPECT_FALSE(c.searched) << line;
        EXPECT_EQ(c.line, line);
    }
}

// Position 5 is just after "(defu", with " x)" still following. DEFUN is the sole match, yet
// nothing is inserted.
TEST(Completion, CursorInsideTheLineOnlyLists) {
    FakeSource src;
    std::string line = "(defu x)";
    console::Completion c = console::complete(line, 5, 76, src);
    EXPECT_EQ(c.line, line);
    EXPECT_EQ(c.cursor, 5);
    EXPECT_EQ(c.matches, std::vector<std::string>{"DEFUN"});
}

// With INVERT, "defu" is looked up as "DEFU" and the rest of DEFUN is inverted back to "n".
TEST(Completion, ReadtableCases) {
    FakeSource src;
    src.add(3, false, 20, "lower-name");
    src.add(3, false, 20, "MiXed");
    const struct { ReadCase rc; const char* line; const char* completed; } cases[] = {
        {ReadCase::DOWNCASE, "(LOWER-", "(LOWER-name"},
        {ReadCase::DOWNCASE, "(defu", "(defu"},          // DEFUN is not lower case
        {ReadCase::PRESERVE, "(DEFU", "(DEFUN"},
        {ReadCase::PRESERVE, "(defu", "(defu"},
        {ReadCase::PRESERVE, "(MiX", "(MiXed"},
        {ReadCase::INVERT, "(defu", "(defun"},           // single case: inverted both ways
        {ReadCase::INVERT, "(LOWER-", "(LOWER-NAME"},
        {ReadCase::INVERT, "(MiX", "(MiXed"},            // mixed: unchanged
    };
    for (const auto& k : cases) {
        // The source is shared by all cases, so each one must set its own read case.
        src.read_case = k.rc;
        std::string line = k.line;
        console::Completion c = console::complete(line, static_cast<int>(line.size()), 76, src);
        EXPECT_EQ(c.line, k.completed) << k.line;
    }
}

// 70 blanks and 5 typed characters make 75, so a limit of 76 leaves room for one more letter, the
// "a".
TEST(Completion, CutAtTheLineLimit) {
    FakeSource src;
    src.add(3, false, 1, "LONGNAME-THAT-GOES-ON");
    std::string line = std::string(70, ' ') + "longn";
    console::Completion c = console::complete(line, static_cast<int>(line.size()), 76, src);
    EXPECT_EQ(c.line, std::string(70, ' ') + "longna");
}

// Seven names of 10 and six blanks fill 76 columns exactly; an eighth would need 87.
TEST(Completion, ListingRowsBreakBeforeColumn77) {
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back(std::string(10, static_cast<char>('a' + i)));
    std::vector<std::string> rows = console::listing_rows(names);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 76u);  // seven names and six blanks
    EXPECT_EQ(rows[1], "hhhhhhhhhh iiiiiiiiii jjjjjjjjjj");
}

// Beeps accumulate across both edits, so the 0 checked first makes the later 1 belong to the
// ambiguous "(car". That script has no Enter: editing ends when the keys run out, leaving the
// screen to inspect. Column 6 is the two-character prompt plus "(car".
TEST(Completion, EditorCompletesAndLists) {
    FakeSource src;
    FakeConsole c;
    c.write("> ");
    EXPECT_EQ(c.enter("(defu<Tab> f<Enter>", &src), "(defun f");
    EXPECT_EQ(c.platform.beeps, 0);

    c.write("> ");
    c.platform.keys("(car<Tab>");
    c.core.edit_line(false, false, &src);
    EXPECT_EQ(c.platform.beeps, 1);
    EXPECT_EQ(c.platform.shown_trimmed(1), "> (car");
    EXPECT_EQ(c.platform.shown_trimmed(2), "CARROT CAR CAR-SAFE CARS");
    EXPECT_EQ(c.platform.shown_trimmed(3), "> (car");  // the line again, cursor at its end
    EXPECT_EQ(c.core.screen().cursor_row(), 3);
    EXPECT_EQ(c.core.screen().cursor_col(), 6);
}

// The first edit passes no source; the second passes one, but "(" offers no token, so the bucket
// count must stay zero.
TEST(Completion, EditorWithoutSourceOrTokenDoesNothing) {
    FakeSource src;
    FakeConsole c;
    EXPECT_EQ(c.enter("(defu<Tab><Enter>"), "(defu");
    EXPECT_EQ(c.enter("(<Tab><Enter>", &src), "(");
    EXPECT_EQ(src.bucket_calls, 0);
}
