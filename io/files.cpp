// File operations: OPEN with its keyword values and backups, CLOSE,
// FILE-POSITION, FILE-LENGTH, TRUENAME and DELETE-FILE.
#include "io/files.h"

#include "eval/args.h"
#include "eval/context.h"
#include "eval/errors.h"
#include "host/services.h"
#include "memory/alloc.h"
#include "startup/builtins.h"
#include "startup/system_symbols.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// What OPEN was asked for, after the keyword values were checked.
enum class IfExists { NEW_VERSION, ERROR, NIL, OVERWRITE, APPEND, SUPERSEDE };
// ERROR raises, NIL makes OPEN return NIL, and CREATE goes on to open the name in a "w" mode.
enum class IfMissing { ERROR, CREATE, NIL };

// Filled completely by fetch_open_keywords before fn_open touches the file system, so a bad
// keyword value cannot leave a file opened or changed.
struct OpenRequest {
    uint8_t direction;  // SF_INPUT, SF_OUTPUT, both, or 0 for :PROBE
    bool binary;
    bool is_unsigned;
    int32_t element_bytes;
    IfExists if_exists;
    IfMissing if_missing;
};

[[noreturn]] void invalid_argument(Node value) { raise_error("invalid argument", value); }

// The result doubles as the stream's initial flags. 0 is a real answer here, meaning neither
// reading nor writing, and not a failure; a value outside the four keywords raises.
uint8_t direction_of(Node v) {
    if (v == kw_input) return SF_INPUT;
    if (v == kw_output) return SF_OUTPUT;
    if (v == kw_io) return SF_INPUT | SF_OUTPUT;
    if (v == kw_probe) return 0;
    invalid_argument(v);
}

// CHARACTER, UNSIGNED-BYTE, FIXNUM, SIGNED-BYTE, (UNSIGNED-BYTE n), (SIGNED-BYTE n).
void element_type_of(Node v, OpenRequest* r) {
    r->binary = false;
    r->is_unsigned = false;
    r->element_bytes = 0;
    if (v == sym_character) return;
    if (v == sym_unsigned_byte || v == sym_fixnum || v == sym_signed_byte) {
        r->binary = true;
        // A bare type name means one-byte elements, and only SIGNED-BYTE reads as signed; FIXNUM
        // is treated exactly like UNSIGNED-BYTE.
        r->is_unsigned = v != sym_signed_byte;
        r->element_bytes = 1;
        return;
    }
    // The list must have exactly two elements. (UNSIGNED-BYTE 16) gives 2 bytes; 12 bits is
    // refused as no whole number of bytes, and 262144 bits as 32768 bytes, one over the limit.
    if (is_cons(v) && (car(v) == sym_unsigned_byte || car(v) == sym_signed_byte) && is_cons(cdr(v)) &&
        cdr(cdr(v)) == NIL && is_fixnum(car(cdr(v)))) {
        int32_t bits = fixnum_value(car(cdr(v)));
        // A size of 0 bits, or one whose byte count does not fit the stream's
        // 16-bit element-size field, would make a stream that cannot work.
        if (bits > 0 && bits <= MAX_ELEMENT_BITS && bits % 8 == 0) {
            r->binary = true;
            r->is_unsigned = car(v) == sym_unsigned_byte;
            r->element_bytes = bits / 8;
            return;
        }
    }
    invalid_argument(v);
}

// Six outcomes cover eight accepted values: :RENAME acts as :NEW-VERSION, and :RENAME-AND-DELETE
// as :SUPERSEDE.
IfExists if_exists_of(Node v) {
    if (v == kw_new_version || v == kw_rename) return IfExists::NEW_VERSION;
    if (v == kw_error) return IfExists::ERROR;
    if (v == NIL) return IfExists::NIL;
    if (v == kw_overwrite) return IfExists::OVERWRITE;
    if (v == kw_append) return IfExists::APPEND;
    if (v == kw_supersede || v == kw_rename_and_delete) return IfExists::SUPERSEDE;
    invalid_argument(v);
}

IfMissing if_missing_of(Node v) {
    if (v == kw_error) return IfMissing::ERROR;
    if (v == kw_create) return IfMissing::CREATE;
    if (v == NIL) return IfMissing::NIL;
    invalid_argument(v);
}

// Fetches and checks the keyword arguments in their documented order.
void fetch_open_keywords(OpenRequest* r) {
    Node v = NIL;
    r->direction = get_key_arg(kw_direction, &v) ? direction_of(v) : static_cast<uint8_t>(SF_INPUT);
    if (get_key_arg(kw_element_type, &v)) element_type_of(v, r);
    else element_type_of(sym_character, r);
    bool output = (r->direction & SF_OUTPUT) != 0;
    // Looked up whatever the direction, but without output the value is ignored unchecked and
    // if_exists stays NEW_VERSION. The default for a missing file below depends on if_exists, so
    // this has to be settled first.
    bool has_if_exists = get_key_arg(kw_if_exists, &v);
    r->if_exists = IfExists::NEW_VERSION;
    if (has_if_exists && output) r->if_exists = if_exists_of(v);
    if (get_key_arg(kw_if_does_not_exist, &v)) r->if_missing = if_missing_of(v);
    else if (r->direction == SF_INPUT || r->if_exists == IfExists::OVERWRITE || r->if_exists == IfExists::APPEND)
        r->if_missing = IfMissing::ERROR;
    else r->if_missing = output ? IfMissing::CREATE : IfMissing::NIL;
    last_key();
}

// Gives a host slot, which the callers take as a failure when negative.
int open_in_mode(const char* name, const char* mode, bool binary) {
    return binary ? host_open_binary(name, mode) : host_open(name, mode);
}

// Closes the file and raises the error with the file name.
[[noreturn]] void close_and_raise(int slot, const char* msg, Node name) {
    // The raise does not return, so the slot has to be given back first.
    if (slot >= 0) host_close(slot);
    raise_error(msg, name);
}

// An open file stream's host file, or the errors of FILE-POSITION and FILE-LENGTH.
Node open_file_stream_arg() {
    Node s = next_arg();
    if (!is_stream(s)) bad_type(s);
    if (stream_index(s) == -1) raise_failure("file not open");
    return s;
}

// Binary streams keep their element size in the column field, where fn_open puts it. Other streams
// count in single bytes, and the result is at least 1, so it can be used as a divisor.
int32_t element_size(Node s) {
    return (stream_flags(s) & SF_BINARY) && stream_column(s) > 0 ? stream_column(s) : 1;
}

// The length of the file behind a slot, restoring its position; -1 when the
// position cannot be read or restored.
long file_length(FILE* f) {
    long here = ftell(f);
    if (here < 0 || fseek(f, 0, SEEK_END) != 0) return -1;
    // A failure here already yields -1, the error result, so the position is still restored before
    // returning.
    long length = ftell(f);
    if (fseek(f, here, SEEK_SET) != 0) return -1;
    return length;
}

}  // namespace

// Tries to open an existing file first, then lets if_missing or if_exists decide. A negative slot
// after that decision means the file is to be created. Each normal return must drop the two
// protections made here.
Node fn_open() {
    // The stream node is made first, closed, so that the file has an owner
    // as soon as it is open; it gets the host index only at the end.
    Node name = get_file_name();
    protect(&name);
    OpenRequest r;
    fetch_open_keywords(&r);
    Node stream = make_file_stream(-1, 0);
    protect(&stream);
    char path[FILE_NAME_MAX + 1];
    snprintf(path, sizeof path, "%s", string_text(name));
    bool output = (r.direction & SF_OUTPUT) != 0, input = (r.direction & SF_INPUT) != 0;

    // Neither mode creates or truncates, so an existing file is still intact when if_exists is
    // consulted.
    int slot = open_in_mode(path, output ? "r+" : "r", r.binary);
    if (slot < 0) {
        if (r.if_missing == IfMissing::NIL) {
            unprotect(2);
            return NIL;
        }
        if (r.if_missing == IfMissing::ERROR) raise_error("file does not exist", name);
    } else if (output) {
        switch (r.if_exists) {
        case IfExists::NIL:
            host_close(slot);
            unprotect(2);
            return NIL;
        case IfExists::ERROR: close_and_raise(slot, "file exists", name);
        case IfExists::NEW_VERSION:
            host_close(slot);
            // Resetting the slot sends control to the creating open below, which must come after
            // the backup because "w" would empty the old file.
            slot = -1;
            if (!host_make_backup(path)) raise_error("couldn't create backup file", name);
            break;
        case IfExists::OVERWRITE: break;
        case IfExists::APPEND:
            // The mode remains "r+", so only the starting position is at the end; a later seek can
            // still lead to writing over earlier contents.
            fseek(host_file(slot), 0, SEEK_END);
            break;
        case IfExists::SUPERSEDE:
            host_close(slot);
            // No backup is made: the "w" open below discards the old contents.
            slot = -1;
            break;
        }
    }
    if (slot < 0) {
        slot = open_in_mode(path, input ? "w+" : "w", r.binary);
        if (slot < 0) raise_error("couldn't create file", name);
    }
    if (r.direction == 0) {  // :PROBE: a closed stream, no binary flags
        // The slot served only to test for the file, or to create it under :CREATE. The stream
        // returned still has index -1.
        host_close(slot);
        unprotect(2);
        return stream;
    }
    uint8_t flags = r.direction;
    if (r.binary) flags |= SF_BINARY | (r.is_unsigned ? SF_UNSIGNED : 0);
    set_stream_flags(stream, flags);
    set_stream_column(stream, r.binary ? r.element_bytes : 0);
    set_stream_index(stream, slot);
    unprotect(2);
    return stream;
}

bool close_stream(Node s) {
    if (is_ustream(s)) {
        // The cell is rewritten in place, so references to the old unnamed stream now see a closed
        // file stream.
        NodeCell* c = cell(s);
        c->type = STREAM;
        c->w0 = static_cast<uint32_t>(-1);
        c->w1 = 0;
        return true;
    }
    if (!is_stream(s)) bad_type(s);
    int32_t index = stream_index(s);
    if (index == -1 || index == SLOT_CONSOLE) return false;
    host_close(index);
    set_stream_saved(s, 0);
    // Index -1 marks the stream closed, which makes a second CLOSE return false instead of closing
    // a slot twice.
    set_stream_index(s, -1);
    return true;
}

Node fn_close() {
    Node s = next_arg();
    last_arg();
    return close_stream(s) ? sym_t : NIL;
}

// Without a position it reports the current one in elements; with one it seeks and returns T or
// NIL. Whether an argument was given is kept apart from its value, so an explicit NIL is a type
// error and not a query.
Node fn_file_position() {
    Node s = open_file_stream_arg();
    bool has_position = more_args();
    Node position = has_position ? next_arg() : NIL;
    last_arg();
    int32_t index = stream_index(s);
    bool console = index == SLOT_CONSOLE;
    FILE* f = console ? nullptr : host_file(index);
    int32_t size = element_size(s);
    if (!has_position) {
        long here = f ? ftell(f) : -1;
        if (console || here < 0) return NIL;
        // A saved character has been taken from the file but not yet consumed, so the logical
        // position is one byte back.
        if (stream_saved(s) != 0) --here;
        return make_fixnum(static_cast<int32_t>(here / size));
    }
    bool sought = false;
    if (position == kw_start) {
        sought = f && fseek(f, 0, SEEK_SET) == 0;
    } else if (position == kw_end) {
        sought = f && fseek(f, 0, SEEK_END) == 0;
    } else if (is_fixnum(position)) {
        // Widened before multiplying: element 1000000000 of 4 bytes is byte 4000000000, which does
        // not fit 32 bits.
        long long target = static_cast<long long>(fixnum_value(position)) * size;
        if (f) {
            long old = ftell(f);
            bool at_end = fseek(f, 0, SEEK_END) == 0;
            long length = at_end ? ftell(f) : -1;
            // The end itself is allowed. With 2-byte elements, position 3 is byte 6: accepted in a
            // 6-byte file, an error in a 5-byte one.
            if (at_end && length >= 0 && (target < 0 || target > length)) {
                // Finding the length moved the file, so the old position is put back and the
                // failed call leaves the stream where it was.
                if (old >= 0) fseek(f, old, SEEK_SET);
                raise_error("position outside of file", position);
            }
            sought = target >= 0 && target <= LONG_MAX && fseek(f, static_cast<long>(target), SEEK_SET) == 0;
        }
    } else {
        bad_type(position);
    }
    // The saved character belongs to the old position and would otherwise be read after the seek.
    set_stream_saved(s, 0);
    // C stdio lets an update stream switch between reading and writing after a seek, so neither is
    // recorded as under way.
    set_stream_flags(s, stream_flags(s) & static_cast<uint8_t>(~(SF_READ | SF_WRITE)));
    return sought && !console ? sym_t : NIL;
}

Node fn_file_length() {
    Node s = open_file_stream_arg();
    last_arg();
    int32_t index = stream_index(s);
    if (index == SLOT_CONSOLE || !host_file(index)) return NIL;
    long length = file_length(host_file(index));
    if (length < 0) return NIL;
    // Whole elements only: 7 bytes of 2-byte elements count as 3.
    return make_fixnum(static_cast<int32_t>(length / element_size(s)));
}

Node fn_truename() {
    Node name = get_file_name();
    last_arg();
    char text[FILE_NAME_MAX + 1];
    char full[FILE_NAME_MAX + 1];
    snprintf(text, sizeof text, "%s", string_text(name));
    if (!host_full_path(text, full)) raise_error("strange file name", name);
    return make_string(full);
}

// Accepts an open file stream, a string, or a symbol standing for its print name. A closed stream
// or the console falls to the second branch and is refused as a bad type.
Node fn_delete_file() {
    Node x = next_arg();
    last_arg();
    char path[PATH_MAX];
    if (is_stream(x) && stream_index(x) != -1 && stream_index(x) != SLOT_CONSOLE) {
        const char* recorded = host_path(stream_index(x));
        // An over-long path must raise, since a cut one could name a different file.
        if (strlen(recorded) >= sizeof path) raise_error("file name too long", x);
        // Copied before close_stream, because the recorded path belongs to the host entry being
        // closed.
        snprintf(path, sizeof path, "%s", recorded);
        close_stream(x);
    } else {
        Node name = is_symbol(x) ? symbol_pname(x) : x;
        if (!is_string(name)) bad_type(x);
        if (string_length(name) > FILE_NAME_MAX) raise_error("file name too long", x);
        snprintf(path, sizeof path, "%s", string_text(name));
    }
    // unlink, not remove: a directory is not a file, and DELETE-FILE never removes one.
    if (unlink(path) != 0 && (errno == EACCES || errno == EPERM)) raise_error("cannot delete file", x);
    // Also reached when there was no such file, as only EACCES and EPERM raise.
    return sym_t;
}
