// The device-independent bitmap format: the 16-colour table and decoding.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "paint/standard_colours.h"
#include "gdi/dib_format.h"

namespace {

// Both decoders pass through this test before computing any sizes. A negative height is allowed,
// as it marks a top-down picture, and a header longer than the basic one is accepted too.
bool Supported(const BITMAPINFOHEADER& header) {
    const int bits = header.biBitCount;
    return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biWidth > 0 &&
           header.biHeight != 0 && header.biCompression == BI_RGB &&
           (bits == 4 || bits == 24 || bits == 32);
}

Pixel Indexed(const RGBQUAD* table, unsigned entries, unsigned index) {
    // A table may hold fewer colours than the pixels can name: with 10 entries, index 12 comes out
    // black instead of reading past the table.
    if (index >= entries) return PixelOf(0, 0, 0);
    return PixelOf(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
}

Pixel PixelAt(const BYTE* row, int x, int bits, const RGBQUAD* table, unsigned entries) {
    // Two pixels share a byte, the left one in the high half: 0x3A gives index 3 for an even x and
    // index 10 for the odd x after it.
    if (bits == 4) return Indexed(table, entries, x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF);
    const BYTE* pixel = row + x * (bits / 8);
    // The bytes are stored blue, green, red, hence the reversed order; the fourth byte of a 32-bit
    // pixel is ignored.
    return PixelOf(pixel[2], pixel[1], pixel[0]);
}

} // namespace

const std::array<RGBQUAD, 16>& StandardColourTable() {
    static const std::array<RGBQUAD, 16> table = [] {
        std::array<RGBQUAD, 16> quads;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const Pixel colour = StandardColours()[i];
            // RGBQUAD begins with blue, so the order of its fields is the reverse of PixelOf's
            // arguments.
            quads[i] = RGBQUAD{BYTE(BlueOf(colour)), BYTE(GreenOf(colour)), BYTE(RedOf(colour)), 0};
        }
        return quads;
    }();
    return table;
}

// Returns an empty surface for null bits or an unsupported header. The length of bits is not known
// here, so the caller must supply every row in full, along with the colour table the header
// announces; DecodeBmpFile checks both against the file size before calling.
Surface DecodeDib(const BITMAPINFO& info, const void* bits) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (!bits || !Supported(header)) return Surface();
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    const int bitCount = header.biBitCount;
    // A count of zero in the header means a full table, which is 16 colours at 4 bits. Deeper
    // pixels carry their own colour, so the table is not read for them.
    const unsigned entries = bitCount > 8       ? 0
                             : header.biClrUsed ? header.biClrUsed
                                                : 1u << bitCount;
    const RGBQUAD* table = ColourTableOf(info);
    const int rowBytes = DibRowBytes(width, bitCount);
    Surface picture(width, height, PixelOf(0, 0, 0));
    if (picture.Empty()) return picture;
    for (int y = 0; y < height; ++y) {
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
    // The file bytes may lie at any address, so both headers are copied out before their fields
    // are read.
    std::memcpy(&fileHeader, file, sizeof fileHeader);
    std::memcpy(&header, file + sizeof fileHeader, sizeof header);
    if (fileHeader.bfType != 0x4D42 || !Supported(header)) return Surface();
    const std::size_t entries = header.biBitCount > 8 ? 0
                                : header.biClrUsed    ? header.biClrUsed
                                                      : std::size_t(1) << header.biBitCount;
    // The colour table follows the header's stated size, not the basic structure. A 40-byte header
    // with 16 colours takes 40 + 16 * 4 = 104 bytes, so with the 14-byte file header the pixels
    // can start at byte 118 at the earliest.
    const std::size_t infoBytes = header.biSize + entries * sizeof(RGBQUAD);
    const std::size_t bitsBytes = std::size_t(DibRowBytes(header.biWidth, header.biBitCount)) *
                                  std::size_t(std::abs(header.biHeight));
    // The order matters: once the offset is known not to exceed size, the unsigned subtraction
    // cannot wrap. The first two tests together also prove that the header and colour table lie
    // inside the file, which the copy below needs.
    if (fileHeader.bfOffBits < sizeof fileHeader + infoBytes || fileHeader.bfOffBits > size ||
        size - fileHeader.bfOffBits < bitsBytes)
        return Surface();
    // The header and its colour table, copied so that the decoder reads them aligned.
    std::vector<DWORD> info((infoBytes + sizeof(DWORD) - 1) / sizeof(DWORD));
    std::memcpy(info.data(), file + sizeof fileHeader, infoBytes);
    return DecodeDib(*reinterpret_cast<const BITMAPINFO*>(info.data()),
                     file + fileHeader.bfOffBits);
}
