// The largest image a reader may allocate: the machine's physical memory. A header may
// promise any size; one that this machine could not hold is refused before allocating.
#pragma once

#include <cstdint>
#include <string>

std::uint64_t PhysicalMemoryBytes();
// "" when bytes fit in memory, else a message such as "needs 96.0 GB, more than this
// machine's 31.2 GB of memory".
std::string BeyondMemory(std::uint64_t bytes);
