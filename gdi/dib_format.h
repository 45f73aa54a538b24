// Inside the layer: the device-independent bitmap format, in memory as in files.
#pragma once

#include <array>
#include <cstddef>

#include "paint/surface.h"
#include "gdi/win_types.h"

// Bytes of one pixel row, padded to a multiple of four.
constexpr int DibRowBytes(int width, int bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

// The standard 16 colours (paint/standard_colours.h) as a DIB's colour table.
const std::array<RGBQUAD, 16>& StandardColourTable();

// The picture of a DIB with 4, 24 or 32 bits per pixel and colours as RGB values, top row
// first; an empty surface for anything else.
Surface DecodeDib(const BITMAPINFO& info, const void* bits);
// The picture of a bitmap file held in memory, on the same terms.
Surface DecodeBmpFile(const unsigned char* file, std::size_t size);
// The colour table that follows a header.
inline RGBQUAD* ColourTableOf(BITMAPINFO& info) {
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(&info) + info.bmiHeader.biSize);
}
inline const RGBQUAD* ColourTableOf(const BITMAPINFO& info) {
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(&info) +
                                            info.bmiHeader.biSize);
}
