// The reader: readtable, the read loop, tokens with escapes and case
// conversion, package-qualified names, number syntax, READ and
// READ-PRESERVING-WHITESPACE.
#include "io/reader.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/function_table.h"
#include "startup/system_symbols.h"
#include "symbols/packages.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

// Token text is shared by all reads through token_buffer. It starts in this static array, with one
// byte more than the capacity for the closing NUL, and moves to the heap when a longer token
// arrives. The contents last until the next collect_token, and the address can change there, so a
// caller must use or copy the text before it reads further.
static char initial_token_buffer[TOKEN_MAX + 1];
char* token_buffer = initial_token_buffer;
int token_length = 0;
// Counts characters without the closing NUL, so each allocation is one byte larger.
static int token_capacity = TOKEN_MAX;

// ---- the character case table ---------------------------------------------------

// 4: upper case, 3: lower case, 0: no case (A-Z, 192-214, 216-222 and their
// lower-case partners 32 codes above).
const uint8_t char_case_flags[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0,
    0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 4, 4, 4, 4, 4, 4, 4, 0,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3, 3, 0,
};

// Case partners lie 32 codes apart, so 'A' (65) becomes 97. Codes 215 and 247 have a 0 in the
// table and come back unchanged.
int other_case(int c) {
    if (is_upper_case(c)) return c + 32;
    if (is_lower_case(c)) return c - 32;
    return c;
}

// ---- the readtable ----------------------------------------------------------------

Node readtable_entry(int c) {
    // The variable is looked up for each character, so a new readtable takes effect at the next
    // one.
    Node rt = special_value(sym_readtable);
    // End of file (-1) and codes past the vector's end give NIL. read_one reports that as an
    // illegal character, while collect_token takes it as the end of the token.
    if (!is_vector(rt) || c < 0 || static_cast<uint32_t>(c) >= node_count(rt)) return NIL;
    return element(rt, static_cast<uint32_t>(c));
}

// Fills a 256-entry vector indexed by character code. An entry is either a keyword for the syntax
// class or, for a macro character, a cons of the macro kind and the function to call.
void create_readtable() {
    Node rt = new_vector(256);
    protect(&rt);
    for (int c : {9, 10, 12, 13, 32}) set_element(rt, c, kw_white_space);
    for (const char* p = "!$%&*+-./0123456789:<=>?@[]^_{}~"; *p; ++p) set_element(rt, static_cast<unsigned char>(*p), kw_constituent);
    for (int c = 'A'; c <= 'Z'; ++c) set_element(rt, c, kw_constituent);
    for (int c = 'a'; c <= 'z'; ++c) set_element(rt, c, kw_constituent);
    for (int c = 128; c <= 254; ++c) set_element(rt, c, kw_constituent);
    set_element(rt, '\\', kw_sescape);
    set_element(rt, '|', kw_mescape);
    const char macros[] = "#'\"`,();";
    // The position in the string is also the function number given to make_subr, so reordering the
    // characters changes which function each one calls.
    for (int i = 0; i < 8; ++i) {
        Node subr = make_subr(SUBR, static_cast<uint32_t>(i));
        // The first character, #, is the non-terminating one: collect_token keeps it inside a
        // token, so a#b is one name, while a'b ends after the a.
        Node entry = cons(i == 0 ? kw_nmacro : kw_tmacro, subr);
        set_element(rt, static_cast<unsigned char>(macros[i]), entry);
    }
    set_symbol_value(sym_readtable, rt);
    set_symbol_flags(sym_readtable, symbol_flags(sym_readtable) | SYM_SPECIAL);
    unprotect(1);
}

// ---- small helpers ----------------------------------------------------------------

void eof_error() { raise_failure("EOF reached before expression end"); }

int read_char_or_fail(Node stream) {
    int c = get_character(stream);
    if (c < 0) eof_error();
    return c;
}

// Goes by fixed codes, not by the readtable. The character returned has been pushed back, so a
// caller that wants to pass it must read it again.
int skip_whitespace(Node stream) {
    for (;;) {
        int c = get_character(stream);
        if (c < 0) return -1;
        if (c == ' ' || (c >= 9 && c <= 13)) continue;
        unget_character(stream, c);
        return c;
    }
}

// A value of the wrong type or range is ignored without an error, so callers can count on a base
// from 2 to 36.
int read_base() {
    Node b = special_value(sym_read_base);
    if (is_fixnum(b) && fixnum_value(b) >= 2 && fixnum_value(b) <= 36) return fixnum_value(b);
    return 10;
}

// Letters of either case count from 10: 'f' is 15 in base 16 and gives -1 in base 10.
int digit_test(int c, int base) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z') v = c - 'A' + 10;
    else return -1;
    return v < base ? v : -1;
}

// ---- tokens -----------------------------------------------------------------------

// Grows the token buffer (owned by the reader, never freed).
static void grow_token_buffer() {
    // Allocates before it lets go of the old buffer, so a failure leaves the token intact.
    // Capacity goes 100, 200, 400 and so on. The static array must not be passed to free, hence
    // the test below.
    int capacity = token_capacity * 2;
    char* grown = static_cast<char*>(malloc(static_cast<size_t>(capacity) + 1));
    if (!grown) raise_failure("insufficient memory");
    memcpy(grown, token_buffer, static_cast<size_t>(token_length));
    if (token_buffer != initial_token_buffer) free(token_buffer);
    token_buffer = grown;
    token_capacity = capacity;
}

// The test comes before the store, so the byte kept for the NUL is not used up by a character.
static inline void append_token(int c) {
    if (token_length == token_capacity) grow_token_buffer();
    token_buffer[token_length++] = static_cast<char>(c);
}

// Collects characters up to the first one that cannot belong to a token, converting case on the
// way. Inside a pair of multiple-escape characters everything but an escape is taken literally:
// under upper-casing, a|B c|d becomes AB cD.
bool collect_token(Node stream, int* colon) {
    token_length = 0;
    *colon = -1;
    bool escaped = false, in_escape = false;
    bool saw_upper = false, saw_lower = false;
    Node rcase = special_value(sym_readtable_case);
    int end_char = -1;
    for (;;) {
        int c = get_character(stream);
        if (!in_escape) {
            // End of file outside an escape ends the token normally. end_char stays -1, so nothing
            // is pushed back.
            if (c < 0) break;
            Node e = readtable_entry(c);
            if (e == kw_sescape) {
                // The escaped character is stored without case conversion. The flag also keeps the
                // token from being read as a number, so \12 is a symbol.
                append_token(read_char_or_fail(stream));
                escaped = true;
            } else if (e == kw_mescape) {
                escaped = in_escape = true;
            } else if (e == kw_constituent || (is_cons(e) && car(e) == kw_nmacro)) {
                if (c == ':') {
                    // The index refers to the stored text, not the input. Colons inside an escape
                    // do not reach this line, so |a:b| is a plain name.
                    if (*colon < 0) *colon = token_length;
                    append_token(c);
                    continue;
                }
                if (is_upper_case(c)) saw_upper = true;
                else if (is_lower_case(c)) saw_lower = true;
                if (rcase == kw_preserve) append_token(c);
                else if (rcase == kw_downcase) append_token(to_lower(c));
                else if (rcase == kw_invert) append_token(other_case(c));
                else append_token(to_upper(c));
            } else {
                end_char = c;
                break;
            }
        } else {
            if (c < 0) eof_error();
            Node e = readtable_entry(c);
            if (e == kw_sescape) append_token(read_char_or_fail(stream));
            else if (e == kw_mescape) in_escape = false;
            else append_token(c);
        }
    }
    // Inversion applies only to names of a single case. FOO was stored as foo and stays so, while
    // Foo was stored as fOO and is turned back to Foo here.
    if (rcase == kw_invert && saw_upper && saw_lower)
        for (int i = 0; i < token_length; ++i) token_buffer[i] = static_cast<char>(other_case(static_cast<unsigned char>(token_buffer[i])));
    token_buffer[token_length] = '\0';
    if (token_length == 0) raise_failure("zero length name");
    if (end_char >= 0) {
        // A white-space terminator is swallowed unless whitespace is to be preserved. Others, such
        // as a close paren, go back because the enclosing reader still needs them.
        bool white = readtable_entry(end_char) == kw_white_space;
        if (!white || special_value(sym_preserve_whitespace) != NIL) unget_character(stream, end_char);
    }
    return escaped;
}

// Tries the token as a number first, then as a name with or without a package prefix.
Node read_token_object(Node stream) {
    int colon;
    bool escaped = collect_token(stream, &colon);
    // The token has been consumed by now, so suppressed text is passed over without conversion or
    // package errors.
    if (special_value(sym_read_suppress) != NIL) return NIL;
    // An escape or a colon rules out a number.
    if (!escaped && colon < 0) {
        Node number = NIL;
        if (parse_number(token_buffer, token_length, &number)) return number;
    }
    // Names keep their first 100 characters; a colon beyond them is dropped too.
    int length = token_name_length();
    if (colon >= length) colon = -1;
    if (colon < 0) {
        Node package = special_value(sym_package_var);
        // Without a live current package, an unqualified name reads as NIL instead of raising an
        // error.
        if (!is_live_package(package)) return NIL;
        return intern_symbol(token_buffer, static_cast<uint32_t>(length), package);
    }
    if (colon + 1 >= length) raise_failure("zero length name after ':'");
    // k ends up just past the run of colons. For pkg::name, colon is 3 and k is 5, and the
    // difference of 2 selects the internal form.
    int k = colon;
    while (k < length && token_buffer[k] == ':') ++k;
    if (k - colon > 2) raise_failure("too many :'s");
    const char* name = token_buffer + k;
    uint32_t name_length = static_cast<uint32_t>(length - k);
    // Catches a token such as a::, which passes the earlier length test because that one allows
    // for a single colon.
    if (name_length == 0) raise_failure("zero length name after ':'");
    // A leading colon means the keyword package, whether one colon or two were written.
    if (colon == 0) return intern_symbol(name, name_length, package_keyword);
    Node package = find_package_by_name(token_buffer, static_cast<uint32_t>(colon));
    if (package == NIL) raise_error("package not found", make_string(token_buffer, static_cast<uint32_t>(colon)));
    // Two colons go straight to interning. One colon demands that the symbol already be external
    // in that package, and raises an error otherwise.
    if (k - colon == 2) return intern_symbol(name, name_length, package);
    Node found = NIL;
    if (lookup_symbol(name, name_length, package, &found) != EXTERNAL)
        raise_error("external symbol not found", make_string(name, name_length));
    return found;
}

// ---- numbers ----------------------------------------------------------------------

static bool is_decimal(int c) { return c >= '0' && c <= '9'; }

enum NumberKind { NOT_NUMBER, INTEGER_NUMBER, RATIO_NUMBER, FLOAT_NUMBER };

// Classifies a token; the base to convert integers in comes back through base.
static NumberKind classify_number(const char* t, int len, int* base) {
    // Works in two scans: the first uses the read base and settles integers and ratios, the second
    // starts again in decimal for a trailing point, a fraction or an exponent. r keeps the
    // original base because *base is overwritten between them.
    int r = *base;
    int i = 0;
    if (i < len && (t[i] == '+' || t[i] == '-')) ++i;
    auto is_digit = [r](int c) { return r == 10 ? is_decimal(c) : digit_test(c, r) >= 0; };
    int start = i;
    bool all_decimal = true;
    while (i < len && is_digit(static_cast<unsigned char>(t[i]))) {
        // Remembers whether a letter digit was seen. In base 16 this keeps 1F. from passing as a
        // decimal integer with a trailing point.
        if (!is_decimal(t[i])) all_decimal = false;
        ++i;
    }
    int n = i - start, m = 0;
    if (i < len && t[i] == '/') {
        // A ratio needs digits on both sides, so /2 and 1/ are left to be read as symbols.
        if (n == 0) return NOT_NUMBER;
        int j = ++i;
        while (i < len && is_digit(static_cast<unsigned char>(t[i]))) ++i;
        if (i == j || i != len) return NOT_NUMBER;
        return RATIO_NUMBER;
    }
    // A sign without digits has n == 0, so + and - are names.
    if (i == len) return n > 0 ? INTEGER_NUMBER : NOT_NUMBER;
    *base = 10;
    // A trailing point forces decimal: 10. is ten whatever the read base is.
    if (t[i] == '.' && i == len - 1 && all_decimal) return n > 0 ? INTEGER_NUMBER : NOT_NUMBER;
    i = 0;
    if (i < len && (t[i] == '+' || t[i] == '-')) ++i;
    start = i;
    while (i < len && is_decimal(t[i])) ++i;
    n = i - start;
    if (i < len && t[i] == '.') {
        int j = ++i;
        while (i < len && is_decimal(t[i])) ++i;
        m = i - j;
    }
    // Digits must come before the exponent, so e5 stays a name.
    if (n + m > 0 && i < len && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < len && (t[i] == '+' || t[i] == '-')) ++i;
        int j = i;
        while (i < len && is_decimal(t[i])) ++i;
        if (i == j) return NOT_NUMBER;
        // Counting the exponent digits in m makes 1e5 a float although it has no fraction: n is 1
        // and m is 1.
        m += i - j;
    }
    if (n + m == 0 || i != len) return NOT_NUMBER;
    return m > 0 ? FLOAT_NUMBER : INTEGER_NUMBER;
}

bool text_is_number(const char* text, int length, int base) {
    return classify_number(text, length, &base) != NOT_NUMBER;
}

Node make_integer(const char* text, int base) {
    size_t len = strlen(text);
    // At most nine characters fit a 32-bit integer, since 999999999 is below 2147483647. Longer
    // text and other bases go to the general conversion.
    if (base == 10 && len < 10) return make_fixnum(static_cast<int32_t>(strtol(text, nullptr, 10)));
    return integer_from_digits(text, base);
}

bool parse_number(const char* text, int length, Node* result) {
    int base = read_base();
    NumberKind kind = classify_number(text, length, &base);
    if (kind == NOT_NUMBER) return false;
    // A null result asks for the yes-or-no answer alone and skips the conversion.
    if (!result) return true;
    char small[TOKEN_MAX + 2];
    // A leading plus is dropped before conversion; a minus stays in the text.
    int start = text[0] == '+' ? 1 : 0;
    int n = length - start;
    // The text is the token buffer or a name: copied, since conversion may collect.
    char* t = n < static_cast<int>(sizeof small) ? small : static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
    if (!t) raise_failure("insufficient memory");
    memcpy(t, text + start, static_cast<size_t>(n));
    // The trailing point of a decimal integer is removed, so 10. is converted as 10.
    if (n > 0 && t[n - 1] == '.') --n;
    t[n] = '\0';
    Node value = NIL;
    switch (kind) {
    case RATIO_NUMBER: {
        char* slash = strchr(t, '/');
        *slash = '\0';
        const char* den = slash + 1;
        // A zero denominator such as 3/000 is detected in the text, before any number is built.
        // The slash is then put back so that the message shows the whole token.
        bool zero = true;
        for (const char* p = den; *p; ++p)
            if (*p != '0') zero = false;
        if (zero) {
            *slash = '/';
            Node text_node = make_string(t);
            // Freed before the raise, since control does not come back from it.
            if (t != small) free(t);
            raise_error("invalid rational number", text_node);
        }
        Node num = make_integer(t, base);
        // The numerator must stay reachable while the denominator is converted, as that may
        // collect.
        protect(&num);
        Node d = make_integer(den, base);
        protect(&d);
        value = make_ratio(num, d);
        unprotect(2);
        break;
    }
    case FLOAT_NUMBER: value = make_flonum(strtod(t, nullptr)); break;
    case INTEGER_NUMBER: value = make_integer(t, base); break;
    case NOT_NUMBER: break;
    }
    if (t != small) free(t);
    *result = value;
    return true;
}

// Reads straight from the stream into its own array, so the shared token buffer is left alone. It
// takes an optional sign, digits and possibly a slash with more digits.
Node read_radix_number(Node stream, int base) {
    char text[TOKEN_MAX + 2];
    int length = 0, digits = 0;
    bool sign_seen = false;
    Node numerator = NIL;
    bool have_numerator = false;
    protect(&numerator);
    int c;
    for (;;) {
        c = get_character(stream);
        if (c < 0) break;
        if (length >= TOKEN_MAX) break;
        // One sign is accepted, ahead of the digits. Plus is dropped, while minus is stored and
        // takes a place in the text without counting as a digit.
        if (c == '+' && digits == 0 && !sign_seen) {
            sign_seen = true;
            continue;
        }
        if (c == '-' && digits == 0 && !sign_seen) {
            sign_seen = true;
            text[length++] = '-';
            continue;
        }
        if (c == '/' && !have_numerator) {
            if (digits == 0) raise_failure("unrecognized number");
            text[length] = '\0';
            // The numerator is converted at the slash so that the same array can hold the
            // denominator: #x1F/2 keeps 31 here and then collects the 2.
            numerator = integer_from_digits(text, base);
            have_numerator = true;
            length = digits = 0;
            sign_seen = false;
            continue;
        }
        if (digit_test(c, base) >= 0) {
            text[length++] = static_cast<char>(c);
            ++digits;
            continue;
        }
        break;
    }
    if (c >= 0 && length < TOKEN_MAX) {
        // Treats the ending character as collect_token does: whitespace is swallowed unless
        // preserved, anything else is pushed back.
        bool white = c == ' ' || (c >= 9 && c <= 13);
        if (!white || special_value(sym_preserve_whitespace) != NIL) unget_character(stream, c);
    }
    if (length >= TOKEN_MAX) raise_failure("number too long to process");
    if (digits == 0) raise_failure("unrecognized number");
    text[length] = '\0';
    Node result;
    if (have_numerator) {
        Node den = integer_from_digits(text, base);
        if (is_fixnum(den) && fixnum_value(den) == 0) raise_failure("invalid ratio");
        protect(&den);
        result = make_ratio(numerator, den);
        unprotect(1);
    } else {
        result = integer_from_digits(text, base);
    }
    unprotect(1);
    return result;
}

// ---- the read loop ----------------------------------------------------------------

int read_one(Node stream, Node* place) {
    // Nested input recurses through the macro functions back into read_one, so the native stack is
    // checked on each entry.
    check_native_stack();
    int c = get_character(stream);
    if (c < 0) return -1;
    Node e = readtable_entry(c);
    // One whitespace character is consumed per call; callers loop while the result is 0.
    if (e == kw_white_space) return 0;
    if (e == kw_constituent || e == kw_sescape || e == kw_mescape) {
        // collect_token has to see the first character itself, since it may be an escape.
        unget_character(stream, c);
        *place = read_token_object(stream);
        return 1;
    }
    if (is_cons(e)) {
        Node v = call2(cdr(e), stream, make_char(c));
        // A macro function answers with a list holding the object, or with a non-list for nothing
        // read. This keeps an object that is NIL apart from no object at all.
        if (is_cons(v)) {
            *place = car(v);
            return 1;
        }
        return 0;
    }
    raise_error("illegal character", make_char(c));
}

bool read_expression(Node stream, Node* place, bool recursive, bool preserve) {
    Node saved = dyn_bindings;
    protect(&stream, &saved);
    // An outermost read sets the whitespace mode, and recursive reads leave the binding of the
    // enclosing one in force.
    if (!recursive) bind_dynamic(sym_preserve_whitespace, preserve ? sym_t : NIL);
    int r;
    while ((r = read_one(stream, place)) == 0) {
    }
    unbind_to(saved);
    unprotect(2);
    return r != -1;
}

// ---- READ and READ-PRESERVING-WHITESPACE ------------------------------------------

static Node read_builtin(bool preserve) {
    // The arguments are taken one by one, so these steps must stay in order: stream, end-of-file
    // error flag, end-of-file value, recursive flag.
    Node stream = more_args() ? get_char_stream(false) : resolve_char_stream(NIL, false);
    bool eof_error_p = true;
    Node eof_value = NIL;
    bool recursive = false;
    if (more_args()) eof_error_p = next_arg() != NIL;
    if (more_args()) eof_value = next_arg();
    if (more_args()) recursive = next_arg() != NIL;
    last_arg();
    Node result = NIL;
    protect(&result);
    bool got = read_expression(stream, &result, recursive, preserve);
    unprotect(1);
    if (!got) {
        if (eof_error_p) raise_failure("end of file on read");
        return eof_value;
    }
    return result;
}

Node fn_read() { return read_builtin(false); }
Node fn_read_preserving_whitespace() { return read_builtin(true); }
