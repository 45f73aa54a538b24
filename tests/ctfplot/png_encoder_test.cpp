// The PNG writer of ctfplot is lossless whether the picture fits a palette or not.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstring>
#include <vector>

#include "image/png_encoder.h"

namespace {

// Pixels as the layer's bitmaps hold them (blue, green, red, unused), from a colour rule.
std::vector<std::uint8_t> Picture(int width, int height, QRgb (*colour)(int x, int y)) {
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour(x, y);
            std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
            p[0] = std::uint8_t(qBlue(c));
            p[1] = std::uint8_t(qGreen(c));
            p[2] = std::uint8_t(qRed(c));
            p[3] = 0;
        }
    return pixels;
}

QImage Decoded(const std::vector<std::uint8_t>& pixels, int width, int height) {
    const std::string png = EncodePng(width, height, [&](int first, int count, std::uint8_t* out) {
        std::memcpy(out, &pixels[std::size_t(first) * width * 4], std::size_t(count) * width * 4);
    });
    return QImage::fromData(QByteArray(png.data(), qsizetype(png.size())), "PNG");
}

int Differences(const QImage& image, int width, int height, QRgb (*colour)(int x, int y)) {
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour(x, y) & 0xFFFFFF)) ++differing;
    return differing;
}

// A few colours, runs of equal rows and rows that differ: what a graph looks like.
QRgb FewColours(int x, int y) {
    if (y % 50 == 0) return qRgb(80, 80, 80);
    if (x == (y * 7) % 300) return qRgb(255, 0, 0);
    return y > 150 && y < 160 ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
}

// More colours than a palette holds.
QRgb ManyColours(int x, int y) {
    return qRgb(x % 256, y % 256, (x * y) % 251);
}

TEST(PngEncoder, AGraphLikePictureComesBackPixelForPixel) {
    const int width = 301, height = 203; // strips that do not divide the height
    const QImage image = Decoded(Picture(width, height, FewColours), width, height);
    ASSERT_EQ(image.size(), QSize(width, height));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(Differences(image, width, height, FewColours), 0);
}

TEST(PngEncoder, MoreColoursThanAPaletteHoldsComeBackAsRgb) {
    const int width = 300, height = 130;
    const QImage image = Decoded(Picture(width, height, ManyColours), width, height);
    ASSERT_EQ(image.size(), QSize(width, height));
    EXPECT_NE(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(Differences(image, width, height, ManyColours), 0);
}

} // namespace
