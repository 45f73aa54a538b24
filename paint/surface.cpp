/*
 * Makes, fills and copies pictures, clipping to their bounds so that areas may reach past the
 * edges. A surface that could not be made stays 0 by 0, and filling or copying it then does
 * nothing.
 */
#include "paint/surface.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

// Rectangles that do not meet give right below left or bottom below top, which Empty() reports.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    // Without these tests an empty rectangle at 0, 0 would stretch the result to that corner.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Surface::Surface(int width, int height, Pixel fill) {
    if (width <= 0 || height <= 0) return;
    // Counted in 64 bits, as the product can overflow an int: 30000 by 30000 pixels take
    // 3,600,000,000 bytes and are refused.
    if (std::uint64_t(width) * std::uint64_t(height) * sizeof(Pixel) > INT32_MAX) return;
    try {
        pixels_.assign(std::size_t(width) * std::size_t(height), fill);
    } catch (const std::bad_alloc&) {
        return;
    }
    // The size is set only once the pixels exist, so each early return leaves the surface empty.
    width_ = width;
    height_ = height;
}

void Surface::Fill(const PixelRect& area, Pixel colour) {
    const PixelRect target = Intersection(area, Bounds());
    if (target.Empty()) return;
    for (int y = target.top; y < target.bottom; ++y)
        std::fill(Row(y) + target.left, Row(y) + target.right, colour);
}

void Surface::CopyFrom(const Surface& other) {
    const int width = std::min(width_, other.width_);
    const int height = std::min(height_, other.height_);
    for (int y = 0; y < height; ++y)
        std::copy(other.Row(y), other.Row(y) + width, Row(y));
}
