// Workspace images: a round trip keeps the heap's identity structure and
// invariants; truncated, extended and damaged images are refused or restored
// without harm; a failed save leaves the earlier file as it was.
#include "memory/image.h"

#include "eval/context.h"
#include "eval/eval.h"
#include "host/services.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/gc.h"
#include "../heap_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string scratch_dir;

// Removes the scratch directory and the files in it (at exit).
void remove_scratch() {
    DIR* d = opendir(scratch_dir.c_str());
    for (dirent* e; d && (e = readdir(d));) {
        std::string name = scratch_dir + "/" + e->d_name;
        if (e->d_name[0] == '.') continue;
        if (unlink(name.c_str()) != 0) {  // the directory of the failed-save test
            std::string inside = name + "/inside";
            unlink(inside.c_str());
            rmdir(name.c_str());
        }
    }
    if (d) closedir(d);
    rmdir(scratch_dir.c_str());
}

// A scratch directory for the image files of this program.
const std::string& scratch() {
    if (scratch_dir.empty()) {
        const char* base = getenv("TMPDIR");
        std::string t = std::string(base && *base ? base : "/tmp") + "/tarvek-image-XXXXXX";
        std::vector<char> buf(t.begin(), t.end());
        buf.push_back('\0');
        EXPECT_NE(mkdtemp(buf.data()), nullptr);
        scratch_dir = buf.data();
        atexit(remove_scratch);
    }
    return scratch_dir;
}

std::string path_of(const char* name) { return scratch() + "/" + name; }

// The heap with the console slots marked used, as host start-up leaves them.
void setup() {
    test_heap_init();
    for (int i = 0; i <= SLOT_CONSOLE; ++i)
        if (!file_table[i].file) file_table[i].file = i == 0 ? stdin : stdout;
}

// Reads and evaluates one expression; the unbound marker stands for an error.
Node evaluate_in_context(Node stream) {
    Node form = NIL;
    protect(&form);
    Node value = unbound_marker;
    if (read_expression(stream, &form, false, false)) value = eval(form);
    unprotect(1);
    return value;
}

Node eval_text(const char* text) {
    Node stream = new_ustream();
    protect(&stream);
    for (const char* p = text; *p; ++p) ustream_put(stream, static_cast<unsigned char>(*p));
    Context cx;
    begin_context(&cx, CTX_ERROR, NIL);
    Node value = unbound_marker;
    if (_setjmp(cx.jump) == 0) value = evaluate_in_context(stream);
    end_context(&cx);
    unprotect(1);
    return value;
}

// The printed form of the value of an expression.
std::string eval_print(const char* text) {
    std::string wrapped = std::string("(format nil \"~S\" ") + text + ")";
    Node v = eval_text(wrapped.c_str());
    if (!is_string(v)) return "<error>";
    return std::string(string_text(v), string_length(v));
}

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(f);
    return bytes;
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

int32_t free_list_length() {
    int32_t n = 0;
    for (Node f = free_list; f != NIL; f = word1(f)) ++n;
    return n;
}

// Builds structure worth keeping: shared and circular lists, a closure, a
// structure, a hash table, an object, a package with a symbol, numbers.
void build_world() {
    const char* forms[] = {
        "(setq shared (list 1 2) pair (cons shared shared) circ (list 'a 'b))",
        "(setf (cdr (cdr circ)) circ)",
        "(defun adder (n) (lambda (x) (+ x n)))",
        "(setq add5 (adder 5))",
        "(defstruct pt x y)",
        "(setq p (make-pt :x 1 :y \"two\") h (make-hash-table :test #'equal))",
        "(setf (gethash \"k\" h) p)",
        "(setf (get 'foo 'prop) 42)",
        "(setq zed (intern \"ZED\" (make-package \"IMGPKG\")))",
        "(set zed 'zed-value)",
        "(setq cls (send class :new '(a)))",
        "(send cls :answer :geta '() '(a))",
        "(setq obj (send cls :new))",
        "(setq nums (list 1.5 2/3 #c(1 2) -7 (* 12345678901 98765432109) #\\x \"s\\\"t\" (vector 1 shared)))",
    };
    for (const char* f : forms) ASSERT_NE(eval_text(f), unbound_marker) << f;
}

void expect_world() {
    EXPECT_EQ(eval_print("(list (eq (car pair) (cdr pair)) (eq (car pair) shared) (eq (cddr circ) circ))"), "(T T T)");
    EXPECT_EQ(eval_print("(list (funcall add5 10) (pt-y p) (eq (gethash \"k\" h) p) (get 'foo 'prop))"),
              "(15 \"two\" T 42)");
    EXPECT_EQ(eval_print("(list (symbol-value (find-symbol \"ZED\" \"IMGPKG\")) (send obj :geta))"), "(ZED-VALUE NIL)");
    EXPECT_EQ(eval_print("nums"), "(1.5 2/3 #C(1 2) -7 1219326311336229232209 #\\x \"s\\\"t\" #(1 (1 2)))");
    EXPECT_EQ(eval_print("(eq (aref (car (last nums)) 1) shared)"), "T");
}

// The good image of the test world, saved once.
const std::vector<uint8_t>& good_image() {
    static std::vector<uint8_t> bytes;
    if (bytes.empty()) {
        build_world();
        EXPECT_TRUE(save_image(path_of("good.wks").c_str()));
        bytes = read_bytes(path_of("good.wks"));
    }
    return bytes;
}

TEST(Image, RoundTripKeepsStructureAndInvariants) {
    setup();
    const std::vector<uint8_t>& good = good_image();
    ASSERT_GT(good.size(), 1000u);
    EXPECT_TRUE(check_image(good.data(), good.size()));
    ASSERT_NE(eval_text("(setq shared 'changed pair nil circ nil add5 nil nums nil)"), unbound_marker);
    ASSERT_TRUE(load_image(path_of("good.wks").c_str()));
    if (!gc_stress) {
        EXPECT_EQ(mem.collections, 1);
    }
    EXPECT_EQ(eval_sp, eval_stack_top());
    EXPECT_EQ(context_chain, nullptr);
    expect_world();
    collect_garbage();
    EXPECT_EQ(free_list_length(), mem.free_nodes);
    // The restored heap saves and restores again.
    EXPECT_TRUE(save_image(path_of("again.wks").c_str()));
    ASSERT_TRUE(load_image(path_of("again.wks").c_str()));
    expect_world();
}

TEST(Image, RefusesForeignAndTruncatedImages) {
    setup();
    const std::vector<uint8_t> good = good_image();
    std::vector<uint8_t> bad = good;
    bad[0] ^= 1;  // another function table
    EXPECT_FALSE(check_image(bad.data(), bad.size()));
    bad = good;
    bad.push_back(0);  // something after the data section
    EXPECT_FALSE(check_image(bad.data(), bad.size()));
    // Every truncation is refused: the data section must be complete.
    size_t step = gc_stress ? 997 : 1;
    for (size_t n = 0; n < good.size(); n += (n < 2048 || n + 512 > good.size()) ? step : 613)
        ASSERT_FALSE(check_image(good.data(), n)) << "kept " << n << " bytes";
    // A refused file leaves the running heap as it was.
    write_bytes(path_of("cut.wks"), std::vector<uint8_t>(good.begin(), good.end() - 1));
    ASSERT_NE(eval_text("(setq marker 'kept)"), unbound_marker);
    int32_t collections = mem.collections;
    EXPECT_FALSE(load_image(path_of("cut.wks").c_str()));
    EXPECT_FALSE(load_image(path_of("missing.wks").c_str()));
    EXPECT_EQ(mem.collections, collections);
    EXPECT_EQ(eval_print("marker"), "KEPT");
}

// Damaged images: every one is refused or restores into a heap that collects
// soundly and evaluates without harm (damage in strings, or an offset turned
// into another node of a fitting type, cannot be told from intent).
TEST(Image, DamagedImagesAreRefusedOrHarmless) {
    setup();
    const std::vector<uint8_t> good = good_image();
    const uint8_t masks[] = {0x01, 0x80, 0xFF};
    size_t stride = gc_stress ? 4999 : 97;
    int refused = 0, restored = 0;
    for (size_t at = 0; at < good.size(); at += stride) {
        for (uint8_t mask : masks) {
            std::vector<uint8_t> bad = good;
            bad[at] ^= mask;
            if (!check_image(bad.data(), bad.size())) {
                ++refused;
                continue;
            }
            ++restored;
            write_bytes(path_of("flip.wks"), bad);
            ASSERT_TRUE(load_image(path_of("flip.wks").c_str())) << "byte " << at;
            collect_garbage();
            ASSERT_EQ(free_list_length(), mem.free_nodes) << "byte " << at;
            // The damage may have changed any definition: errors are fine.
            eval_text("(list (+ 1 2) (format nil \"~S\" (list-all-packages)) (gc))");
            collect_garbage();
        }
    }
    EXPECT_GT(refused, 0);
    ASSERT_TRUE(load_image(path_of("good.wks").c_str()));
    expect_world();
}

// Several random bytes replaced at once (a fixed seed, so runs repeat).
TEST(Image, RandomlyDamagedImagesAreRefusedOrHarmless) {
    setup();
    const std::vector<uint8_t> good = good_image();
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (int round = 0; round < (gc_stress ? 20 : 400); ++round) {
        std::vector<uint8_t> bad = good;
        for (int k = 0; k < 3; ++k) bad[next() % bad.size()] = static_cast<uint8_t>(next());
        if (!check_image(bad.data(), bad.size())) continue;
        write_bytes(path_of("random.wks"), bad);
        ASSERT_TRUE(load_image(path_of("random.wks").c_str())) << "round " << round;
        collect_garbage();
        ASSERT_EQ(free_list_length(), mem.free_nodes) << "round " << round;
        eval_text("(list (+ 1 2) (format nil \"~S\" (list-all-packages)) (gc))");
    }
    ASSERT_TRUE(load_image(path_of("good.wks").c_str()));
    expect_world();
}

// The header word and the fixnum and character tables (type and value of
// each record, which follow the 28-byte header): damage is always refused.
TEST(Image, DamagedHeaderAndTablesAreRefused) {
    setup();
    const std::vector<uint8_t> good = good_image();
    std::vector<size_t> positions = {0, 1, 2, 3};
    for (size_t k = 0; k < 640; k += gc_stress ? 97 : 1)
        for (size_t b = 0; b < 5; ++b) positions.push_back(28 + 9 * k + b);
    for (size_t at : positions) {
        std::vector<uint8_t> bad = good;
        bad[at] ^= 0x41;
        EXPECT_FALSE(check_image(bad.data(), bad.size())) << "byte " << at;
    }
}

bool temp_files_left() {
    DIR* d = opendir(scratch().c_str());
    bool found = false;
    for (dirent* e; d && (e = readdir(d));)
        if (strstr(e->d_name, ".wks.")) found = true;
    if (d) closedir(d);
    return found;
}

TEST(Image, FailedSaveKeepsThePreviousFile) {
    setup();
    const std::vector<uint8_t> good = good_image();
    std::string target = path_of("keep.wks");
    write_bytes(target, good);
    // A file size limit makes the write fail part-way.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = save_image(target.c_str());
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_EQ(read_bytes(target), good);
    EXPECT_FALSE(temp_files_left());
    // A target that cannot be replaced (a directory) is refused the same way.
    std::string dir = path_of("dir.wks");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    write_bytes(dir + "/inside", good);
    EXPECT_FALSE(save_image(dir.c_str()));
    EXPECT_EQ(read_bytes(dir + "/inside"), good);
    EXPECT_FALSE(temp_files_left());
    EXPECT_FALSE(save_image(path_of("no-such-dir/x.wks").c_str()));
}

}  // namespace
