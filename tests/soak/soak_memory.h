// The process's memory: as the kernel counts it, and the heap the program holds.
#pragma once

// A kB field of /proc/self/status ("VmRSS", "VmHWM"); -1 when it cannot be read.
long StatusKilobytes(const char* field);
// Heap blocks in use, in kB. Under the address sanitizer this leaves out the quarantine of
// freed blocks, which the resident size includes.
long HeapInUseKilobytes();
