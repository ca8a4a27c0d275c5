// The standard macro characters: lists, quote, backquote, comma, strings,
// comments, the close parenthesis, and the # dispatch.
#include "io/reader.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "eval/eval.h"
#include "io/streams.h"
#include "memory/alloc.h"
#include "numbers/numbers.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"
#include "types/structs.h"

#include <cstring>

namespace {

// The stream argument of a read macro; further arguments are ignored.
Node macro_stream() {
    Node s = next_arg();
    pop_rest();
    return s;
}

// A read macro's result: a one-element list of the object read.
Node one(Node x) { return cons(x, NIL); }

// Builds the two-element list (symbol object), so 'x becomes the list of the quote symbol and x. A
// return of 0 from read_one means whitespace or a comment was passed, so the loop goes on until an
// object arrives.
Node read_prefixed(Node stream, Node symbol) {
    Node obj = NIL;
    // protect registers the addresses of these locals, and unprotect is told how many to release.
    // The two counts have to stay equal when a local is added.
    protect(&stream, &obj);
    int r;
    while ((r = read_one(stream, &obj)) == 0) {
    }
    if (r < 0) eof_error();
    Node rest = cons(obj, NIL);
    Node form = cons(symbol, rest);
    unprotect(2);
    return form;
}

// (elements...) without dotted pairs; the list and its length.
Node read_element_list(Node stream, int* count) {
    // Appending through tail keeps the elements in source order without walking the list again. A
    // lone dot gets no special handling here, unlike in rm_open_paren.
    Node head = NIL, tail = NIL, obj = NIL;
    protect(&stream, &head, &tail, &obj);
    // skip_whitespace leaves the paren unread, so the next call has to consume it before the
    // elements are read.
    if (skip_whitespace(stream) != '(') raise_failure("expecting an open paren");
    get_character(stream);
    *count = 0;
    for (;;) {
        int c = skip_whitespace(stream);
        if (c < 0) eof_error();
        if (c == ')') break;
        // A result of 0, as after a comment, adds no element and leaves the count alone.
        if (read_one(stream, &obj) == 1) {
            Node cell_ = cons(obj, NIL);
            if (tail == NIL) head = cell_;
            else set_cdr(tail, cell_);
            tail = cell_;
            ++*count;
        }
    }
    get_character(stream);
    unprotect(4);
    return head;
}

// Evaluates a feature expression recursively. An empty "and" holds and an empty "or" does not,
// since each loop falls through to its default. A list with another head raises an error.
bool test_feature(Node x) {
    if (is_cons(x)) {
        Node head = car(x);
        if (head == sym_and) {
            for (Node l = cdr(x); is_cons(l); l = cdr(l))
                if (!test_feature(car(l))) return false;
            return true;
        }
        if (head == sym_or) {
            for (Node l = cdr(x); is_cons(l); l = cdr(l))
                if (test_feature(car(l))) return true;
            return false;
        }
        // The first operand alone is examined. A bare (not) fails the is_cons test and ends in the
        // error below.
        if (head == sym_not && is_cons(cdr(x))) return !test_feature(car(cdr(x)));
        raise_error("bad feature", x);
    }
    Node features = symbol_value(sym_features);
    // The comparison is by node identity, so a symbol of the same name from another package does
    // not match.
    for (Node l = features; is_cons(l); l = cdr(l))
        if (car(l) == x) return true;
    return false;
}

// Reads a feature expression and then the object it guards. If the test fails, the object is still
// read, to move the stream past it, and the NIL result tells read_one that nothing was read.
Node read_feature(Node stream, bool positive) {
    Node expr = NIL, obj = NIL;
    protect(&stream, &expr, &obj);
    int r;
    while ((r = read_one(stream, &expr)) == 0) {
    }
    if (r < 0) eof_error();
    // For #+ the test must be true and for #- it must be false; one comparison covers both.
    bool holds = test_feature(expr) == positive;
    Node result = NIL;
    if (holds) {
        while ((r = read_one(stream, &obj)) == 0) {
        }
        if (r < 0) eof_error();
        result = one(obj);
    } else {
        // Remembers the binding level so that unbind_to can drop the suppress binding again after
        // the guarded object has been read.
        Node saved = dyn_bindings;
        protect(&saved);
        // While this is bound, read_token_object returns NIL before it looks at numbers or
        // packages, so a skipped form may name a package that does not exist here.
        bind_dynamic(sym_read_suppress, sym_t);
        while ((r = read_one(stream, &obj)) == 0) {
        }
        if (r < 0) eof_error();
        unbind_to(saved);
        unprotect(1);
    }
    unprotect(3);
    return result;
}

// The first character is taken whatever it is, which lets #\( and #\; work. Further characters
// join the name while they are constituents, a backslash or a bar, and the one that ends it is
// pushed back.
Node read_character(Node stream) {
    char name[100];
    int n = 0;
    name[n++] = static_cast<char>(read_char_or_fail(stream));
    for (;;) {
        int c = get_character(stream);
        if (c < 0) break;
        // The limit of 99 leaves room for the closing NUL in the 100-byte buffer.
        if (n < 99 && (readtable_entry(c) == kw_constituent || c == '\\' || c == '|')) {
            name[n++] = static_cast<char>(c);
            continue;
        }
        unget_character(stream, c);
        break;
    }
    name[n] = '\0';
    // Tested after the name has been consumed, so a skipped form may hold an unknown character
    // name. The caller wraps this NIL in a list, so it still counts as an object.
    if (special_value(sym_read_suppress) != NIL) return NIL;
    // Returned before the upper-casing below, so #\a stays 97.
    if (n == 1) return make_char(static_cast<unsigned char>(name[0]));
    char up[100];
    for (int i = 0; i <= n; ++i) up[i] = static_cast<char>(name[i] >= 'a' && name[i] <= 'z' ? name[i] - 32 : name[i]);
    const char* p = up;
    int meta = 0;
    // The M- prefix adds 128 and can stand before another form: M-C-a gives 65 % 32 = 1 from the
    // C- part, then 1 + 128 = 129.
    if (strncmp(p, "M-", 2) == 0) {
        meta = 128;
        p += 2;
    }
    int rest = static_cast<int>(strlen(p));
    int code = -1;
    // The single-character case takes its code from name, not from the upper-cased copy, so M-a
    // gives 97 + 128 = 225.
    if (strcmp(p, "NEWLINE") == 0) code = 10;
    else if (strcmp(p, "SPACE") == 0) code = 32;
    else if (strcmp(p, "RUBOUT") == 0) code = 127;
    else if (rest == 1) code = static_cast<unsigned char>(name[n - 1]);
    else if (rest == 3 && strncmp(p, "C-", 2) == 0) code = static_cast<unsigned char>(p[2]) % 32;
    if (code < 0) raise_error("unknown character name", make_string(up));
    // The mask keeps the code in one byte: M- before character 200 gives 328, which becomes 72.
    return make_char((code + meta) & 0xFF);
}

// The caller has already consumed the opening #|, so depth starts at 1. Nested comments raise it,
// and end of file simply ends the comment.
void skip_block_comment(Node stream) {
    int depth = 1, prev = -1;
    while (depth > 0) {
        int c = get_character(stream);
        if (c < 0) return;
        if (prev == '|' && c == '#') {
            --depth;
            // Clearing prev keeps a character from serving in two delimiters: in |#| the # closes
            // a comment, and the second bar does not open a new one with it.
            prev = -1;
        } else if (prev == '#' && c == '|') {
            ++depth;
            prev = -1;
        } else {
            prev = c;
        }
    }
}

}  // namespace

// '(': the list reader.
Node rm_open_paren() {
    Node stream = macro_stream();
    Node head = NIL, tail = NIL, obj = NIL;
    protect(&stream, &head, &tail, &obj);
    for (;;) {
        int c = skip_whitespace(stream);
        if (c == ')') {
            get_character(stream);
            break;
        }
        int r = read_one(stream, &obj);
        if (r < 0) eof_error();
        if (r == 0) continue;
        // A lone dot fails as a number and comes back as a symbol. It needs at least one element
        // before it, and exactly one object between it and the close paren.
        if (obj == sym_dot) {
            if (tail == NIL) raise_failure("invalid dotted pair");
            obj = NIL;
            if (!read_expression(stream, &obj, true, false)) eof_error();
            set_cdr(tail, obj);
            if (skip_whitespace(stream) != ')') raise_failure("invalid dotted pair");
            get_character(stream);
            break;
        }
        Node cell_ = cons(obj, NIL);
        if (tail == NIL) head = cell_;
        else set_cdr(tail, cell_);
        tail = cell_;
    }
    // The wrapping matters for (): head is NIL, but the one-element list around it tells read_one
    // that an object was read.
    Node result = one(head);
    unprotect(4);
    return result;
}

// The list readers consume their own close paren, so this runs when read_one meets one elsewhere,
// such as straight after a quote.
Node rm_close_paren() {
    macro_stream();
    raise_failure("misplaced close paren");
}

Node rm_quote() { return one(read_prefixed(macro_stream(), sym_quote)); }
Node rm_backquote() { return one(read_prefixed(macro_stream(), sym_backquote)); }

Node rm_comma() {
    Node stream = macro_stream();
    int c = get_character(stream);
    if (c == '@') return one(read_prefixed(stream, sym_comma_at));
    // At end of file c is negative and unget_character ignores it; read_prefixed then reports the
    // error.
    unget_character(stream, c);
    return one(read_prefixed(stream, sym_comma));
}

Node rm_comment() {
    Node stream = macro_stream();
    for (int c = get_character(stream); c >= 0 && c != '\n'; c = get_character(stream)) {
    }
    // NIL makes read_one return 0, so a comment separates objects just as whitespace does.
    return NIL;
}

Node rm_string() {
    Node stream = macro_stream();
    Node acc = NIL;
    protect(&stream, &acc);
    uint32_t length = 0, capacity = 100;
    acc = new_string(capacity);
    for (;;) {
        int c = read_char_or_fail(stream);
        if (c == '"') break;
        if (c == '\\') {
            c = read_char_or_fail(stream);
            switch (c) {
            case 'n': c = 10; break;
            case 't': c = 9; break;
            case 'f': c = 12; break;
            case 'r': c = 13; break;
            default:
                // Octal escapes need exactly three digits: \101 gives 64 + 0 + 1 = 65, and \777
                // gives 511 % 256 = 255. Other characters, including the quote and the backslash,
                // stand for themselves.
                if (c >= '0' && c <= '7') {
                    int d2 = read_char_or_fail(stream), d3 = read_char_or_fail(stream);
                    if (d2 < '0' || d2 > '7' || d3 < '0' || d3 > '7') raise_failure("invalid octal digit");
                    c = ((c - '0') * 64 + (d2 - '0') * 8 + (d3 - '0')) % 256;
                }
                break;
            }
        }
        if (length == capacity) {
            Node bigger = new_string(capacity * 2);  // whole chunks of 100, doubling
            // The text addresses are taken after new_string has returned, because that allocation
            // may collect and move the old string.
            memcpy(string_text(bigger), string_text(acc), length);
            acc = bigger;
            capacity *= 2;
        }
        string_bytes(acc)[length++] = static_cast<unsigned char>(c);
    }
    Node str = make_string(string_text(acc), length);
    unprotect(2);
    return one(str);
}

// Letters are folded to upper case for the dispatch, while digits and the error message use c as
// read. Skipped text leaves result NIL; the other cases wrap their object in a list.
Node rm_sharp() {
    Node stream = macro_stream();
    Node obj = NIL;
    protect(&stream, &obj);
    int c = get_character(stream);
    if (c < 0) eof_error();
    int sub = c >= 'a' && c <= 'z' ? c - 32 : c;
    Node result = NIL;
    switch (sub) {
    case '\'': result = one(read_prefixed(stream, sym_function)); break;
    case '(': {
        // read_element_list expects to find the paren itself.
        unget_character(stream, c);
        int n = 0;
        obj = read_element_list(stream, &n);
        Node v = new_vector(static_cast<uint32_t>(n));
        Node l = obj;
        for (int i = 0; i < n; ++i, l = cdr(l)) set_element(v, static_cast<uint32_t>(i), car(l));
        result = one(v);
        break;
    }
    case '.': {
        int r = read_one(stream, &obj);
        if (r < 0) eof_error();
        if (r == 0) obj = NIL;
        // The object is evaluated while reading. Wrapping the value lets a NIL result count as an
        // object.
        result = one(eval(obj));
        break;
    }
    case ':': {
        int colon;
        collect_token(stream, &colon);
        // No package is searched, in contrast to read_token_object, and the name is cut to the
        // token name limit.
        Node name = make_string(token_buffer, static_cast<uint32_t>(token_name_length()));
        result = one(new_symbol_named(name));
        break;
    }
    case 'B': result = one(read_radix_number(stream, 2)); break;
    case 'O': result = one(read_radix_number(stream, 8)); break;
    case 'D': result = one(read_radix_number(stream, 10)); break;
    case 'X': result = one(read_radix_number(stream, 16)); break;
    case 'C': {
        int r = read_one(stream, &obj);
        if (r < 0) eof_error();
        // Accepts a proper list of exactly two elements, as in #C(1 2).
        if (!is_cons(obj) || !is_cons(cdr(obj)) || cdr(cdr(obj)) != NIL)
            raise_error("bad complex number specification", obj);
        result = one(make_complex(car(obj), car(cdr(obj))));
        break;
    }
    case 'S': {
        int n = 0;
        obj = read_element_list(stream, &n);
        result = one(read_struct(obj));
        break;
    }
    case '\\': result = one(read_character(stream)); break;
    case '|': skip_block_comment(stream); break;
    case '+': result = read_feature(stream, true); break;
    case '-': result = read_feature(stream, false); break;
    default:
        // One or two digits form the radix: #16r gives 1 * 10 + 6 = 16. A third digit lands where
        // the R is expected and raises the error.
        if (c >= '0' && c <= '9') {
            int radix = c - '0';
            int d = read_char_or_fail(stream);
            if (d >= '0' && d <= '9') {
                radix = radix * 10 + (d - '0');
                d = read_char_or_fail(stream);
            }
            if ((d != 'R' && d != 'r') || radix < 2 || radix > 36) raise_failure("bad radix specifier");
            result = one(read_radix_number(stream, radix));
            break;
        }
        raise_error("illegal character after #", make_char(c));
    }
    unprotect(2);
    return result;
}
