/*
 * Compares a requested allocation with the machine's physical memory and words the refusal when it
 * is larger.
 */
#include "image/memory_limit.h"

#include <unistd.h>

#include <cstdio>

std::uint64_t PhysicalMemoryBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // Without a usable answer from the system the limit is 4 GiB.
    if (pages <= 0 || pageSize <= 0) return std::uint64_t(1) << 32;
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

std::string BeyondMemory(std::uint64_t bytes) {
    const std::uint64_t memory = PhysicalMemoryBytes();
    // A request equal to the memory still passes.
    if (bytes <= memory) return "";
    char text[128];
    std::snprintf(text, sizeof text, "needs %.1f GB, more than this machine's %.1f GB of memory",
                  double(bytes) / 1e9, double(memory) / 1e9);
    return text;
}
