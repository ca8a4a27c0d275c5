// Workspace images: SAVE and RESTORE of the whole heap.
#pragma once

#include <csetjmp>

// Restores an image at start-up; false when the file cannot be opened or is
// not an image of this system (the heap is then untouched).
bool restore_image_at_startup(const char* name);

// The restore point: RESTORE resumes it after a successful load.
extern jmp_buf* restore_point;
