// Host services for Linux: the file table, opening along the search path,
// backups, full paths, timing, the INI settings, the status line, and the
// built-ins TIME, GET-INTERNAL-RUN-TIME, GET-INTERNAL-REAL-TIME, SYSTEM, GET-KEY.
#include "host/services.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "host/console.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "memory/gc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

#include <cerrno>
#include <cfenv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Keeps the process-wide host state, a fixed table of open files and a clock that leaves out
// waiting, and builds file opening, settings and a few built-ins on them. Slot numbers are the
// handles: host_open fills a slot, and host_close releases it with its path copy. host_startup
// must run before files are opened or times are read, because it fills the console slots and sets
// the clock's origin. Run time is real time minus the waits passed to host_add_wait, which SYSTEM
// uses for the time its program runs.
FileSlot file_table[FILE_TABLE_SIZE];
int transcript_slot = -1;

static long start_ms = 0;
static long waited_ms = 0;

// The monotonic clock is not disturbed when the system time is set. 2 s and 345678901 ns give
// 2345.
static long monotonic_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

long host_real_time() { return monotonic_ms() - start_ms; }
long host_run_time() { return host_real_time() - waited_ms; }
void host_add_wait(long ms) { waited_ms += ms; }

void host_startup(const char* banner) {
    int here;
    set_native_stack_base(reinterpret_cast<char*>(&here));
    start_ms = monotonic_ms();
    waited_ms = 0;
    // Static arrays, not malloc'd strings: host_close refuses these three slots, so free() never
    // reaches them. Slots 1 and 2 share the same stdout stream.
    static char stdin_name[] = "(stdin)", stdout_name[] = "(stdout)", console_name[] = "(console)";
    file_table[SLOT_STDIN] = {stdin, stdin_name, "r", 0};
    file_table[SLOT_STDOUT] = {stdout, stdout_name, "w", 0};
    file_table[SLOT_CONSOLE] = {stdout, console_name, "r+", 0};
    console_init();
    for (const char* p = banner; *p; ++p) console_put_char(static_cast<unsigned char>(*p));
    console_put_char('\n');
}

// ---- the INI file ---------------------------------------------------------------

const char* host_ini_setting(const char* key, const char* default_value) {
    // A found value is returned in this static buffer, so the next successful lookup overwrites it
    // and callers must copy what they keep. Values are cut to 255 characters.
    static char value[256];
    FILE* f = fopen("tarvekwin.ini", "r");
    if (!f) return default_value;
    char line[512];
    bool in_section = false, found = false;
    while (!found && fgets(line, sizeof line, f)) {
        char* s = line;
        while (*s == ' ' || *s == '\t') ++s;
        size_t n = strlen(s);
        while (n > 0 && (s[n - 1] == '\n' || s[n - 1] == '\r' || s[n - 1] == ' ' || s[n - 1] == '\t')) s[--n] = '\0';
        if (*s == '[') {
            in_section = strncasecmp(s, "[Tarvek32]", 10) == 0;
            continue;
        }
        if (!in_section || *s == ';' || *s == '\0') continue;
        char* eq = strchr(s, '=');
        if (!eq) continue;
        char* k_end = eq;
        while (k_end > s && (k_end[-1] == ' ' || k_end[-1] == '\t')) --k_end;
        // The lengths must agree too, or the key "File" would match a "FilePath" line. For
        // "FilePath = lib;src", k_end stops after the "h" and the value becomes "lib;src".
        if (static_cast<size_t>(k_end - s) != strlen(key) || strncasecmp(s, key, strlen(key)) != 0) continue;
        char* v = eq + 1;
        while (*v == ' ' || *v == '\t') ++v;
        snprintf(value, sizeof value, "%s", v);
        found = true;
    }
    fclose(f);
    return found ? value : default_value;
}

// ---- the file table -------------------------------------------------------------

int host_find_free_slot() {
    // The second pass can succeed only if the collection released a slot. The slot found is not
    // reserved, so the caller must fill it before another search.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < FILE_TABLE_SIZE; ++i)
            if (!file_table[i].file) return i;
        if (pass == 0) collect_garbage();
    }
    raise_failure("too many open files");
}

bool host_full_path(const char* name, char* buf) {
    char path[PATH_MAX + 2];
    if (realpath(name, path) == nullptr) {
        // A file that does not exist yet: its directory's full path and its name.
        const char* slash = strrchr(name, '/');
        char dir[PATH_MAX + 2];
        const char* base = name;
        if (slash) {
            size_t n = static_cast<size_t>(slash - name);
            if (n == 0) n = 1;  // "/name"
            if (n >= sizeof dir) return false;
            memcpy(dir, name, n);
            dir[n] = '\0';
            base = slash + 1;
        } else {
            strcpy(dir, ".");
        }
        char real_dir[PATH_MAX + 2];
        if (realpath(dir, real_dir) == nullptr || *base == '\0') return false;
        if (snprintf(path, sizeof path, "%s%s%s", real_dir, strcmp(real_dir, "/") == 0 ? "" : "/", base) >=
            static_cast<int>(sizeof path))
            return false;
    }
    // Up to 62 characters and the terminating NUL make the 63 bytes promised for buf, which stays
    // untouched on failure.
    if (strlen(path) > 62) return false;
    strcpy(buf, path);
    return true;
}

int host_open(const char* name, const char* mode) {
    // Comes first because it may collect garbage or raise an error; at that point neither the path
    // copy nor the stream exists, so neither can leak.
    int slot = host_find_free_slot();
    char full[64];
    const char* path = host_full_path(name, full) ? full : name;
    char* copy = strdup(path);
    if (!copy) raise_failure("insufficient memory");
    FILE* f = fopen(name, mode);
    if (!f) {
        free(copy);
        return -1;
    }
    FileSlot& s = file_table[slot];
    s.file = f;
    s.path = copy;
    s.offset = 0;
    // Reopening with "w" would empty the file just written, so the stored mode becomes "r+", and
    // "wb" becomes "r+b", which with its NUL fills the four bytes.
    if (mode[0] == 'w') snprintf(s.mode, sizeof s.mode, "r+%s", mode[strlen(mode) - 1] == 'b' ? "b" : "");
    else snprintf(s.mode, sizeof s.mode, "%.3s", mode);
    return slot;
}

int host_open_binary(const char* name, const char* mode) {
    char m[8];
    snprintf(m, sizeof m, "%sb", mode);
    return host_open(name, m);
}

void host_close(int slot) {
    if (slot <= SLOT_CONSOLE || slot >= FILE_TABLE_SIZE || !file_table[slot].file) return;
    if (slot == transcript_slot) transcript_slot = -1;
    fclose(file_table[slot].file);
    free(file_table[slot].path);
    file_table[slot] = {nullptr, nullptr, "", 0};
}

int host_open_search(const char* name, bool binary) {
    auto open_read = [binary](const char* n) { return binary ? host_open_binary(n, "r") : host_open(n, "r"); };
    if (strchr(name, '/') && strchr(name, '\\')) return open_read(name);
    const char* env = getenv("TARVEKPATH");
    char path[128];
    // The INI setting wins over the environment variable. The text is copied because the loop
    // overwrites its separators with NUL.
    snprintf(path, sizeof path, "%s", host_ini_setting("FilePath", env ? env : ""));
    char candidate[512];
    // The first entry that opens wins: "lib;src/" with the name "a" tries "lib/a", then "src/a",
    // and at last plain "a".
    for (char* entry = path; *path;) {
        char* end = strchr(entry, ';');
        if (end) *end = '\0';
        size_t n = strlen(entry);
        bool sep = n > 0 && entry[n - 1] != '/' && entry[n - 1] != '\\';
        snprintf(candidate, sizeof candidate, "%s%s%s", entry, sep ? "/" : "", name);
        int slot = open_read(candidate);
        if (slot >= 0) return slot;
        if (!end) break;
        entry = end + 1;
    }
    return open_read(name);
}

bool host_make_backup(const char* name) {
    char backup[512];
    size_t n = strlen(name);
    if (n + 5 > sizeof backup) return false;
    size_t cut = n;
    // Looks backwards for the extension, but not beyond the last path component: "src/a.lsp" gives
    // "src/a.bak", while "d.x/a" gives "d.x/a.bak".
    for (size_t i = n; i-- > 0;) {
        if (name[i] == '.') {
            cut = i;
            break;
        }
        if (name[i] == '/' || name[i] == '\\') break;
    }
    memcpy(backup, name, cut);
    strcpy(backup + cut, ".bak");
    remove(backup);
    return rename(name, backup) == 0;
}

// ---- the status line --------------------------------------------------------------

void host_status_line() {
    char text[256];
    snprintf(text, sizeof text, "\n[ Free: %ld, Total: %ld, GC calls: %ld,\n  Edepth: %d, Adepth %d, Sdepth: %d ]",
             static_cast<long>(mem.free_nodes), static_cast<long>(mem.total_bytes),
             static_cast<long>(mem.collections), static_cast<int>(eval_sp - eval_stack),
             static_cast<int>(arg_stack + ARG_STACK_SIZE - arg_sp), static_cast<int>(native_stack_left()));
    err_put(text);
    console_flush();
}

// ---- built-ins --------------------------------------------------------------------

Node sf_time() {
    Node form = next_arg();
    last_arg();
    // Run time, not real time, so waits added during the evaluation do not count. An elapsed 1234
    // ms prints as 1.23 seconds.
    long start = host_run_time();
    Node v = eval(form);
    long elapsed = host_run_time() - start;
    // Keep the form's values while the line is printed.
    int n = result_count;
    Node* saved = arg_sp;
    for (int i = 0; i < n; ++i) push_arg(results[i]);
    char text[64];
    snprintf(text, sizeof text, "The evaluation took %.2f seconds.\n", static_cast<double>(elapsed) / 1000.0);
    trace_put(text);
    console_flush();
    for (int i = 0; i < n; ++i) results[i] = saved[i];
    result_count = n;
    arg_sp = saved;
    return v;
}

Node fn_get_internal_run_time() {
    last_arg();
    return make_fixnum(static_cast<int32_t>(host_run_time()));
}

Node fn_get_internal_real_time() {
    last_arg();
    return make_fixnum(static_cast<int32_t>(host_real_time()));
}

// Runs a program and waits for it; 0 when it started, else the errno.
static int run_program(const char* shell, const char* command) {
    int report[2];
    // The pipe tells a failed exec from a good one. Close-on-exec shuts the child's write end when
    // the program starts, so the parent reads end of file; if exec fails, the child sends its
    // errno instead.
    if (pipe2(report, O_CLOEXEC) != 0) return errno;
    console_flush();
    // Buffered output goes out before the fork, so it appears ahead of the program's output and
    // the child inherits no unwritten copy.
    fflush(nullptr);
    console_suspend();
    pid_t pid = fork();
    if (pid < 0) {
        int e = errno;
        console_resume();
        close(report[0]);
        close(report[1]);
        return e;
    }
    if (pid == 0) {
        close(report[0]);
        if (command) execl(shell, shell, "-c", command, static_cast<char*>(nullptr));
        else execl(shell, shell, static_cast<char*>(nullptr));
        int e = errno;
        ssize_t w = write(report[1], &e, sizeof e);
        (void)w;
        _exit(127);
    }
    // The parent must drop its own write end first, or the read below would never see end of file.
    close(report[1]);
    int e = 0;
    ssize_t got = read(report[0], &e, sizeof e);
    close(report[0]);
    long before = monotonic_ms();
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    console_resume();
    host_add_wait(monotonic_ms() - before);
    // Only a complete errno counts as a failure to start. The program's own exit status is not
    // passed on.
    return got == static_cast<ssize_t>(sizeof e) ? e : 0;
}

Node fn_system() {
    const char* shell = "/bin/sh";
    int e;
    if (more_args()) {
        Node command = next_string();
        last_arg();
        // The command text is copied: it lies in vector space.
        char* copy = strdup(string_text(command));
        if (!copy) raise_failure("insufficient memory");
        e = run_program(shell, copy);
        free(copy);
    } else {
        // Without an argument the user's own shell runs, with no "-c"; a command text goes to
        // /bin/sh instead.
        const char* user_shell = getenv("SHELL");
        e = run_program(user_shell && *user_shell ? user_shell : shell, nullptr);
    }
    return e == 0 ? sym_t : make_fixnum(e);
}

Node fn_get_key() {
    last_arg();
    return make_fixnum(console_get_key());
}
