// Memory for a surface's pixels. A picture of a few megabytes is touched from end to end as
// soon as it is made, and a page fault every 4 KiB then costs more than drawing it. A program
// that draws one picture and exits asks for such memory in huge pages, where the system gives
// them; a window keeps the small pages, whose resident memory is only what it touches.
#pragma once

#include <cstddef>
#include <new>

// From now on, pixel memory of 2 MiB or more comes in huge pages where the system allows.
void PreferHugePixelPages();

void* AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(void* memory) noexcept;

template <typename T> struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U> PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(AllocatePixelMemory(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t) noexcept { FreePixelMemory(memory); }
    template <typename U> bool operator==(const PixelAllocator<U>&) const noexcept { return true; }
};
