// Movable global memory: blocks behind handles, locked to get their address.
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <unordered_set>

#include "platform/win_kernel.h"

struct GlobalObject {
    void* bytes = nullptr;
    std::size_t size = 0;
    int locks = 0;
};

namespace {

// Never destroyed, so that what is still held at exit stays reachable.
std::unordered_set<const GlobalObject*>& LiveBlocks() {
    static auto* const live = new std::unordered_set<const GlobalObject*>;
    return *live;
}

GlobalObject* Live(HGLOBAL block) {
    return LiveBlocks().count(block) ? block : nullptr;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
    // No object may be larger than the distance between two pointers can tell.
    if (bytes > std::size_t(std::numeric_limits<std::ptrdiff_t>::max())) return nullptr;
    // One byte at least, so that even an empty block has an address to lock.
    const std::size_t size = bytes ? bytes : 1;
    void* memory = (flags & GMEM_ZEROINIT) ? std::calloc(size, 1) : std::malloc(size);
    if (!memory) return nullptr;
    auto* block = new (std::nothrow) GlobalObject{memory, bytes, 0};
    if (!block) {
        std::free(memory);
        return nullptr;
    }
    LiveBlocks().insert(block);
    return block;
}

void* GlobalLock(HGLOBAL block) {
    GlobalObject* live = Live(block);
    if (!live) return nullptr;
    ++live->locks;
    return live->bytes;
}

BOOL GlobalUnlock(HGLOBAL block) {
    GlobalObject* live = Live(block);
    if (!live || live->locks == 0) return FALSE;
    return --live->locks > 0 ? TRUE : FALSE; // nonzero while still locked
}

HGLOBAL GlobalFree(HGLOBAL block) {
    GlobalObject* live = Live(block);
    if (!live) return block;
    LiveBlocks().erase(live);
    std::free(live->bytes);
    delete live;
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL block) {
    const GlobalObject* live = Live(block);
    return live ? live->size : 0;
}
