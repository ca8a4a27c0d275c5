// Host services: the file table with its console slots, opening files (with
// the search path and backups), full paths, timing, the status line.
#pragma once

#include <cstdio>

inline constexpr int FILE_TABLE_SIZE = 13;
inline constexpr int SLOT_STDIN = 0, SLOT_STDOUT = 1, SLOT_CONSOLE = 2;

struct FileSlot {
    FILE* file;    // nullptr when the slot is free
    char* path;    // the full path (malloc'd), or nullptr
    char mode[4];  // the mode to use when reopening
    long offset;   // position saved when closed temporarily
};
extern FileSlot file_table[FILE_TABLE_SIZE];

// The transcript's slot, -1 when no transcript is open.
extern int transcript_slot;

// Records the native stack base and the clock, writes the banner, fills the
// console slots.
void host_startup(const char* banner);

// The first free slot; collects when all are taken, then "too many open files".
int host_find_free_slot();
// Opens a file (mode as for fopen, "b" added by the binary form); the slot or -1.
int host_open(const char* name, const char* mode);
int host_open_binary(const char* name, const char* mode);
void host_close(int slot);
// Opens for reading along the search path (TARVEKPATH, the INI FilePath).
int host_open_search(const char* name, bool binary);
// Renames a file to its backup name (.bak); whether the rename worked.
bool host_make_backup(const char* name);
// The absolute path of a name in buf (63 bytes); false when it does not fit.
bool host_full_path(const char* name, char* buf);
inline FILE* host_file(int slot) { return file_table[slot].file; }
inline const char* host_path(int slot) { return file_table[slot].path ? file_table[slot].path : ""; }

// Milliseconds of run time (waits for input excluded) and of real time.
long host_run_time();
long host_real_time();
// Adds a wait to the run-time offset.
void host_add_wait(long milliseconds);

// Prints the memory and stack figures on *ERROR-OUTPUT* and flushes.
void host_status_line();

// A setting of the INI file ("tarvekwin.ini", section "Tarvek32"), or the default.
const char* host_ini_setting(const char* key, const char* default_value);
