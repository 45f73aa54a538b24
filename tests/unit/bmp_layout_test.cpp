/*
 * Checks the sizes and header fields of a four-bit bitmap against numbers worked out by hand, from
 * one padded row up to the whole file.
 */
#include <gtest/gtest.h>

#include "output/dib_capture.h"

namespace {

struct RowCase {
    int width;
    int rowBytes;
};

void PrintTo(const RowCase& c, std::ostream* out) {
    *out << "width " << c.width;
}

class DibRowSizeTest : public testing::TestWithParam<RowCase> {};

TEST_P(DibRowSizeTest, HoldsTwoPixelsPerBytePaddedToFourBytes) {
    EXPECT_EQ(DibRowSize(GetParam().width), GetParam().rowBytes);
}

// Two pixels share a byte and rows end on a multiple of four: 9 pixels need 5 bytes, padded to 8,
// and 601 need 301, padded to 304.
INSTANTIATE_TEST_SUITE_P(Widths, DibRowSizeTest,
                         testing::Values(RowCase{1, 4}, RowCase{8, 4}, RowCase{9, 8},
                                         RowCase{59, 32}, RowCase{60, 32}, RowCase{601, 304},
                                         RowCase{1280, 640}));

TEST(DibHeaderTest, DescribesABottomUpFourBitPictureOfTheGraphArea) {
    const BITMAPINFOHEADER header = DibHeader(60, 40);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 60);
    EXPECT_EQ(header.biHeight, 40);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 4);
    EXPECT_EQ(header.biCompression, 0u);
    // A row of 60 pixels takes 32 bytes, and 40 rows make 1280.
    EXPECT_EQ(header.biSizeImage, 1280u);
    EXPECT_EQ(header.biXPelsPerMeter, 0);
    EXPECT_EQ(header.biYPelsPerMeter, 0);
    EXPECT_EQ(header.biClrUsed, 0u);
    EXPECT_EQ(header.biClrImportant, 0u);
}

TEST(DibHeaderTest, PixelsFollowTheHeaderAndSixteenColours) {
    // The 40-byte header and 16 colours of 4 bytes each give 104.
    EXPECT_EQ(kDibPixelOffset, 104);
    EXPECT_EQ(sizeof(BITMAPFILEHEADER) + kDibPixelOffset + DibHeader(60, 40).biSizeImage, 1398u);
}

} // namespace
