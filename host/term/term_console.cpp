// The glue between the console core on a terminal and the interpreter: the
// transcript, the actions of the line editor and of the periodic check
// (carried out here, after the core has returned, so that no transfer
// crosses its frames), the symbol tables for completion, the history file.
#include "host/term/term_console.h"

#include "eval/context.h"
#include "eval/errors.h"
#include "host/console/console_core.h"
#include "host/services.h"
#include "host/term/terminal.h"
#include "memory/node.h"
#include "startup/fatal.h"
#include "startup/system_symbols.h"
#include "symbols/packages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using console::ConsoleCore;
using console::EditAction;
using console::EditResult;

// The packages of the interpreter as completion sees them. Reads the heap
// only: it neither allocates nor raises.
class PackageSource final : public console::SymbolSource {
public:
    console::ReadCase readtable_case() override {
        Node v = special_value(sym_readtable_case);
        if (v == kw_downcase) return console::ReadCase::DOWNCASE;
        if (v == kw_preserve) return console::ReadCase::PRESERVE;
        if (v == kw_invert) return console::ReadCase::INVERT;
        return console::ReadCase::UPCASE;
    }
    Package current_package() override { return live(special_value(sym_package_var)); }
    Package keyword_package() override { return live(package_keyword); }
    Package find_package(const std::string& name) override {
        return live(find_package_by_name(name.data(), static_cast<uint32_t>(name.size())));
    }
    void use_list(Package p, std::vector<Package>& out) override {
        for (Node l = element(Node{p}, PK_USES); is_cons(l); l = cdr(l))
            if (Package u = live(car(l))) out.push_back(u);
    }
    void bucket_names(Package p, bool external, int bucket, std::vector<std::string>& out) override {
        Node table = element(Node{p}, external ? PK_EXTERNAL : PK_INTERNAL);
        if (!is_vector(table) || static_cast<uint32_t>(bucket) >= node_count(table)) return;
        for (Node l = element(table, static_cast<uint32_t>(bucket)); is_cons(l); l = cdr(l)) {
            Node s = car(l);
            if (!is_symbol(s) || !is_string(symbol_pname(s))) continue;
            Node name = symbol_pname(s);
            out.emplace_back(string_text(name), string_length(name));
        }
    }

private:
    static Package live(Node p) { return is_live_package(p) ? node_offset(p) : 0; }
};

// Owned for the whole run once started (never freed: late output may come).
term::Terminal* terminal = nullptr;
ConsoleCore* core = nullptr;
PackageSource* source = nullptr;
bool active = false;
int pump_countdown = 1;
// Set while the glue carries out an editor action (Ctrl+T): its output runs
// no periodic check, so keys typed meanwhile stay for the editor.
bool carrying_out = false;
char history_path[4096];
long history_version = 0;

void transcript_put(int c) {
    if (transcript_slot < 0) return;
    if (FILE* f = host_file(transcript_slot)) fputc(c, f);
}

// The newline of a reset, on the screen and in the transcript.
void reset_newline() {
    core->put_char('\n');
    transcript_put('\n');
}

// Open files stay open while the editor waits; their buffers are written
// out, so that nothing is lost if the program is ended meanwhile.
void flush_open_files() {
    for (int i = SLOT_CONSOLE + 1; i < FILE_TABLE_SIZE; ++i)
        if (file_table[i].file) fflush(file_table[i].file);
}

// TARVEK_HISTORY names the history file; set but empty, there is none;
// unset, it is ~/.tarvek_history.
void find_history_path() {
    history_path[0] = 0;
    const char* env = getenv("TARVEK_HISTORY");
    if (env) {
        if (*env && strlen(env) < sizeof history_path) strcpy(history_path, env);
        return;
    }
    const char* home = getenv("HOME");
    if (home && *home) snprintf(history_path, sizeof history_path, "%s/.tarvek_history", home);
    if (strlen(history_path) >= sizeof history_path - 1) history_path[0] = 0;
}

void save_history() {
    if (!history_path[0] || core->history().version() == history_version) return;
    history_version = core->history().version();
    core->history().save(history_path);
}

// "Lines" of the INI file: rows of the grid (a bad value gives 25).
int setting_lines() {
    const char* text = host_ini_setting("Lines", "25");
    char* end = nullptr;
    long n = strtol(text, &end, 10);
    if (end == text || n <= 0) return 25;
    if (n < 3) return 3;
    if (n > 1000) return 1000;
    return static_cast<int>(n);
}

bool mouse_wanted() {
    const char* v = getenv("TARVEK_MOUSE");
    return !(v && (strcmp(v, "0") == 0 || strcmp(v, "off") == 0 || strcmp(v, "no") == 0));
}

void stop_at_exit() { term_console_stop(); }

}  // namespace

bool term_console_start() {
    if (active) return true;
    int cols, rows;
    if (!term::Terminal::is_terminal(&cols, &rows)) return false;
    int lines = setting_lines();
    if (cols < console::COLUMNS || rows < lines) {
        fprintf(stderr,
                "The terminal has %d columns and %d rows; the console needs %d columns and %d rows, "
                "so the plain console is used.\n",
                cols, rows, console::COLUMNS, lines);
        return false;
    }
    if (!terminal) {
        terminal = new term::Terminal(lines, term::charset_from_environment(), mouse_wanted());
        core = new ConsoleCore(*terminal, lines);
        source = new PackageSource();
        terminal->attach(core);
        terminal->set_wait_hook(host_add_wait);
        find_history_path();
        if (history_path[0]) core->history().load(history_path);
        history_version = core->history().version();
        atexit(stop_at_exit);
    }
    if (!terminal->start()) return false;
    active = true;
    return true;
}

bool term_console_active() { return active; }

void term_console_stop() {
    if (!active) return;
    active = false;
    core->flush();
    save_history();
    terminal->stop();
}

void term_console_suspend() {
    if (!active) return;
    core->flush();
    terminal->suspend();
}

void term_console_resume() {
    if (active) terminal->resume();
}

int term_get_char() {
    if (core->line_pending()) return core->take_char();
    carrying_out = false;
    flush_open_files();
    bool resume = false;
    for (;;) {
        EditResult r = core->edit_line(break_level > 0, resume, source);
        resume = false;
        save_history();
        if (r.newline) reset_newline();
        switch (r.action) {
            case EditAction::LINE: {
                const std::string& line = core->editor().finished_line();
                if (transcript_slot >= 0)
                    if (FILE* f = host_file(transcript_slot)) fwrite(line.data(), 1, line.size(), f);
                return core->take_char();
            }
            case EditAction::END_OF_INPUT:
            case EditAction::END_OF_FILE:
                return -1;
            case EditAction::TOP_LEVEL:
                to_top_level();
            case EditAction::CLEAN_UP:
                clean_up();
            case EditAction::CONTINUE:
                continue_break();
            case EditAction::STATUS:
                carrying_out = true;
                host_status_line();
                carrying_out = false;
                resume = true;
                break;
            case EditAction::SAVE:
                resume = true;  // no workspace menu on a terminal
                break;
            case EditAction::DROPPED_FILES:
            case EditAction::MENU:
                break;  // nothing on a terminal queues these
        }
    }
}

void term_put_char(int c) {
    if (!carrying_out) term_periodic_check();
    core->put_char(c);
    transcript_put(c);
}

int term_column() { return core->column(); }

void term_flush() {
    core->flush();
    terminal->flush_now();
}

void term_discard_line() { core->discard_line(); }

int term_get_key() { return core->get_key(); }

void term_periodic_check() {
    // Pumping costs a system call; the clock is read every 16th call and
    // events are taken every few milliseconds.
    if (--pump_countdown > 0) return;
    pump_countdown = 16;
    if (!active || !terminal->pump_due()) return;
    switch (core->periodic_check()) {
        case console::CheckAction::NONE:
            return;
        case console::CheckAction::BREAK:
            reset_newline();
            enter_break("**BREAK**", unbound_marker);
            return;
        case console::CheckAction::TOP_LEVEL:
            reset_newline();
            to_top_level();
        case console::CheckAction::STATUS:
            host_status_line();
            return;
        case console::CheckAction::END_OF_INPUT:
            shut_down();  // the terminal is gone while a program runs
    }
}
