// The 16 standard colours of a 4-bit picture, the nearest of them to any colour, and rows of
// 4-bit pixel values: what the window's 16-colour captures, its bitmap files and the
// program's own pictures are made of.
#pragma once

#include <array>
#include <cstdint>

#include "paint/surface.h"

constexpr int StandardColourCount = 16;

// In the order of the 4-bit pixel values.
const std::array<Pixel, StandardColourCount>& StandardColours();

// The index of the standard colour nearest to the colour (squared distance of red, green and
// blue; the lower index on a tie).
int NearestStandardColour(Pixel colour);

// Remembers the last colour looked up: pictures hold long runs of one colour.
class NearestColours {
  public:
    int operator()(Pixel colour) {
        if (colour != last_) {
            last_ = colour;
            index_ = NearestStandardColour(colour);
        }
        return index_;
    }

  private:
    Pixel last_ = PixelOf(0, 0, 0);
    int index_ = 0;
};

// Bytes of one 4-bit pixel row, padded to a multiple of four.
constexpr int FourBitRowBytes(int width) {
    return (width * 4 + 31) / 32 * 4;
}

// Packs the first count pixels of the line into width 4-bit values, the left pixel in the
// high half of a byte; the values beyond count (or all, for a null line) are 0, black. The
// padding bytes are not written.
void PackFourBitRow(const Pixel* line, int count, int width, std::uint8_t* out,
                    NearestColours& nearest);
