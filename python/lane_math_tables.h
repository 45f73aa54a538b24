// The tables the C library's exp, sin and cos read, as the lanes of lane_math.h need them.
#pragma once

#include <cstdint>

extern const std::uint64_t ExpTable[256];
extern const std::uint64_t SinCosTable[440];
