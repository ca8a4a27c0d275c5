// FORMAT: the directive parser (prefix parameters and modifiers), every
// directive, the nested constructs ~( ~[ ~{ with their directive search, and
// the entry points of the built-in and of the system's own messages.
//
// The control string is a STRING node whose text lives in vector space, so it
// is read by index and re-fetched after anything that may allocate. Each
// directive interpreter consumes arguments from an ArgList: a cursor over
// argument slots on the argument stack (the built-in's frame, or a fresh list
// pushed above the stack pointer for ~{ and ~?). Keeping the cursor in the
// C++ frame, not in the evaluator's registers, keeps it intact while printing
// calls Lisp code (print functions, the collector's hook, the break loop).
#include "io/format.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "io/printer.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MAX_PARAMS = 7;
constexpr int PARAM_LIMIT = 256;  // digits are limited to this while read; V is clamped to 0..256
constexpr int DEFAULT = -1;       // an empty prefix parameter

// The arguments a directive interpreter consumes: count slots from ptr.
struct ArgList {
    Node* ptr;
    int count;
};

struct Directive {
    int param[MAX_PARAMS];
    int count;     // prefix parameters written
    bool colon;
    bool at;
    int ch;        // the directive character, a lower-case letter raised
    uint32_t end;  // index after the directive character
};
static_assert(std::is_trivially_destructible_v<Directive>);

// A directive found by find_directive.
struct Found {
    uint32_t start;  // index of its "~"
    uint32_t after;  // index after its directive character
    bool colon;
};

// ---- malloc'd texts in use ----------------------------------------------------
// Digit texts of integers and very long float texts are malloc'd. Each gets an
// owner here before anything that can raise. A holder protects a marker on the
// evaluation stack and records the stack pointer; as every transfer restores
// that pointer from its Context, a text whose record lies below the pointer
// of a new holder belongs to a holder that a transfer abandoned, and is freed.
struct HeldText {
    char* text;
    Node** esp;
};
constexpr int HELD_MAX = 16;
HeldText held[HELD_MAX];
Node held_marker = NIL;

// Takes ownership of text; returns the slot (-1 when every slot is live, the
// text then being merely freed by release_text). Protects one marker.
int hold_text(char* text) {
    Node** here = eval_sp;
    for (HeldText& h : held)
        if (h.text && h.esp < here) {
            free(h.text);
            h.text = nullptr;
        }
    // The text is owned before the protection, which may raise itself; its
    // record is the stack pointer as the protection leaves it.
    int slot = -1;
    for (int i = 0; i < HELD_MAX && slot < 0; ++i)
        if (!held[i].text) {
            held[i] = {text, eval_sp - 1};
            slot = i;
        }
    protect(&held_marker);
    return slot;
}

void release_text(int slot, char* text) {
    free(text);
    if (slot >= 0) held[slot].text = nullptr;
    unprotect(1);
}

// ---- reading the control string --------------------------------------------

inline int ctl_at(Node ctl, uint32_t i) {
    return i < string_length(ctl) ? static_cast<unsigned char>(string_text(ctl)[i]) : -1;
}

// A new STRING of the control text from index i to its end. May collect.
Node ctl_rest(Node ctl, uint32_t i) {
    uint32_t len = string_length(ctl);
    if (i > len) i = len;
    return make_string(string_text(ctl) + i, len - i);
}

Node next_fmt_arg(ArgList* a) {
    if (a->count <= 0) too_few();
    --a->count;
    return *a->ptr++;
}

// Skips the prefix parameters and modifiers of the directive whose "~" is at
// pos; returns the index of the directive character (past the end when the
// text ends first) and whether ":" was among the modifiers.
uint32_t skip_parameters(Node ctl, uint32_t pos, bool* colon) {
    uint32_t i = pos + 1;
    for (;;) {
        int c = ctl_at(ctl, i);
        if ((c >= '0' && c <= '9') || c == ',' || c == '#' || c == 'v' || c == 'V') ++i;
        else if (c == '\'') i += 2;
        else break;
    }
    *colon = false;
    for (;;) {
        int c = ctl_at(ctl, i);
        if (c == ':') *colon = true;
        else if (c != '@') break;
        ++i;
    }
    return i;
}

// The first directive with character ch at nesting level 0 from pos (with
// colon set, only one carrying ":"). ~( ~[ ~{ raise the level and ~) ~] ~}
// lower it; the search fails when the level would fall below 0 or the text
// ends.
bool find_directive(Node ctl, uint32_t pos, int ch, bool colon, Found* out) {
    int level = 0;
    uint32_t len = string_length(ctl);
    for (uint32_t i = pos; i < len; ++i) {
        if (string_text(ctl)[i] != '~') continue;
        bool has_colon;
        uint32_t at = skip_parameters(ctl, i, &has_colon);
        int c = ctl_at(ctl, at);
        if (c < 0) return false;
        if (level == 0 && c == ch && (!colon || has_colon)) {
            *out = {i, at + 1, has_colon};
            return true;
        }
        if (c == '(' || c == '[' || c == '{') ++level;
        else if (c == ')' || c == ']' || c == '}') {
            if (level == 0) return false;
            --level;
        }
        i = at;
    }
    return false;
}

// Parses the directive whose "~" is at pos. V parameters consume arguments.
void parse_directive(Node ctl, uint32_t pos, ArgList* args, Directive* d) {
    uint32_t i = pos + 1;
    d->count = 0;
    d->colon = d->at = false;
    for (;;) {
        int c = ctl_at(ctl, i);
        int value = DEFAULT;
        bool given = true;
        if (c >= '0' && c <= '9') {
            value = 0;
            for (; c >= '0' && c <= '9'; c = ctl_at(ctl, ++i)) {
                value = value * 10 + (c - '0');
                if (value > PARAM_LIMIT) value = PARAM_LIMIT;
            }
        } else if (c == '\'') {
            value = ctl_at(ctl, i + 1);
            if (value < 0) raise_failure("expecting a format directive");
            i += 2;
        } else if (c == 'v' || c == 'V') {
            Node x = next_fmt_arg(args);
            if (!is_fixnum(x)) bad_type(x);
            int32_t v = fixnum_value(x);
            value = v < 0 ? 0 : v > PARAM_LIMIT ? PARAM_LIMIT : v;
            ++i;
        } else if (c == '#') {
            value = args->count;
            ++i;
        } else {
            given = false;
        }
        bool comma = ctl_at(ctl, i) == ',';
        if (given || comma || d->count > 0) {
            if (d->count == MAX_PARAMS) raise_error("too many prefix parameters in format", ctl);
            d->param[d->count++] = value;
        }
        if (!comma) break;
        ++i;
    }
    for (;;) {
        int c = ctl_at(ctl, i);
        if (c == ':') d->colon = true;
        else if (c == '@') d->at = true;
        else break;
        ++i;
    }
    int c = ctl_at(ctl, i);
    if (c < 0) raise_failure("expecting a format directive");
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    d->ch = c;
    d->end = i + 1;
}

inline int param(const Directive& d, int i) { return i < d.count ? d.param[i] : DEFAULT; }
inline int param_or(const Directive& d, int i, int dflt) {
    int v = param(d, i);
    return v == DEFAULT ? dflt : v;
}

void check_limit(const Directive& d, int limit, Node ctl) {
    if (d.count > limit) raise_error("too many prefix parameters in format", ctl);
}

void put_repeated(Node stream, int c, long n) {
    for (long i = 0; i < n; ++i) put_character(stream, c);
}

// ---- ~A ~S and padding ------------------------------------------------------------

struct Padding {
    int mincol, colinc, minpad, padchar;
    bool left;        // "@": padding before the text
    bool nil_parens;  // ":": NIL printed as ()
};

void print_padded(Node stream, Node x, bool escape, Padding p) {
    if (p.colinc < 1) p.colinc = 1;
    if (p.mincol < p.minpad) p.mincol = p.minpad;
    bool parens = p.nil_parens && x == NIL;
    long pad = 0;
    if (p.mincol > 0) {
        long width = parens ? 2 : flat_size(x, escape);
        long total = width + p.minpad;
        while (total < p.mincol) total += p.colinc;
        pad = total - width;
    }
    if (p.left) put_repeated(stream, p.padchar, pad);
    if (parens) put_string(stream, "()");
    else print_object(stream, x, escape);
    if (!p.left) put_repeated(stream, p.padchar, pad);
}

void fmt_print(Node stream, const Directive& d, ArgList* args) {
    Node x = next_fmt_arg(args);
    Padding p{param_or(d, 0, 0), param_or(d, 1, 1), param_or(d, 2, 0), param_or(d, 3, ' '), d.at, d.colon};
    print_padded(stream, x, d.ch == 'S', p);
}

// Writes text padded on the left with padchar to mincol characters.
void put_left_padded(Node stream, const char* text, long length, int mincol, int padchar) {
    put_repeated(stream, padchar, mincol - length);
    put_string(stream, text);
}

// ---- integers -----------------------------------------------------------------------

// A FIXNUM by the C conversions of ~D, ~O and ~X (and zero under ~B, ~R).
void fixnum_text(char* buf, size_t size, int32_t v, int base, bool plus) {
    long value = v;
    unsigned long magnitude = v < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    const char* sign = v < 0 ? "-" : plus ? "+" : "";
    if (base == 8) snprintf(buf, size, "%s%lo", sign, magnitude);
    else if (base == 16) snprintf(buf, size, "%s%lx", sign, magnitude);
    else snprintf(buf, size, plus ? "%+ld" : "%ld", value);
}

void fmt_integer(Node stream, Node ctl, const Directive& d, ArgList* args) {
    int base = 10, first = 0;
    switch (d.ch) {
    case 'B': base = 2; break;
    case 'O': base = 8; break;
    case 'X': base = 16; break;
    case 'R': base = param(d, 0); first = 1; break;
    default: break;
    }
    check_limit(d, first + 2, ctl);
    if (d.ch == 'R' && (base < 2 || base > 36)) raise_error("bad radix specified", make_fixnum(base));
    int mincol = param_or(d, first, 0), padchar = param_or(d, first + 1, ' ');
    Node x = next_fmt_arg(args);
    bool by_c = d.ch == 'D' || d.ch == 'O' || d.ch == 'X';
    if (is_fixnum(x) && (by_c || fixnum_value(x) == 0)) {
        char buf[48];
        fixnum_text(buf, sizeof buf, fixnum_value(x), base, d.at);
        put_left_padded(stream, buf, static_cast<long>(strlen(buf)), mincol, padchar);
    } else if (is_integer(x)) {
        char* text = integer_to_digits(x, base);
        if (!text) raise_failure("insufficient memory");
        int slot = hold_text(text);
        bool plus = d.at && text[0] != '-';
        long length = static_cast<long>(strlen(text)) + (plus ? 1 : 0);
        put_repeated(stream, padchar, mincol - length);
        if (plus) put_character(stream, '+');
        put_string(stream, text);
        release_text(slot, text);
    } else {
        print_padded(stream, x, false, Padding{mincol, 1, 0, ' ', false, false});
    }
}

// ---- floating point -------------------------------------------------------------

void fmt_float(Node stream, Node ctl, const Directive& d, ArgList* args) {
    check_limit(d, 3, ctl);
    int width = param_or(d, 0, 0), digits = param(d, 1), padchar = param_or(d, 2, ' ');
    Node x = next_fmt_arg(args);
    uint8_t t = node_type(x);
    if (t != FIXNUM && t != FLONUM && t != BIGNUM && t != RATIO) {
        print_padded(stream, x, false, Padding{width, 1, 0, ' ', false, false});
        return;
    }
    double v = to_double(x);
    char letter = d.ch == 'E' ? 'e' : d.ch == 'F' ? 'f' : 'g';
    if (letter == 'f' && std::fabs(v) > 1e100) letter = 'e';
    char conversion[24];
    if (digits == DEFAULT) snprintf(conversion, sizeof conversion, "%%%s%c", d.at ? "+" : "", letter);
    else snprintf(conversion, sizeof conversion, "%%%s.%d%c", d.at ? "+" : "", digits, letter);
    // 256 digits after 101 integer digits (~F up to 1e100) fit; a longer text
    // (a # parameter over 256) is made in a malloc'd buffer.
    char small[512];
    char* text = small;
    int slot = -2;
    int n = snprintf(small, sizeof small - 2, conversion, v);
    if (n < 0) n = 0;
    if (static_cast<size_t>(n) >= sizeof small - 2) {
        text = static_cast<char*>(malloc(static_cast<size_t>(n) + 3));
        if (!text) raise_failure("insufficient memory");
        slot = hold_text(text);
        snprintf(text, static_cast<size_t>(n) + 1, conversion, v);
    }
    if (!strchr(text, '.') && !strchr(text, 'e')) {
        text[n++] = '.';
        text[n++] = '0';
        text[n] = '\0';
    }
    put_left_padded(stream, text, n, width, padchar);
    if (slot != -2) release_text(slot, text);
}

// ---- layout ------------------------------------------------------------------------

void fmt_tabulate(Node stream, const Directive& d) {
    long colnum = param_or(d, 0, 1), colinc = param_or(d, 1, 1);
    long c = stream_output_column(stream);
    long spaces;
    if (d.at) {
        if (colinc == 0) colinc = 1;
        spaces = colnum + ((colinc - (c + colnum) % colinc) % colinc);
    } else if (c < colnum) {
        spaces = colnum - c;
    } else if (colinc == 0) {
        spaces = 0;
    } else {
        spaces = (colnum - c) + colinc * ((c + colinc - 1 - colnum) / colinc);
        if (spaces == 0) spaces = colinc;
    }
    put_repeated(stream, ' ', spaces);
}

// ~ followed by a newline; returns the index where the text continues.
uint32_t fmt_newline(Node stream, Node ctl, const Directive& d) {
    uint32_t i = d.end;
    if (d.at) put_character(stream, '\n');
    if (!d.colon)
        for (int c = ctl_at(ctl, i); c == ' ' || c == '\t'; c = ctl_at(ctl, ++i)) {
        }
    return i;
}

// ~* relative to the list as it stood when this format_string began.
void fmt_skip(Node ctl, const Directive& d, ArgList* args, const ArgList& start) {
    check_limit(d, 1, ctl);
    long consumed = args->ptr - start.ptr;
    if (d.at) {
        int n = param_or(d, 0, 0);
        if (n > start.count) too_few();
        args->ptr = start.ptr + n;
        args->count = start.count - n;
    } else if (d.colon) {
        int n = param_or(d, 0, 1);
        if (n > consumed) too_few();
        args->ptr -= n;
        args->count += n;
    } else {
        int n = param_or(d, 0, 1);
        if (n > args->count) too_few();
        args->ptr += n;
        args->count -= n;
    }
}

// ---- nested constructs ----------------------------------------------------------

void run_format(Node stream, Node ctl, uint32_t pos, ArgList* args);

// Pushes the elements of a list on the argument stack as a fresh list.
// "argument stack overflow" for a list longer than the stack (a circular one).
ArgList push_list(Node list) {
    ArgList fresh{arg_sp, 0};
    for (; is_cons(list); list = cdr(list)) {
        push_arg(car(list));
        ++fresh.count;
    }
    return fresh;
}

// Runs a control text on the elements of a list, then pops them.
void run_on_list(Node stream, Node ctl, uint32_t pos, Node list) {
    Node* saved_sp = arg_sp;
    ArgList fresh = push_list(list);
    run_format(stream, ctl, pos, &fresh);
    arg_sp = saved_sp;
}

void fmt_indirect(Node stream, const Directive& d, ArgList* args) {
    Node control = next_fmt_arg(args);
    if (!is_string(control)) bad_type(control);
    if (d.at) {
        run_format(stream, control, 0, args);
        return;
    }
    Node list = next_fmt_arg(args);
    if (!is_list(list)) bad_type(list);
    run_on_list(stream, control, 0, list);
}

int convert_case(int c, bool colon, bool at, bool* word_start, bool* first_letter) {
    bool letter = is_both_case(c);
    int out = c;
    if (letter) {
        bool raise;
        if (colon && at) raise = true;
        else if (colon) raise = *word_start;
        else if (at) raise = *first_letter;
        else raise = false;
        if (raise) {
            if (is_lower_case(c)) out = other_case(c);
        } else if (is_upper_case(c)) {
            out = other_case(c);
        }
        *first_letter = false;
    }
    *word_start = !letter;
    return out;
}

uint32_t fmt_case(Node stream, Node ctl, const Directive& d, ArgList* args) {
    Found close;
    if (!find_directive(ctl, d.end, ')', false, &close)) raise_error("incomplete ~( directive", ctl);
    Node text = new_ustream();
    protect(&text);
    run_format(text, ctl, d.end, args);
    Node p = ustream_head(text);
    protect(&p);
    bool word_start = true, first_letter = true;
    for (; is_cons(p); p = cdr(p))
        put_character(stream, convert_case(char_code(car(p)), d.colon, d.at, &word_start, &first_letter));
    unprotect(2);
    return close.after;
}

uint32_t fmt_conditional(Node stream, Node ctl, const Directive& d, ArgList* args) {
    Found close, sep;
    uint32_t start = d.end;
    if (!find_directive(ctl, start, ']', false, &close)) raise_error("incomplete ~[ directive", ctl);
    if (d.at) {
        Node x = next_fmt_arg(args);
        if (x != NIL) {
            --args->ptr;
            ++args->count;
            run_format(stream, ctl, start, args);
        }
    } else if (d.colon) {
        Node x = next_fmt_arg(args);
        if (x == NIL) {
            run_format(stream, ctl, start, args);
        } else {
            if (!find_directive(ctl, start, ';', false, &sep)) raise_error("missing 'true' clause", ctl_rest(ctl, start));
            run_format(stream, ctl, sep.after, args);
        }
    } else {
        long n = param(d, 0);
        if (n == DEFAULT) {
            Node x = next_fmt_arg(args);
            if (!is_fixnum(x)) bad_type(x);
            n = fixnum_value(x);
        }
        uint32_t clause = start;
        bool found = n >= 0;
        for (long i = 0; found && i < n; ++i) {
            found = find_directive(ctl, clause, ';', false, &sep);
            if (found) clause = sep.after;
        }
        if (!found && find_directive(ctl, start, ';', true, &sep)) {
            found = true;
            clause = sep.after;
        }
        if (found) run_format(stream, ctl, clause, args);
    }
    return close.after;
}

uint32_t fmt_iteration(Node stream, Node ctl, const Directive& d, ArgList* args) {
    Found close;
    if (!find_directive(ctl, d.end, '}', false, &close)) raise_error("incomplete ~{ directive", ctl);
    Node body = ctl;
    uint32_t body_pos = d.end;
    if (close.start == d.end) {  // empty body: the body is the next argument
        body = next_fmt_arg(args);
        if (!is_string(body)) bad_type(body);
        body_pos = 0;
    }
    long limit = param(d, 0);  // DEFAULT: no limit
    bool once = close.colon;   // ~:} runs the body at least once
    long passes = 0;
    auto more = [&](bool remain) { return (remain || (once && passes == 0)) && (limit < 0 || passes < limit); };
    Node* saved_sp = arg_sp;
    if (!d.colon) {
        ArgList fresh;
        ArgList* list = args;
        if (!d.at) {
            Node x = next_fmt_arg(args);
            if (!is_list(x)) bad_type(x);
            fresh = push_list(x);
            list = &fresh;
        }
        while (more(list->count > 0)) {
            count_evaluation();
            run_format(stream, body, body_pos, list);
            ++passes;
        }
    } else if (!d.at) {
        Node p = next_fmt_arg(args);
        if (!is_list(p)) bad_type(p);
        protect(&p);
        while (more(is_cons(p))) {
            Node sub = is_cons(p) ? car(p) : NIL;
            if (!is_list(sub)) bad_type(sub);
            run_on_list(stream, body, body_pos, sub);
            if (is_cons(p)) p = cdr(p);
            ++passes;
        }
        unprotect(1);
    } else {
        while (more(args->count > 0)) {
            Node sub = args->count > 0 ? next_fmt_arg(args) : NIL;
            if (!is_list(sub)) bad_type(sub);
            run_on_list(stream, body, body_pos, sub);
            ++passes;
        }
    }
    arg_sp = saved_sp;
    return close.after;
}

// ---- the interpreter -------------------------------------------------------------

// Interprets ctl from pos until its end or one of ~; ~) ~] ~}.
void run_format(Node stream, Node ctl, uint32_t pos, ArgList* args) {
    check_native_stack();
    protect(&stream, &ctl);
    const ArgList start = *args;
    for (;;) {
        int c;
        while ((c = ctl_at(ctl, pos)) >= 0 && c != '~') {
            put_character(stream, c);
            ++pos;
        }
        if (c < 0) break;
        Directive d;
        parse_directive(ctl, pos, args, &d);
        pos = d.end;
        switch (d.ch) {
        case 'A':
        case 'S': fmt_print(stream, d, args); break;
        case 'D':
        case 'B':
        case 'O':
        case 'X':
        case 'R': fmt_integer(stream, ctl, d, args); break;
        case 'E':
        case 'F':
        case 'G': fmt_float(stream, ctl, d, args); break;
        case '%': put_repeated(stream, '\n', param_or(d, 0, 1)); break;
        case '&':
            start_fresh_line(stream);
            put_repeated(stream, '\n', param_or(d, 0, 1) - 1);
            break;
        case '|': put_repeated(stream, '\f', param_or(d, 0, 1)); break;
        case '~': {
            int n = param_or(d, 0, 1);
            put_repeated(stream, '~', n == 0 ? 1 : n);
            break;
        }
        case 'T': fmt_tabulate(stream, d); break;
        case '*': fmt_skip(ctl, d, args, start); break;
        case '?': fmt_indirect(stream, d, args); break;
        case '\n': pos = fmt_newline(stream, ctl, d); break;
        case '(': pos = fmt_case(stream, ctl, d, args); break;
        case '[': pos = fmt_conditional(stream, ctl, d, args); break;
        case '{': pos = fmt_iteration(stream, ctl, d, args); break;
        case ';':
        case ')':
        case ']':
        case '}': unprotect(2); return;
        default: raise_error("unknown format directive", ctl_rest(ctl, d.end - 1));
        }
    }
    unprotect(2);
}

// Copies n arguments onto the argument stack, where they are roots.
ArgList push_args(int n, Node* args) {
    ArgList list{arg_sp, n};
    for (int i = 0; i < n; ++i) push_arg(args[i]);
    return list;
}

}  // namespace

void format_string(Node stream, Node control) {
    ArgList args{arg_ptr, arg_count};
    run_format(stream, control, 0, &args);
    arg_ptr = args.ptr;
    arg_count = args.count;
}

void format_to_stream(Node stream, Node control, int n, Node* args) {
    Node* saved_sp = arg_sp;
    ArgList list = push_args(n, args);
    run_format(stream, control, 0, &list);
    arg_sp = saved_sp;
}

void format_text(Node stream, const char* control, int n, Node* args) {
    Node* saved_sp = arg_sp;
    ArgList list = push_args(n, args);
    protect(&stream);
    Node ctl = make_string(control);
    protect(&ctl);
    run_format(stream, ctl, 0, &list);
    unprotect(2);
    arg_sp = saved_sp;
}

Node format_to_string(Node control, int n, Node* args) {
    Node* saved_sp = arg_sp;
    ArgList list = push_args(n, args);
    protect(&control);
    Node out = new_ustream();
    protect(&out);
    run_format(out, control, 0, &list);
    Node s = ustream_to_string(out);
    unprotect(2);
    arg_sp = saved_sp;
    return s;
}

Node fn_format() {
    Node dest = next_arg();
    Node stream;
    if (dest == NIL) stream = new_ustream();
    else if (dest == sym_t) stream = standard_output();
    else if (is_stream(dest)) {
        if (stream_index(dest) == -1) raise_failure("file not open");
        stream = dest;
    } else if (is_ustream(dest)) stream = dest;
    else bad_type(dest);
    protect(&stream);
    Node control = next_string();
    ArgList args{arg_ptr, arg_count};
    run_format(stream, control, 0, &args);
    arg_ptr = args.ptr;
    arg_count = args.count;
    Node result = dest == NIL ? ustream_to_string(stream) : NIL;
    unprotect(1);
    return result;
}
