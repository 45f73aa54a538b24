// The PNG writer is lossless with 4-bit, 8-bit and RGB pictures, and chooses the smallest.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <vector>

#include "image/png_encoder.h"
#include "paint/surface.h"

namespace {

using Rule = Pixel (*)(int x, int y);

// A few colours, runs of equal rows and rows that differ: what a graph looks like.
Pixel FewColours(int x, int y) {
    if (y % 50 == 0) return PixelOf(80, 80, 80);
    if (x == (y * 7) % 300) return PixelOf(255, 0, 0);
    return y > 150 && y < 160 ? PixelOf(0, 0, 255) : PixelOf(255, 255, 255);
}

// Seventeen colours: one more than four bits index.
Pixel SeventeenColours(int x, int y) {
    return PixelOf((x + y) % 17 * 15, 0, 0);
}

// More colours than a palette holds.
Pixel ManyColours(int x, int y) {
    return PixelOf(x % 256, y % 256, (x * y) % 251);
}

struct PngCase {
    const char* name;
    Rule colour;
    int width, height;
    int bitDepth, colourType; // as the header says
};

void PrintTo(const PngCase& c, std::ostream* out) {
    *out << c.name;
}

class PngWriter : public testing::TestWithParam<PngCase> {};

// Widths and heights that are odd, so that a half-filled last byte of 4-bit indices shows.
TEST_P(PngWriter, ThePictureComesBackPixelForPixelInTheSmallestForm) {
    const PngCase& c = GetParam();
    // Inside a larger surface, with a colour outside the part that must not be met.
    Surface surface(c.width + 3, c.height + 2, PixelOf(1, 2, 3));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            surface.Row(y + 1)[x + 2] = c.colour(x, y);
    const std::string png =
        EncodePng(c.width, c.height, [&](int y) { return surface.Row(y + 1) + 2; });
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(int(png[24]), c.bitDepth);
    EXPECT_EQ(int(png[25]), c.colourType);
    const QImage image = QImage::fromData(QByteArray(png.data(), qsizetype(png.size())), "PNG");
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    int differing = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            differing += (image.pixel(x, y) & 0xFFFFFF) != (c.colour(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngWriter,
                         testing::Values(PngCase{"FourBit", FewColours, 301, 203, 4, 3},
                                         PngCase{"EightBit", SeventeenColours, 33, 9, 8, 3},
                                         PngCase{"Rgb", ManyColours, 300, 131, 8, 2},
                                         PngCase{"OnePixel", FewColours, 1, 1, 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
