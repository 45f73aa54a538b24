// The device-independent bitmap format: the 16-colour table, nearest colours and decoding.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dib_format.h"

namespace {

// Turns uncompressed 4-, 24- and 32-bit bitmaps into surfaces stored top row first, and matches
// colours against a fixed table of 16. DecodeBmpFile checks a whole file against its size, copies
// the header and colour table, and hands over to DecodeDib. DecodeDib gets no size, so its caller
// must vouch for the extent of the header, table and pixels. Both turn away headers that Supported
// refuses, with a default Surface as the answer.
constexpr RGBQUAD Quad(BYTE red, BYTE green, BYTE blue) {
    return RGBQUAD{blue, green, red, 0};
}

constexpr std::array<RGBQUAD, 16> standardTable = {
    Quad(0, 0, 0),       Quad(128, 0, 0),   Quad(0, 128, 0),   Quad(128, 128, 0),
    Quad(0, 0, 128),     Quad(128, 0, 128), Quad(0, 128, 128), Quad(192, 192, 192),
    Quad(128, 128, 128), Quad(255, 0, 0),   Quad(0, 255, 0),   Quad(255, 255, 0),
    Quad(0, 0, 255),     Quad(255, 0, 255), Quad(0, 255, 255), Quad(255, 255, 255)};

int Square(int value) {
    return value * value;
}

// The depths accepted here are the ones PixelAt can read, so a new depth needs a change in both. A
// biSize above the plain header's is allowed, and a negative height passes because it only marks
// the row order.
bool Supported(const BITMAPINFOHEADER& header) {
    const int bits = header.biBitCount;
    return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biWidth > 0 &&
           header.biHeight != 0 && header.biCompression == BI_RGB &&
           (bits == 4 || bits == 24 || bits == 32);
}

Pixel Indexed(const RGBQUAD* table, unsigned entries, unsigned index) {
    // A table may be shorter than the depth allows: with biClrUsed at 10, index 12 comes out black
    // instead of reading past the end.
    if (index >= entries) return PixelOf(0, 0, 0);
    return PixelOf(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
}

Pixel PixelAt(const BYTE* row, int x, int bits, const RGBQUAD* table, unsigned entries) {
    // The left pixel of each pair sits in the high four bits: byte 0x3A gives 3 for x = 0 and 10
    // for x = 1.
    if (bits == 4) return Indexed(table, entries, x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF);
    const BYTE* pixel = row + x * (bits / 8);
    return PixelOf(pixel[2], pixel[1], pixel[0]);
}

} // namespace

const std::array<RGBQUAD, 16>& StandardColourTable() {
    return standardTable;
}

int NearestStandardColour(Pixel colour) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < int(standardTable.size()); ++i) {
        const RGBQUAD& entry = standardTable[std::size_t(i)];
        const int distance = Square(RedOf(colour) - entry.rgbRed) +
                             Square(GreenOf(colour) - entry.rgbGreen) +
                             Square(BlueOf(colour) - entry.rgbBlue);
        // The strict comparison lets the lower index win a tie: grey 160 is 3072 away from both
        // entry 7 (192) and entry 8 (128), and 7 is returned.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

Surface DecodeDib(const BITMAPINFO& info, const void* bits) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (!bits || !Supported(header)) return Surface();
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    const int bitCount = header.biBitCount;
    // Zero in biClrUsed means a full table, 1 << 4 = 16 entries at 4 bits. Above 8 bits the pixels
    // hold their own colours, so the count is ignored.
    const unsigned entries = bitCount > 8       ? 0
                             : header.biClrUsed ? header.biClrUsed
                                                : 1u << bitCount;
    const RGBQUAD* table = ColourTableOf(info);
    const int rowBytes = DibRowBytes(width, bitCount);
    Surface picture(width, height, PixelOf(0, 0, 0));
    if (picture.Empty()) return picture;
    for (int y = 0; y < height; ++y) {
        // With a biHeight of 3, output row 0 reads stored row 2; with -3 it reads stored row 0.
        const int stored = header.biHeight > 0 ? height - 1 - y : y; // bottom-up unless negative
        const BYTE* row = static_cast<const BYTE*>(bits) + std::size_t(stored) * rowBytes;
        Pixel* out = picture.Row(y);
        for (int x = 0; x < width; ++x)
            out[x] = PixelAt(row, x, bitCount, table, entries);
    }
    return picture;
}

Surface DecodeBmpFile(const unsigned char* file, std::size_t size) {
    BITMAPFILEHEADER fileHeader;
    BITMAPINFOHEADER header;
    if (!file || size < sizeof fileHeader + sizeof header) return Surface();
    std::memcpy(&fileHeader, file, sizeof fileHeader);
    std::memcpy(&header, file + sizeof fileHeader, sizeof header);
    if (fileHeader.bfType != 0x4D42 || !Supported(header)) return Surface();
    const std::size_t entries = header.biBitCount > 8 ? 0
                                : header.biClrUsed    ? header.biClrUsed
                                                      : std::size_t(1) << header.biBitCount;
    // The table starts after biSize bytes, not after the plain header, so longer headers keep
    // their colours. A 40-byte header with 16 entries needs 40 + 64 = 104 bytes.
    const std::size_t infoBytes = header.biSize + entries * sizeof(RGBQUAD);
    const std::size_t bitsBytes = std::size_t(DibRowBytes(header.biWidth, header.biBitCount)) *
                                  std::size_t(std::abs(header.biHeight));
    // The offset is compared with size before the subtraction, which is unsigned and would wrap to
    // a huge value if the offset were larger.
    if (fileHeader.bfOffBits < sizeof fileHeader + infoBytes || fileHeader.bfOffBits > size ||
        size - fileHeader.bfOffBits < bitsBytes)
        return Surface();
    // The header and its colour table, copied so that the decoder reads them aligned.
    std::vector<DWORD> info((infoBytes + sizeof(DWORD) - 1) / sizeof(DWORD));
    std::memcpy(info.data(), file + sizeof fileHeader, infoBytes);
    return DecodeDib(*reinterpret_cast<const BITMAPINFO*>(info.data()),
                     file + fileHeader.bfOffBits);
}
