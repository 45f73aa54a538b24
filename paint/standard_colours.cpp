/*
 * Turns 32-bit pixels into 4-bit colour numbers, two to a byte. PackFourBitRow asks the caller's
 * NearestColours, which repeats the search through the table only when the colour changes.
 */
#include "paint/standard_colours.h"

#include <climits>

namespace {

// The position is the pixel value. Black must stay first: NearestColours starts with black as 0,
// and PackFourBitRow fills with 0.
constexpr std::array<Pixel, StandardColourCount> kStandardColours = {
    PixelOf(0, 0, 0),       PixelOf(128, 0, 0),   PixelOf(0, 128, 0),   PixelOf(128, 128, 0),
    PixelOf(0, 0, 128),     PixelOf(128, 0, 128), PixelOf(0, 128, 128), PixelOf(192, 192, 192),
    PixelOf(128, 128, 128), PixelOf(255, 0, 0),   PixelOf(0, 255, 0),   PixelOf(255, 255, 0),
    PixelOf(0, 0, 255),     PixelOf(255, 0, 255), PixelOf(0, 255, 255), PixelOf(255, 255, 255)};

int Square(int value) {
    return value * value;
}

} // namespace

const std::array<Pixel, StandardColourCount>& StandardColours() {
    return kStandardColours;
}

// The largest distance, 3 * 255 * 255 = 195075, fits an int easily.
int NearestStandardColour(Pixel colour) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < StandardColourCount; ++i) {
        const Pixel entry = kStandardColours[std::size_t(i)];
        const int distance = Square(RedOf(colour) - RedOf(entry)) +
                             Square(GreenOf(colour) - GreenOf(entry)) +
                             Square(BlueOf(colour) - BlueOf(entry));
        // Strictly less keeps the lower index on a tie: (64, 0, 0) is 4096 from both entry 0 and
        // entry 1 and gives 0.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void PackFourBitRow(const Pixel* line, int count, int width, std::uint8_t* out,
                    NearestColours& nearest) {
    for (int x = 0; x < width; ++x) {
        const int index = line && x < count ? nearest(line[x]) : 0;
        // An even pixel sets the whole byte and an odd one adds its low half: 9 then 12 gives
        // 0x90, then 0x9C. So the old content of out does not matter, but the order from left to
        // right does.
        out[x / 2] = std::uint8_t(x % 2 == 0 ? index << 4 : out[x / 2] | index);
    }
}
