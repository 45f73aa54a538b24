// The 16 standard colours: the nearest one to a colour, and rows of 4-bit values.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "paint/standard_colours.h"

namespace {

// One colour and the index into the standard colours that the search must give for it.
struct NearestCase {
    Pixel colour;
    int index;
};

class NearestStandard : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestStandard, IsTheClosestInRedGreenAndBlueAndTheLowerOnATie) {
    EXPECT_EQ(NearestStandardColour(GetParam().colour), GetParam().index);
}

// The tie cases come out of the distances: 64 is 64 away from black and from 128 in each channel,
// so index 0 wins over 8. 160 is 32 away from both 128 and 192, so 7 wins over 8.
INSTANTIATE_TEST_SUITE_P(
    Colours, NearestStandard,
    testing::Values(NearestCase{PixelOf(0, 128, 128), 6}, NearestCase{PixelOf(255, 255, 255), 15},
                    NearestCase{PixelOf(200, 30, 30), 9}, NearestCase{PixelOf(80, 80, 80), 8},
                    // Equally far from black and from dark grey, and from both greys.
                    NearestCase{PixelOf(64, 64, 64), 0}, NearestCase{PixelOf(160, 160, 160), 7},
                    NearestCase{PixelOf(250, 250, 10), 11}));

TEST(StandardColours, EachIsItsOwnNearest) {
    for (int i = 0; i < StandardColourCount; ++i)
        EXPECT_EQ(NearestStandardColour(StandardColours()[std::size_t(i)]), i);
}

TEST(FourBitRow, PutsTheLeftPixelHighAndBlackBeyondTheLine) {
    const std::vector<Pixel> line{PixelOf(255, 0, 0), PixelOf(0, 0, 255), PixelOf(255, 255, 255)};
    // The bytes start as 0xAA so that one left unwritten shows up in the comparison.
    std::vector<std::uint8_t> out(3, 0xAA);
    NearestColours nearest;
    // Three pixels are given for a row of five: red 9 and blue 12 make 0x9C, white 15 and the
    // first missing pixel make 0xF0, and the fifth leaves 0x00, its low half unused.
    PackFourBitRow(line.data(), 3, 5, out.data(), nearest);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x9C, 0xF0, 0x00}));
    // With no pixels the source may be null. The first byte held 0x9C, so the zero proves that it
    // was written again.
    PackFourBitRow(nullptr, 0, 2, out.data(), nearest);
    EXPECT_EQ(out[0], 0x00);
}

} // namespace
