// Device-independent bitmaps: the 16-colour capture, its layout, and drawing DIBs back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/memory_dc.h"

namespace {

// The header takes 40 bytes and the table 16 * 4 = 64, so a block is 104 bytes long.
constexpr int headerSize = sizeof(BITMAPINFOHEADER);
constexpr int tableSize = 16 * sizeof(RGBQUAD);

// A header and room for the 16-colour table, as a capture block begins.
struct DibInfo {
    // BITMAPINFO declares a single colour entry, so the block is a byte buffer with room for all
    // sixteen, and info() and table() are views into it. Zero filling leaves the fields not set
    // here, such as biSizeImage, at 0.
    explicit DibInfo(int width, int height, int bitCount = 4) : bytes(headerSize + tableSize, 0) {
        BITMAPINFOHEADER& header = info().bmiHeader;
        header.biSize = headerSize;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = WORD(bitCount);
        header.biCompression = BI_RGB;
    }
    BITMAPINFO& info() { return *reinterpret_cast<BITMAPINFO*>(bytes.data()); }
    RGBQUAD* table() { return reinterpret_cast<RGBQUAD*>(bytes.data() + headerSize); }
    // RGBQUAD stores blue first, so the colour is put together from the named fields and not
    // compared as raw bytes.
    COLORREF Entry(int index) {
        const RGBQUAD& quad = table()[index];
        return RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue);
    }
    std::vector<std::uint8_t> bytes;
};

// The 4-bit pixels of a capture, rows bottom-up as stored.
struct Capture {
    // Works in two calls whose order matters. The first, without a buffer, fills in the header's
    // image size and the colour table; only then is it known how large bits must be. The second
    // fetches the rows and keeps the returned line count.
    Capture(const MemoryDc& picture, int width, int height) : dib(width, height), height(height) {
        GetDIBits(picture.dc(), picture.bitmap(), 0, 0, nullptr, &dib.info(), DIB_RGB_COLORS);
        bits.resize(dib.info().bmiHeader.biSizeImage);
        lines = GetDIBits(picture.dc(), picture.bitmap(), 0, UINT(height), bits.data(), &dib.info(),
                          DIB_RGB_COLORS);
    }
    // Row 0 is the bottom of the picture. The row length, padding included, comes from dividing
    // the whole size by the height. Two pixels share a byte, so x = 2 is the high half of byte 1.
    int Index(int x, int storedRow) const {
        const std::size_t rowBytes = bits.size() / std::size_t(height);
        const std::uint8_t byte = bits[std::size_t(storedRow) * rowBytes + std::size_t(x / 2)];
        return x % 2 == 0 ? byte >> 4 : byte & 0xF;
    }
    DibInfo dib;
    int height;
    std::vector<std::uint8_t> bits;
    int lines = 0;
};

TEST(Dib, TableIsTheStandardSixteenColours) {
    MemoryDc picture(4, 4);
    DibInfo dib(4, 4);
    ASSERT_NE(GetDIBits(picture.dc(), picture.bitmap(), 0, 0, nullptr, &dib.info(), DIB_RGB_COLORS),
              0);
    // The order matters to the tests below, which name colours by their index here: red is 9,
    // green 10, blue 12 and white 15.
    const COLORREF expected[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(dib.Entry(i), expected[i]) << i;
        EXPECT_EQ(dib.table()[i].rgbReserved, 0);
    }
}

TEST(Dib, RowsArePaddedToFourBytes) {
    struct Case {
        int width, height, rowBytes;
    };
    // At 4 bits a pixel, 60 pixels need 30 bytes and are padded to 32; 601 need 301 and are padded
    // to 304; 9 need 5 and take 8.
    for (const Case& size :
         {Case{60, 40, 32}, Case{601, 3, 304}, Case{1, 2, 4}, Case{8, 1, 4}, Case{9, 1, 8}}) {
        SCOPED_TRACE(size.width);
        MemoryDc picture(size.width, size.height);
        DibInfo dib(size.width, size.height);
        GetDIBits(picture.dc(), picture.bitmap(), 0, 0, nullptr, &dib.info(), DIB_RGB_COLORS);
        EXPECT_EQ(dib.info().bmiHeader.biSizeImage, DWORD(size.rowBytes * size.height));
    }
}

TEST(Dib, EachPixelBecomesTheNearestTableColour) {
    struct Case {
        COLORREF colour;
        int index;
    };
    // (80, 80, 80) is 48 away from dark grey in each channel but 80 from black, hence index 8.
    // (160, 160, 160) lies 32 from both greys, another tie, and gets 7 instead of 8.
    const Case cases[] = {{RGB(255, 0, 0), 9},     {RGB(0, 0, 255), 12},     {RGB(80, 80, 80), 8},
                          {RGB(60, 60, 60), 0},    {RGB(64, 64, 64), 0}, // a tie: the lower index
                          {RGB(160, 160, 160), 7}, {RGB(65, 0, 0), 1},       {RGB(0, 0, 65), 4},
                          {RGB(128, 128, 0), 3},   {RGB(250, 250, 250), 15}, {RGB(0, 128, 0), 2}};
    const int width = int(std::size(cases));
    // The second row keeps the green background, index 10, so a capture with its rows the wrong
    // way round would be noticed.
    MemoryDc picture(width, 2, RGB(0, 255, 0));
    for (int x = 0; x < width; ++x)
        SetPixel(picture.dc(), x, 0, cases[x].colour);
    Capture capture(picture, width, 2);
    ASSERT_EQ(capture.lines, 2);
    for (int x = 0; x < width; ++x) {
        EXPECT_EQ(capture.Index(x, 1), cases[x].index) << x; // the top row is stored last
        EXPECT_EQ(capture.Index(x, 0), 10) << x;
    }
}

TEST(Dib, LeftPixelIsTheHighNibbleAndPaddingIsZero) {
    MemoryDc picture(3, 1, RGB(255, 255, 255));
    SetPixel(picture.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(picture.dc(), 1, 0, RGB(0, 0, 255));
    Capture capture(picture, 3, 1);
    ASSERT_EQ(capture.bits.size(), 4u);
    // Red, blue and white have the indices 9, 12 and 15, so the row reads 9C F0. The unused low
    // half of the second byte and the two padding bytes are zero.
    EXPECT_EQ(capture.bits[0], 0x9C);
    EXPECT_EQ(capture.bits[1], 0xF0);
    EXPECT_EQ(capture.bits[2], 0);
    EXPECT_EQ(capture.bits[3], 0);
}

// A picture of table colours in a pattern that tells rows and columns apart.
COLORREF PatternColour(int x, int y) {
    // All five are entries of the sixteen-colour table, so the capture matches them exactly and
    // the picture can come back unchanged.
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 128, 0),
                                RGB(128, 128, 128)};
    return colours[(x + 2 * y + (x * y) % 3) % 5];
}

TEST(Dib, DrawingTheCaptureBackGivesThePicture) {
    constexpr int width = 13, height = 7;
    MemoryDc picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(picture.dc(), x, y, PatternColour(x, y));
    Capture capture(picture, width, height);
    MemoryDc copy(width, height, RGB(0, 0, 0));
    SetStretchBltMode(copy.dc(), COLORONCOLOR);
    ASSERT_EQ(StretchDIBits(copy.dc(), 0, 0, width, height, 0, 0, width, height,
                            capture.bits.data(), &capture.dib.info(), DIB_RGB_COLORS, SRCCOPY),
              height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(copy.Pixel(x, y), PatternColour(x, y));
}

TEST(Dib, SourceRowsOfABottomUpDibCountFromTheBottom) {
    constexpr int width = 4, height = 3;
    MemoryDc picture(width, height, RGB(255, 255, 255));
    // A RECT leaves out its right and bottom edges, so only row 2 is filled.
    const RECT bottomRow{0, 2, width, 3};
    FillRect(picture.dc(), &bottomRow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Capture capture(picture, width, height);
    MemoryDc strip(width, 2, RGB(255, 0, 0));
    // Source row 0 with a height of 1 names the first stored row, which is the picture's black
    // bottom row. It is stretched over both rows of the strip; white would mean that the top row
    // was taken, red that nothing was drawn.
    StretchDIBits(strip.dc(), 0, 0, width, 2, 0, 0, width, 1, capture.bits.data(),
                  &capture.dib.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(strip.Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(strip.Pixel(3, 1), RGB(0, 0, 0));
}

TEST(Dib, StretchesOntoTheTargetNearestNeighbour) {
    // 24 bits per pixel, bottom-up: blue, green above red, white.
    const std::uint8_t bits[] = {0,   0, 255, 255, 255, 255, 0, 0, // bottom row, padded
                                 255, 0, 0,   0,   255, 0,   0, 0};
    DibInfo dib(2, 2, 24);
    MemoryDc target(4, 4);
    // The result counts source rows, 2, not the four rows painted. Target pixel (2, 1) reads
    // source column 2 * 2 / 4 = 1 and row 1 * 2 / 4 = 0, the green one.
    ASSERT_EQ(StretchDIBits(target.dc(), 0, 0, 4, 4, 0, 0, 2, 2, bits, &dib.info(), DIB_RGB_COLORS,
                            SRCCOPY),
              2);
    EXPECT_EQ(target.Pixel(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(target.Pixel(2, 1), RGB(0, 255, 0));
    EXPECT_EQ(target.Pixel(1, 2), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(3, 3), RGB(255, 255, 255));
}

TEST(Dib, CreatedBitmapTakesTheBitsOnlyWhenAsked) {
    StartPlatformForTest();
    HDC dc = CreateCompatibleDC(nullptr);
    DibInfo dib(3, 1);
    dib.table()[2] = RGBQUAD{0, 128, 0, 0};
    dib.table()[5] = RGBQUAD{255, 0, 0, 0};
    // The half bytes are 2, 5, 2 and then padding. Entry 2 is green and entry 5 blue, as RGBQUAD
    // lists blue, green, red, so the row reads green, blue, green.
    const std::uint8_t bits[] = {0x25, 0x20, 0, 0};
    HBITMAP empty = CreateDIBitmap(dc, &dib.info().bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
    HBITMAP filled =
        CreateDIBitmap(dc, &dib.info().bmiHeader, CBM_INIT, bits, &dib.info(), DIB_RGB_COLORS);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(filled, nullptr);
    BITMAP info;
    GetObject(empty, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 1);
    HGDIOBJ previous = SelectObject(dc, filled);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 128, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 128, 0));
    // The bitmap has to leave the context before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(empty);
    DeleteObject(filled);
    DeleteDC(dc);
}

} // namespace
