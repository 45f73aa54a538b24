/*
 * Gets pixel memory from aligned_alloc or malloc and throws when there is none. Both kinds go back
 * through std::free, so FreePixelMemory need not know which it was given.
 */
#include "paint/pixel_memory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdlib>

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;

std::atomic<bool> hugePages = false;

} // namespace

void PreferHugePixelPages() {
    hugePages = true;
}

void* AllocatePixelMemory(std::size_t bytes) {
    void* memory = nullptr;
    if (hugePages && bytes >= HugePage) {
        // aligned_alloc is given a multiple of the alignment: 3 MiB becomes 4 MiB.
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        memory = std::aligned_alloc(HugePage, rounded);
        // Only advice: without huge pages the memory is the same, in small pages.
        if (memory) madvise(memory, rounded, MADV_HUGEPAGE);
    } else {
        // malloc(0) may return null, which would look like a failure below.
        memory = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (!memory) throw std::bad_alloc();
    return memory;
}

void FreePixelMemory(void* memory) noexcept {
    std::free(memory);
}
