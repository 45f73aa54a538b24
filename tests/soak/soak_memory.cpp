/*
 * Reads two figures for the memory checks, one from the kernel's status text and one from the
 * allocator's own counters.
 */
#include "tests/soak/soak_memory.h"

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; not every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(field) + ":";
    // The colon in the key makes the whole field name match. stol skips the blanks before the
    // number and stops at the unit.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

long HeapInUseKilobytes() {
#if defined(__SANITIZE_ADDRESS__)
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    // hblkhd adds the large blocks that malloc maps separately, which uordblks leaves out.
    return long((info.uordblks + info.hblkhd) / 1024);
#endif
}
