/*
 * Builds the whole file in memory, front to back. The sizes are worked out first because the
 * headers state them; the headers, the colour table and the packed rows follow. Numbers are
 * written byte by byte, so the result does not depend on the machine's byte order.
 */
#include "paint/four_bit_bmp.h"

#include <cstdint>

#include "paint/standard_colours.h"

namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
// 14 + 40 + 16 * 4 = 118 bytes stand before the first pixel.
constexpr std::uint32_t kPixelOffset =
    kFileHeaderBytes + kInfoHeaderBytes + StandardColourCount * 4;

void Put16(std::string& out, std::uint32_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8 & 0xFF));
}

// The low half goes first: 0x12345678 becomes 78 56 34 12.
void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

std::string FourBitBmpFile(const Surface& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    // A width of 10 needs 40 bits, padded to 8 bytes.
    const std::size_t rowBytes = std::size_t(FourBitRowBytes(width));
    // Fits 32 bits, since a Surface holds less than 2 GiB of pixels and a padded row here takes no
    // more bytes than its pixels do there.
    const auto imageBytes = std::uint32_t(rowBytes * std::size_t(height));
    std::string out;
    out.reserve(kPixelOffset + imageBytes);
    out += "BM";
    Put32(out, kPixelOffset + imageBytes);
    Put32(out, 0); // reserved
    Put32(out, kPixelOffset);
    Put32(out, kInfoHeaderBytes);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height)); // positive: the bottom row first
    Put16(out, 1);                     // planes
    Put16(out, 4);                     // bits per pixel
    Put32(out, 0);                     // no compression
    Put32(out, imageBytes);
    Put32(out, 0); // no resolution given
    Put32(out, 0);
    Put32(out, StandardColourCount); // colours used
    Put32(out, 0);                   // all of them important
    // Each table entry is blue, green, red and a zero byte.
    for (const Pixel colour : StandardColours()) {
        out.push_back(char(BlueOf(colour)));
        out.push_back(char(GreenOf(colour)));
        out.push_back(char(RedOf(colour)));
        out.push_back(0);
    }
    NearestColours nearest;
    // One buffer serves all rows. Its padding bytes stay zero because PackFourBitRow never writes
    // them.
    std::string row(rowBytes, '\0');
    for (int y = height - 1; y >= 0; --y) {
        PackFourBitRow(picture.Row(y), width, width, reinterpret_cast<std::uint8_t*>(row.data()),
                       nearest);
        out += row;
    }
    return out;
}
