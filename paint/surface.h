// A picture the program owns: rows of 32-bit pixels, 0xFFRRGGBB, which the window system
// shows as they are, without a conversion.
#pragma once

#include <cstdint>
#include <vector>

#include "paint/pixel_memory.h"

using Pixel = std::uint32_t;

constexpr Pixel OpaquePixel(std::uint32_t rgb) {
    return rgb | 0xFF000000u;
}
constexpr Pixel PixelOf(int red, int green, int blue) {
    return OpaquePixel(std::uint32_t(red & 0xFF) << 16 | std::uint32_t(green & 0xFF) << 8 |
                       std::uint32_t(blue & 0xFF));
}
constexpr int RedOf(Pixel pixel) {
    return int(pixel >> 16 & 0xFF);
}
constexpr int GreenOf(Pixel pixel) {
    return int(pixel >> 8 & 0xFF);
}
constexpr int BlueOf(Pixel pixel) {
    return int(pixel & 0xFF);
}

// A rectangle of pixels, right and bottom excluded.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    PixelRect Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
// The smallest rectangle that holds both; an empty one adds nothing.
PixelRect Union(const PixelRect& a, const PixelRect& b);

class Surface {
  public:
    Surface() = default;
    // Empty when the size is not positive, the pixels would take more than 2 GiB (they are
    // read in one piece) or cannot be had.
    Surface(int width, int height, Pixel fill);

    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelRect Bounds() const { return {0, 0, width_, height_}; }
    Pixel* Row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const Pixel* Row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    Pixel At(int x, int y) const { return Row(y)[x]; }
    void Fill(const PixelRect& area, Pixel colour);
    // The part of the other surface that overlaps from its top left corner onwards.
    void CopyFrom(const Surface& other);

  private:
    int width_ = 0, height_ = 0;
    std::vector<Pixel, PixelAllocator<Pixel>> pixels_;
};
