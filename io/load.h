// LOAD and transcripts.
#pragma once

// Loads a source file expression by expression; false when it could not be
// opened or an error ended the load. May collect.
bool load_file(const char* name, bool verbose, bool print);
