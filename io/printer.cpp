// The printer: every node's printed form with and without escapes, symbol
// names under the case variables, the pretty printer, and the print built-ins.
#include "io/printer.h"

#include "eval/args.h"
#include "eval/context.h"
#include "host/services.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/function_table.h"
#include "startup/system_symbols.h"
#include "symbols/packages.h"
#include "types/objects.h"
#include "types/structs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Turns nodes into text on a stream: print_object loads the level and length limits into two
// globals, and print_node then dispatches on the node type and recurses through lists, vectors and
// complex numbers. The globals are shared by the whole recursion, with print_depth counted down on
// entry to a list or vector and back up on exit. Writing to an unnamed stream may allocate, so the
// routines protect nodes they still need and avoid holding pointers into string text across
// output. flat_size measures an object by printing it to such a stream and counting characters,
// and the pretty printer uses that measure to choose between one line and several. The built-ins
// at the end fetch their arguments and call these routines.
int print_depth = 32767;
int print_length_limit = 32767;

// Only fixnums from 0 to 32767 count as limits. NIL, a negative number or another type gives
// 32767, which in practice means no limit.
static int limit_of(Node variable) {
    Node v = special_value(variable);
    if (is_fixnum(v) && fixnum_value(v) >= 0 && fixnum_value(v) <= 32767) return fixnum_value(v);
    return 32767;
}

// The list and vector printers recurse through print_node rather than through this function, so
// their running depth count carries on instead of starting over. Setting the counters here also
// clears what a print cut short by an error left in them.
void print_object(Node stream, Node object, bool escape) {
    print_depth = limit_of(sym_print_level);
    print_length_limit = limit_of(sym_print_length);
    print_node(stream, object, escape);
}

// Writes "#<" header ": #" address ">" for the forms with a bracket.
// Kept out of line: the recursive printer's frame stays small.
[[gnu::noinline]] static void print_bracketed(Node stream, const char* kind, const char* name, Node object) {
    put_string(stream, "#<");
    put_string(stream, kind);
    // With a name the header is kind, hyphen, name, as in "#<Subr-CAR: #1a2b>"; a null name leaves
    // out the hyphen too.
    if (name) {
        put_string(stream, "-");
        put_string(stream, name);
    }
    char tail[32];
    snprintf(tail, sizeof tail, ": #%x>", node_offset(object));
    put_string(stream, tail);
}

// ---- numbers ----------------------------------------------------------------------

static int print_base() {
    Node b = special_value(sym_print_base);
    // Bases beyond 36 would run out of digits and letters, so a value outside 2 to 36, or one that
    // is not a fixnum, falls back to decimal.
    if (is_fixnum(b) && fixnum_value(b) >= 2 && fixnum_value(b) <= 36) return fixnum_value(b);
    return 10;
}

// Kept out of line: the recursive printer's frame stays small.
[[gnu::noinline]] static void print_integer(Node stream, Node x) {
    // With no print base set, a fixnum needs no conversion buffer from the heap. A bignum, or a
    // fixnum under an explicit base, takes the general path below.
    if (is_fixnum(x) && special_value(sym_print_base) == NIL) {
        char text[16];
        snprintf(text, sizeof text, "%ld", static_cast<long>(fixnum_value(x)));
        put_string(stream, text);
        return;
    }
    protect(&stream);
    // The digits come back in malloc storage owned by this function, which is why they are freed
    // once written.
    char* text = integer_to_digits(x, print_base());
    put_string(stream, text);
    free(text);
    unprotect(1);
}

// Whether a *FLOAT-FORMAT* string is one floating-point conversion with
// optional literal text around it.
static bool valid_float_format(const char* f) {
    int conversions = 0;
    for (const char* p = f; *p; ++p) {
        if (*p != '%') continue;
        // A doubled percent sign is literal text and consumes no argument, so it does not count as
        // a conversion.
        if (p[1] == '%') {
            ++p;
            continue;
        }
        ++p;
        while (*p && strchr("-+ #0", *p)) ++p;
        int width = 0;
        while (*p >= '0' && *p <= '9') {
            // Width and precision may have three digits each: 999 passes and 1000 is refused. A
            // '*' is refused as well, since it is no digit and fails the conversion test below; it
            // would make snprintf fetch an int that is not passed.
            if (++width > 3) return false;
            ++p;
        }
        if (*p == '.') {
            ++p;
            int precision = 0;
            while (*p >= '0' && *p <= '9') {
                if (++precision > 3) return false;
                ++p;
            }
        }
        // The end of the string is tested first because strchr would find the terminating zero and
        // accept it. Conversions such as %d or %s are rejected here, as they would read the double
        // as something else.
        if (!*p || !strchr("eEfgG", *p)) return false;
        ++conversions;
    }
    // snprintf receives exactly one double: "%.3f" passes, plain text would not show the number,
    // and "%f %f" would read an argument that is not there.
    return conversions == 1;
}

// Kept out of line: the recursive printer's frame stays small.
[[gnu::noinline]] static void print_flonum(Node stream, double d) {
    Node fmt = special_value(sym_float_format);
    char text[1200];
    // The length test comes before the copy, so at most 199 characters and the terminator go into
    // format. A value that is no string, too long or not valid falls back to the default form.
    if (is_string(fmt) && string_length(fmt) < 200 && valid_float_format(string_text(fmt))) {
        char format[256];
        memcpy(format, string_text(fmt), string_length(fmt) + 1);
        snprintf(text, sizeof text, format, d);
    } else {
        snprintf(text, sizeof text, "%g", d);
        // Without a point or exponent the text would read back as an integer, so 3.0, which %g
        // writes as "3", becomes "3.0", while "1e+20" stays as it is.
        if (!strpbrk(text, ".eE")) strcat(text, ".0");
    }
    put_string(stream, text);
}

// ---- symbols ----------------------------------------------------------------------

enum CaseMode { MODE_UP, MODE_DOWN, MODE_PRESERVE, MODE_INVERT };

// A value other than the three keywords tested here counts as upcase.
static CaseMode case_mode() {
    Node c = special_value(sym_readtable_case);
    if (c == kw_downcase) return MODE_DOWN;
    if (c == kw_preserve) return MODE_PRESERVE;
    if (c == kw_invert) return MODE_INVERT;
    return MODE_UP;
}

static bool is_letter(int c) { return is_both_case(c); }

static bool has_upper(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (is_upper_case(static_cast<unsigned char>(s[i]))) return true;
    return false;
}

static bool has_lower(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (is_lower_case(static_cast<unsigned char>(s[i]))) return true;
    return false;
}

void print_symbol_name(Node stream, const char* name_in, bool escape) {
    // The name may lie in vector space, which moves when the stream
    // allocates: work on a copy.
    char small[256];
    size_t n = strlen(name_in);
    // Names of up to 255 characters fit the local buffer with their terminator. Longer ones go to
    // the heap and must be freed on both ways out below; if that allocation fails, nothing is
    // written.
    char* name = n < sizeof small ? small : static_cast<char*>(malloc(n + 1));
    if (!name) return;
    memcpy(name, name_in, n + 1);
    protect(&stream);
    CaseMode mode = case_mode();
    if (escape) {
        bool bars = false;
        for (size_t i = 0; i < n && !bars; ++i) {
            int c = static_cast<unsigned char>(name[i]);
            // When the reader folds to upper case, a stored lower-case letter survives only
            // between bars, so abc prints as |abc|. The next test is the mirror image for
            // downcase.
            if (mode == MODE_UP && is_lower_case(c)) bars = true;
            else if (mode == MODE_DOWN && is_upper_case(c)) bars = true;
            else {
                Node e = readtable_entry(c);
                // A non-terminating macro character is harmless inside a token, so it does not
                // call for bars. It matters only in first place, which the '#' test further down
                // handles.
                if (e != kw_constituent && !(is_cons(e) && car(e) == kw_nmacro)) bars = true;
            }
        }
        if (bars) {
            put_character(stream, '|');
            for (size_t i = 0; i < n; ++i) {
                // Between bars only the backslash and the bar itself still need an escape, so a|b
                // becomes |a\|b|. The letters are written as stored, without regard to the print
                // case.
                if (name[i] == '\\' || name[i] == '|') put_character(stream, '\\');
                put_character(stream, static_cast<unsigned char>(name[i]));
            }
            put_character(stream, '|');
            unprotect(1);
            if (name != small) free(name);
            return;
        }
        // A leading '#' would start a reader macro, and a name that reads as a number in the
        // current read base would come back as one. A symbol named 12 is therefore written \12.
        if (name[0] == '#' || (n > 0 && text_is_number(name, static_cast<int>(n), read_base())))
            put_character(stream, '\\');
    }
    Node pc = special_value(sym_print_case);
    // Under invert a name in a single case is flipped and a mixed one is left alone: FOO prints as
    // foo, foo as FOO, and Foo as Foo.
    bool both = has_upper(name, n) && has_lower(name, n);
    bool word_start = true;
    for (size_t i = 0; i < n; ++i) {
        int c = static_cast<unsigned char>(name[i]);
        // A colon is escaped so that it is not taken for a package separator: when ':' is a
        // constituent, A:B comes out as A\:B.
        if (escape && (c == '\\' || c == '|' || c == ':')) put_character(stream, '\\');
        int out = c;
        switch (mode) {
        case MODE_UP:
            // Under upcase the names are expected in upper case, so the print case only has to
            // lower letters: HELLO-WORLD becomes hello-world, or Hello-World when capitalized.
            if (pc == kw_downcase) out = to_lower(c);
            else if (pc == kw_capitalize && !word_start) out = to_lower(c);
            break;
        case MODE_DOWN:
            // The reverse of the upcase case: stored lower-case letters are raised unless the
            // print case is downcase, and when it is capitalize only at the start of a word.
            if (pc != kw_downcase) {
                if (pc == kw_capitalize) {
                    if (word_start) out = to_upper(c);
                } else {
                    out = to_upper(c);
                }
            }
            break;
        case MODE_PRESERVE: break;
        case MODE_INVERT:
            if (!both) out = other_case(c);
            break;
        }
        put_character(stream, out);
        // Whatever is not a letter, digits included, starts a new word, so under capitalize X2Y
        // keeps its Y in upper case. The test looks at the stored character, not at the converted
        // one.
        word_start = !is_letter(c);
    }
    unprotect(1);
    if (name != small) free(name);
}

// Kept out of line: the recursive printer's frame stays small.
[[gnu::noinline]] static void print_symbol(Node stream, Node sym, bool escape) {
    if (sym == unbound_marker) {
        put_string(stream, "#<Unbound>");
        return;
    }
    protect(&stream, &sym);
    Node current = special_value(sym_package_var);
    Node home = symbol_package(sym);
    // Without a live current package accessibility cannot be judged, so the bare name is written
    // with no prefix.
    if (!is_live_package(current)) {
        print_symbol_name(stream, symbol_name(sym), escape);
    } else if (home == package_keyword) {
        put_character(stream, ':');
        print_symbol_name(stream, symbol_name(sym), escape);
    } else {
        Node found = NIL;
        // Finding the name is not enough: another symbol of the same name may be visible in the
        // current package. Only when the lookup yields this very symbol can the prefix be left
        // out.
        bool accessible = home != NIL &&
                          lookup_symbol(symbol_name(sym), string_length(symbol_pname(sym)), current, &found) != NOT_FOUND &&
                          found == sym;
        if (!accessible) {
            // Marks the binding stack, so that unbind_to below removes the temporary case binding
            // if one was made and does nothing otherwise.
            Node saved = dyn_bindings;
            protect(&saved);
            if (home != NIL && is_live_package(home)) {
                Node pname = package_name(home);
                if (special_value(sym_readtable_case) == kw_invert) {
                    const char* a = string_text(pname);
                    const char* b = symbol_name(sym);
                    bool up = has_upper(a, string_length(pname)) || has_upper(b, string_length(symbol_pname(sym)));
                    bool low = has_lower(a, string_length(pname)) || has_lower(b, string_length(symbol_pname(sym)));
                    // Package and symbol are judged together as one token. For package FOO and
                    // symbol bar, inverting each part alone would give foo::BAR, so both are
                    // written as stored, FOO::bar.
                    if (up && low) bind_dynamic(sym_readtable_case, kw_preserve);
                }
                print_symbol_name(stream, string_text(package_name(home)), escape);
                Node f = NIL;
                // A single colon is correct only for a symbol that its home package exports; an
                // internal one needs two.
                bool external = lookup_symbol(symbol_name(sym), string_length(symbol_pname(sym)), home, &f) == EXTERNAL &&
                                f == sym;
                put_string(stream, external ? ":" : "::");
            } else if (escape) {
                put_string(stream, "#:");
            }
            print_symbol_name(stream, symbol_name(sym), escape);
            unbind_to(saved);
            unprotect(1);
        } else {
            print_symbol_name(stream, symbol_name(sym), escape);
        }
    }
    unprotect(2);
}

// ---- strings, characters, streams -------------------------------------------------

static void print_string(Node stream, Node s, bool escape) {
    if (!escape) {
        put_string_node(stream, s);
        return;
    }
    protect(&stream, &s);
    put_character(stream, '"');
    for (uint32_t i = 0; i < string_length(s); ++i) {
        // The byte address is fetched anew on each turn, because writing the previous character
        // may have moved the string's text.
        int c = string_bytes(s)[i];
        // Newline is written raw, while other control characters, the quote, the backslash, 127
        // and 255 get a backslash. Those without a letter of their own use three octal digits: 7
        // gives \007 and 255 gives \377.
        if ((c < 32 && c != '\n') || c == '\\' || c == '"' || (c & 0x7F) == 0x7F) {
            put_character(stream, '\\');
            if (c == '\t') put_character(stream, 't');
            else if (c == '\f') put_character(stream, 'f');
            else if (c == '\r') put_character(stream, 'r');
            else if (c == '"' || c == '\\') put_character(stream, c);
            else {
                char oct[8];
                snprintf(oct, sizeof oct, "%03o", c);
                put_string(stream, oct);
            }
        } else {
            put_character(stream, c);
        }
    }
    put_character(stream, '"');
    unprotect(2);
}

// Kept out of line: the recursive printer's frame stays small.
[[gnu::noinline]] static void print_char(Node stream, int c, bool escape) {
    if (!escape) {
        put_character(stream, c);
        return;
    }
    put_string(stream, "#\\");
    // The names must be tested before the control range, or newline would come out as C-J. Other
    // codes below 32 are shown by the character 64 higher, so 1 is C-A and 0 is C-@.
    if (c == 10) put_string(stream, "Newline");
    else if (c == 32) put_string(stream, "Space");
    else if (c == 127) put_string(stream, "Rubout");
    else if (c == 255) put_string(stream, "M-Rubout");
    else if (c < 32) {
        put_string(stream, "C-");
        put_character(stream, c + 64);
    } else {
        put_character(stream, c);
    }
}

// Kept out of line: the recursive printer's frame stays small.
[[gnu::noinline]] static void print_stream(Node stream, Node s) {
    int index = stream_index(s);
    // Index -1 marks a closed stream, as load_file sets it when done, so there is no slot whose
    // path could be asked for.
    if (index == -1) {
        put_string(stream, "#<Closed-Stream>");
        return;
    }
    uint8_t flags = stream_flags(s);
    const char* direction = (flags & (SF_INPUT | SF_OUTPUT)) == SF_INPUT   ? "Input-Stream"
                            : (flags & (SF_INPUT | SF_OUTPUT)) == SF_OUTPUT ? "Output-Stream"
                                                                            : "IO-Stream";
    const char* name = host_path(index);
    // The 96 extra bytes cover the fixed words, numbers and terminator around the path. Paths of
    // up to 160 characters thus use the stack buffer.
    size_t size = strlen(name) + 96;
    char small[256];
    char* text = size <= sizeof small ? small : static_cast<char*>(malloc(size));
    if (!text) return;
    // For a binary stream the column field holds the element size in bytes, so 2 is shown as 16
    // bits. Slot numbers are printed counting from one.
    if (flags & SF_BINARY)
        snprintf(text, size, "#<%s-Byte-%lu-%s %d:\"%s\">", (flags & SF_UNSIGNED) ? "Unsigned" : "Signed",
                 static_cast<unsigned long>(stream_column(s)) * 8, direction, index + 1, name);
    else
        snprintf(text, size, "#<Character-%s %d:\"%s\">", direction, index + 1, name);
    put_string(stream, text);
    if (text != small) free(text);
}

// ---- lists and vectors ------------------------------------------------------------

static void print_list(Node stream, Node list, bool escape) {
    // Each level takes one from the shared counter and every way out gives it back. With a level
    // limit of 1, (a (b)) prints as (a #), since the inner list finds the counter at zero.
    int d = print_depth--;
    if (d == 0) {
        put_character(stream, '#');
        ++print_depth;
        return;
    }
    protect(&stream, &list);
    put_character(stream, '(');
    int count = print_length_limit;
    for (;;) {
        // Tested before each element, so a limit of 2 turns (1 2 3) into (1 2 ... ). An atom after
        // the dot is not counted.
        if (count-- <= 0) {
            put_string(stream, "... ");
            break;
        }
        print_node(stream, car(list), escape);
        Node rest = cdr(list);
        if (is_cons(rest)) {
            put_character(stream, ' ');
            list = rest;
            continue;
        }
        if (rest != NIL) {
            put_string(stream, " . ");
            print_node(stream, rest, escape);
        }
        break;
    }
    put_character(stream, ')');
    ++print_depth;
    unprotect(2);
}

static void print_vector(Node stream, Node v, bool escape) {
    int d = print_depth--;
    if (d == 0) {
        put_character(stream, '#');
        ++print_depth;
        return;
    }
    protect(&stream, &v);
    put_string(stream, "#(");
    int count = print_length_limit;
    uint32_t n = node_count(v);
    for (uint32_t i = 0; i < n; ++i) {
        // The same limit rule as for lists: with 2, three elements print as #(1 2 ... ). An empty
        // vector never gets here and prints as #().
        if (count-- <= 0) {
            put_string(stream, "... ");
            break;
        }
        print_node(stream, element(v, i), escape);
        if (i + 1 < n) put_character(stream, ' ');
    }
    put_character(stream, ')');
    ++print_depth;
    unprotect(2);
}

[[gnu::noinline]] static void print_closure(Node stream, Node x) {
    Node name = closure_ref(x, CL_NAME);
    if (!is_symbol(name) || name == NIL) {
        print_bracketed(stream, "Closure", nullptr, x);
        return;
    }
    // The name is copied before output starts, because its text may move while the header is being
    // written.
    char copy[128];
    snprintf(copy, sizeof copy, "%s", symbol_name(name));  // names are below 100 characters
    print_bracketed(stream, "Closure", copy, x);
}

[[gnu::noinline]] static void print_package(Node stream, Node x) {
    Node name = package_name(x);
    if (name == NIL) {
        char tail[32];
        snprintf(tail, sizeof tail, "#<Package ???: #%x>", node_offset(x));
        put_string(stream, tail);
        return;
    }
    protect(&stream, &name);
    put_string(stream, "#<Package ");
    put_string_node(stream, name);
    put_character(stream, '>');
    unprotect(2);
}

// ---- the dispatch -----------------------------------------------------------------

void print_node(Node stream, Node x, bool escape) {
    // Nested structures recurse on the native stack, so its room is checked on each entry, before
    // another level is opened.
    check_native_stack();
    switch (node_type(x)) {
    case FREE: print_bracketed(stream, "Free", nullptr, x); break;
    case SUBR:
    case FSUBR: {
        const char* kind = node_type(x) == SUBR ? "Subr" : "FSubr";
        uint32_t index = subr_index(x);
        // An index beyond the function table gives no name, and the header then shows the kind and
        // address alone.
        const char* name = index < static_cast<uint32_t>(FUNCTION_TABLE_SIZE) ? function_table[index].name : nullptr;
        print_bracketed(stream, kind, name, x);
        break;
    }
    case FIXNUM:
    case BIGNUM: print_integer(stream, x); break;
    case FLONUM: print_flonum(stream, flonum_value(x)); break;
    case STRING: print_string(stream, x, escape); break;
    case STREAM: print_stream(stream, x); break;
    case CHAR: print_char(stream, char_code(x), escape); break;
    case CONS: print_list(stream, x, escape); break;
    case COMPLEX:
        // Printing the first part may collect, so the node has to stay protected until its second
        // part has been fetched and written.
        protect(&stream, &x);
        put_string(stream, "#C(");
        print_node(stream, car(x), escape);
        put_character(stream, ' ');
        print_node(stream, cdr(x), escape);
        put_character(stream, ')');
        unprotect(2);
        break;
    case RATIO:
        protect(&stream, &x);
        print_integer(stream, car(x));
        put_character(stream, '/');
        print_integer(stream, cdr(x));
        unprotect(2);
        break;
    case USTREAM: print_bracketed(stream, "Unnamed-Stream", nullptr, x); break;
    case SYMBOL: print_symbol(stream, x, escape); break;
    case OBJECT: print_object_node(stream, x); break;
    case VECTOR: print_vector(stream, x, escape); break;
    case CLOSURE: print_closure(stream, x); break;
    case STRUCT:
        // A hash table is a STRUCT node told apart by its first element. It is shown by address
        // instead of slot by slot.
        if (element(x, 0) == sym_hash_table) print_bracketed(stream, "Hash-table", nullptr, x);
        else print_struct(stream, x, print_depth, escape);
        break;
    case PACKAGE: print_package(stream, x); break;
    default: print_bracketed(stream, "Unknown", nullptr, x); break;
    }
}

// An unnamed stream keeps its output as a list with one cell for each character, so the size is
// the length of that list. The print limits apply, so an abbreviated list is measured in its
// abbreviated form.
int32_t flat_size(Node object, bool escape) {
    protect(&object);
    Node s = new_ustream();
    protect(&s);
    print_object(s, object, escape);
    int32_t n = 0;
    for (Node l = ustream_head(s); is_cons(l); l = cdr(l)) ++n;
    unprotect(2);
    return n;
}

// ---- the pretty printer -----------------------------------------------------------

namespace {

// Tracks the layout, as the stream is not asked for its position: indent is where continuation
// lines start, and column is advanced by hand after each write.
struct Pretty {
    Node stream;
    int indent;
    int column;
};

void pp_newline(Pretty* p) {
    put_newline(p->stream);
    p->column = 0;
    for (int i = 0; i < p->indent; ++i) put_character(p->stream, ' ');
    p->column = p->indent;
}

void pp_object(Pretty* p, Node x);

void pp_list(Pretty* p, Node list) {
    protect(&list);
    int size = flat_size(list, true);
    // A list of up to 39 characters goes on one line, wherever that line begins. From 40 on it is
    // broken up, one element to a line.
    if (size < 40) {
        print_object(p->stream, list, true);
        p->column += size;
        unprotect(1);
        return;
    }
    int d = print_depth--;
    if (d == 0) {
        put_character(p->stream, '#');
        ++p->column;
        ++print_depth;
        unprotect(1);
        return;
    }
    int saved_indent = p->indent;
    put_character(p->stream, '(');
    ++p->column;
    Node first = car(list);
    if (is_atom(first)) {
        print_node(p->stream, first, true);
        p->column += flat_size(first, true);
        put_character(p->stream, ' ');
        ++p->column;
        // Elements after an atom at the head line up behind it: from column 0, "(defun " leaves
        // the column at 7, and so the later lines are indented by 7.
        p->indent = p->column;
        list = cdr(list);
    } else {
        // When the head is itself a list, nothing is written ahead of it, and the elements line up
        // just inside the parenthesis.
        p->indent = p->column;
    }
    int count = print_length_limit;
    while (is_cons(list)) {
        if (count-- <= 0) {
            put_string(p->stream, "... )");
            // This early return has closed the list itself, so it must also restore the caller's
            // indent, or the enclosing list would continue at the inner one.
            p->indent = saved_indent;
            ++print_depth;
            unprotect(1);
            return;
        }
        pp_object(p, car(list));
        list = cdr(list);
        // The newline goes between elements only, which keeps the closing parenthesis or a dotted
        // tail on the line of the last element.
        if (is_cons(list)) pp_newline(p);
    }
    if (list != NIL) {
        put_string(p->stream, " . ");
        print_node(p->stream, list, true);
        p->column += 3 + flat_size(list, true);
    }
    put_character(p->stream, ')');
    ++p->column;
    p->indent = saved_indent;
    ++print_depth;
    unprotect(1);
}

void pp_object(Pretty* p, Node x) {
    if (is_cons(x)) {
        pp_list(p, x);
        return;
    }
    protect(&x);
    print_node(p->stream, x, true);
    // The object is measured by printing it a second time, which may collect, so x stays protected
    // past the first print.
    p->column += flat_size(x, true);
    unprotect(1);
}

}  // namespace

// ---- built-ins --------------------------------------------------------------------

static Node output_stream_arg() { return more_args() ? get_char_stream(true) : resolve_char_stream(NIL, true); }

// PRIN1, PRINC and PRINT: the object, then the optional stream.
static Node print_builtin(bool escape, bool newline) {
    Node x = next_arg();
    Node s = output_stream_arg();
    last_arg();
    print_object(s, x, escape);
    // The newline follows the object here, and the object itself is the result, so a print call
    // can be wrapped around an expression without changing its value.
    if (newline) put_newline(s);
    return x;
}

Node fn_prin1() { return print_builtin(true, false); }
Node fn_princ() { return print_builtin(false, false); }
Node fn_print() { return print_builtin(true, true); }

Node fn_terpri() {
    Node s = output_stream_arg();
    last_arg();
    put_newline(s);
    return NIL;
}

Node fn_fresh_line() {
    Node s = output_stream_arg();
    last_arg();
    return start_fresh_line(s) ? sym_t : NIL;
}

Node fn_flatsize() {
    Node x = next_arg();
    last_arg();
    // Counts with escapes: the string ab gives 4 because of its quotes, whereas FLATC gives 2.
    return make_fixnum(flat_size(x, true));
}

Node fn_flatc() {
    Node x = next_arg();
    last_arg();
    return make_fixnum(flat_size(x, false));
}

Node fn_pprint() {
    Node x = next_arg();
    Node s = output_stream_arg();
    last_arg();
    Pretty p{s, 0, 0};
    // The collector is given the address of the field inside p, so the helpers must go on using
    // this same structure through its pointer.
    protect(&p.stream, &x);
    // The layout code calls print_node directly for atoms, so the limits have to be set here as
    // print_object would set them.
    print_depth = limit_of(sym_print_level);
    print_length_limit = limit_of(sym_print_length);
    pp_object(&p, x);
    put_newline(p.stream);
    unprotect(2);
    // Clearing the count makes the call return no values at all, so the NIL below is not passed on
    // as a result.
    result_count = 0;
    return NIL;
}
