/*
 * Limits a coordinate to -32767..32767 before the int conversion; NaN fails every comparison and
 * gives -32767.
 */
#include "render/pixel.h"

namespace {
constexpr double PixelLimit = 32767;
}

int TruncatePixel(double x) {
    if (x >= -PixelLimit && x <= PixelLimit) return static_cast<int>(x);
    return x > 0 ? static_cast<int>(PixelLimit) : -static_cast<int>(PixelLimit);
}
