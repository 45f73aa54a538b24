// A small raster that ctffit draws its diagnostic picture on: 32-bit pixels (blue, green,
// red, unused in memory, as the PNG encoder reads them), lines, filled rectangles and text in
// a built-in 5x7 font, all clipped to the canvas.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct Colour {
    std::uint8_t red, green, blue;
};

class Canvas {
  public:
    Canvas(int width, int height, Colour background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t Pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    const std::uint32_t* Row(int y) const { return pixels_.data() + std::size_t(y) * width_; }

    void Set(int x, int y, Colour colour);
    // Both ends included.
    void Line(int x0, int y0, int x1, int y1, Colour colour);
    // Every other run of `dash` pixels, from (x, y0) down to y1.
    void DashedVertical(int x, int y0, int y1, int dash, Colour colour);
    void Fill(int x, int y, int width, int height, Colour colour);
    // Top-left at (x, y), each font pixel `scale` pixels wide; characters without a glyph
    // are left blank. Returns the width drawn.
    int Text(int x, int y, std::string_view text, int scale, Colour colour);
    static int TextWidth(std::string_view text, int scale);

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
