// The transcript runner: feeds the inputs of a .lsp transcript to the
// interpreter through a pipe and compares the console output with the
// expected lines. Usage: lisp_runner INTERPRETER TRANSCRIPT
//
// Transcript format:
//   > form            one input line (">> " continues the input)
//   expected lines    the exact output for the inputs before, prompts left out;
//                     lines before the first input: the start-up output
//   ;; comment        ignored anywhere
// Directives before the first input:
//   ; args: WORDS     command-line words for the interpreter
//   ; env: NAME=VALUE environment for the interpreter
//   ; exit: N         expected exit status (default 0)
//   ; skip: REASON    the file is skipped (reported, exit status 0)
//   ; file: NAME ... ; end   a file written into the scratch directory
//   ; raw             compare the whole output, banner and prompts included;
//                     every line after the header is expected output
//   ; input: TEXT     a line of input (for raw transcripts)
// In expected lines, {addr} matches the hexadecimal address of a node.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <climits>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const BANNER = "TARVEK version 3.04 CL\nCopyright (c) the TARVEK developers\n";

struct Case {
    std::string input;                  // the text fed (with newlines)
    std::vector<std::string> expected;  // expected output lines
    int line;                           // line of the input in the transcript
};

struct Transcript {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::vector<std::pair<std::string, std::string>> files;
    int exit_status = 0;
    bool raw = false;
    std::string skip;
    std::vector<Case> cases;
};

bool starts_with(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::vector<std::string> split_words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

Transcript parse(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        exit(2);
    }
    Transcript t;
    std::string line;
    int lineno = 0;
    bool header = true;
    t.cases.push_back({"", {}, 0});  // output before the first prompt
    while (std::getline(in, line)) {
        ++lineno;
        if (starts_with(line, ";;")) continue;
        if (header && starts_with(line, "; ")) {
            std::string d = line.substr(2);
            if (starts_with(d, "args:")) t.args = split_words(d.substr(5));
            else if (starts_with(d, "env:")) t.env.push_back(d.substr(5));
            else if (starts_with(d, "exit:")) t.exit_status = atoi(d.c_str() + 5);
            else if (starts_with(d, "skip:")) t.skip = d.substr(5);
            else if (d == "raw") t.raw = true;
            else if (starts_with(d, "input: ")) t.cases.front().input += d.substr(7) + "\n";
            else if (starts_with(d, "file:")) {
                std::string name = d.substr(5);
                while (!name.empty() && name[0] == ' ') name.erase(0, 1);
                std::string body, l;
                while (std::getline(in, l)) {
                    ++lineno;
                    if (l == "; end") break;
                    body += l + "\n";
                }
                t.files.emplace_back(name, body);
            } else {
                header = false;  // start-up output that looks like a comment
                t.cases.back().expected.push_back(line);
            }
            continue;
        }
        if (!t.raw && (starts_with(line, "> ") || line == ">")) {
            header = false;
            t.cases.push_back({line.size() > 2 ? line.substr(2) + "\n" : "\n", {}, lineno});
        } else if (starts_with(line, ">> ") && t.cases.size() > 1 && t.cases.back().expected.empty()) {
            t.cases.back().input += line.substr(3) + "\n";
        } else {
            header = false;
            t.cases.back().expected.push_back(line);
        }
    }
    return t;
}

std::string make_scratch_dir() {
    const char* base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tarvek-test-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        perror("mkdtemp");
        exit(2);
    }
    return buf.data();
}

void remove_tree(const std::string& dir) {
    std::string cmd = "rm -rf '" + dir + "'";
    if (system(cmd.c_str()) != 0) std::cerr << "could not remove " << dir << "\n";
}

// Runs the interpreter with `input` on its standard input; returns its merged
// output and exit status.
std::string run(const char* program, const Transcript& t, const std::string& input,
                const std::string& dir, int* status) {
    int in_pipe[2], out_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0) {
        perror("pipe");
        exit(2);
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        dup2(out_pipe[1], 2);
        close(in_pipe[0]); close(in_pipe[1]); close(out_pipe[0]); close(out_pipe[1]);
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("TARVEK_HISTORY", "", 1);
        unsetenv("TARVEKPATH");
        for (const auto& e : t.env) putenv(strdup(e.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program));
        for (const auto& a : t.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    signal(SIGPIPE, SIG_IGN);
    fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
    std::string out;
    size_t written = 0;
    bool in_open = true;
    char buf[65536];
    for (;;) {
        pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {in_pipe[1], POLLOUT, 0}};
        int nfds = in_open ? 2 : 1;
        if (poll(fds, nfds, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (in_open && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            if (written < input.size()) {
                ssize_t n = write(in_pipe[1], input.data() + written, input.size() - written);
                if (n > 0) written += static_cast<size_t>(n);
                else if (n < 0 && errno != EAGAIN) written = input.size();
            }
            if (written >= input.size()) {
                close(in_pipe[1]);
                in_open = false;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t n = read(out_pipe[0], buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
    }
    if (in_open) close(in_pipe[1]);
    close(out_pipe[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return out;
}

// The length of the prompt at the start of a line, or 0: "> ", "N> ",
// "PACKAGE> " or "PACKAGE N> ".
size_t prompt_length(const std::string& s) {
    auto name_char = [](char c) { return isalnum(static_cast<unsigned char>(c)) || strchr("_.*+%-", c); };
    size_t i = 0;
    if (i < s.size() && isalpha(static_cast<unsigned char>(s[i]))) {
        while (i < s.size() && name_char(s[i])) ++i;
        if (i + 1 < s.size() && s[i] == '>' && s[i + 1] == ' ') return i + 2;
        if (i < s.size() && s[i] == ' ') ++i;
        else return 0;
    }
    size_t digits = i;
    while (i < s.size() && isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (digits > 0 && i == digits) return 0;  // a package name needs a level after it
    if (i + 1 < s.size() && s[i] == '>' && s[i + 1] == ' ') return i + 2;
    return 0;
}

// Splits the output into lines with the prompts removed. A final line
// without a newline that holds only prompts is dropped.
std::vector<std::string> output_lines(std::string out, bool raw) {
    if (!raw && out.rfind(BANNER, 0) == 0) out.erase(0, strlen(BANNER));
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos <= out.size()) {
        size_t nl = out.find('\n', pos);
        bool terminated = nl != std::string::npos;
        std::string line = out.substr(pos, terminated ? nl - pos : std::string::npos);
        bool had_prompt = false;
        if (!raw) {
            size_t n;
            while ((n = prompt_length(line)) > 0) {
                line.erase(0, n);
                had_prompt = true;
            }
        }
        if (!terminated) {
            if (raw && line == "> ") break;  // the prompt waiting at end of input
            if (!line.empty() || (!had_prompt && pos < out.size())) lines.push_back(line);
            break;
        }
        lines.push_back(line);
        pos = nl + 1;
    }
    return lines;
}

// An expected line matches exactly, except that "{addr}" stands for the
// hexadecimal address of a node.
bool line_matches(const std::string& expected, const std::string& actual) {
    if (expected.find("{addr}") == std::string::npos) return expected == actual;
    size_t e = 0, a = 0;
    while (e < expected.size()) {
        if (expected.compare(e, 6, "{addr}") == 0) {
            size_t start = a;
            while (a < actual.size() && isxdigit(static_cast<unsigned char>(actual[a]))) ++a;
            if (a == start) return false;
            e += 6;
        } else {
            if (a >= actual.size() || expected[e] != actual[a]) return false;
            ++e;
            ++a;
        }
    }
    return a == actual.size();
}

std::string show(const std::string& s) {
    std::string r;
    for (unsigned char c : s) {
        if (c == '\t') r += "\\t";
        else if (c < 32 || c == 127) {
            char b[8];
            snprintf(b, sizeof b, "\\%03o", c);
            r += b;
        } else r += static_cast<char>(c);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: lisp_runner INTERPRETER TRANSCRIPT\n";
        return 2;
    }
    Transcript t = parse(argv[2]);
    if (!t.skip.empty()) {
        std::cout << "skipped:" << t.skip << "\n";
        return 0;
    }
    std::string dir = make_scratch_dir();
    for (const auto& f : t.files) {
        std::ofstream o(dir + "/" + f.first, std::ios::binary);
        o << f.second;
    }
    std::string input;
    std::vector<std::string> expected;
    std::vector<size_t> owner;  // case index of each expected line
    for (size_t i = 0; i < t.cases.size(); ++i) {
        input += t.cases[i].input;
        for (const auto& l : t.cases[i].expected) {
            expected.push_back(l);
            owner.push_back(i);
        }
    }
    char program[PATH_MAX];
    if (!realpath(argv[1], program)) {
        perror(argv[1]);
        return 2;
    }
    int status = 0;
    std::string out = run(program, t, input, dir, &status);
    remove_tree(dir);
    std::vector<std::string> actual = output_lines(out, t.raw);
    // Trailing empty expected lines are not significant.
    while (!expected.empty() && expected.back().empty()) {
        expected.pop_back();
        owner.pop_back();
    }
    while (!actual.empty() && actual.back().empty()) actual.pop_back();

    size_t n = std::min(expected.size(), actual.size());
    size_t bad = n;
    for (size_t i = 0; i < n; ++i)
        if (!line_matches(expected[i], actual[i])) {
            bad = i;
            break;
        }
    bool ok = bad == n && expected.size() == actual.size() && status == t.exit_status;
    if (ok) {
        std::cout << t.cases.size() - 1 << " inputs, " << expected.size() << " lines: ok\n";
        return 0;
    }
    std::cout << "FAILED: " << argv[2] << "\n";
    if (status != t.exit_status)
        std::cout << "exit status " << status << ", expected " << t.exit_status << "\n";
    if (bad < expected.size() || bad < actual.size()) {
        size_t line = bad;
        if (line < owner.size()) {
            const Case& c = t.cases[owner[line]];
            if (c.line == 0) std::cout << "before the first input\n";
            else std::cout << "at the input of line " << c.line << ":\n  " << show(c.input) << "\n";
        } else if (!t.cases.empty()) {
            std::cout << "after the last input\n";
        }
        std::cout << "expected line " << line + 1 << ": "
                  << (line < expected.size() ? "\"" + show(expected[line]) + "\"" : "(none)") << "\n";
        std::cout << "actual line   " << line + 1 << ": "
                  << (line < actual.size() ? "\"" + show(actual[line]) + "\"" : "(none)") << "\n";
    }
    std::cout << "--- whole output ---\n" << out << "\n--- end ---\n";
    return 1;
}
