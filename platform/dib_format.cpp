// The device-independent bitmap format: the 16-colour table, nearest colours and decoding.
#include <climits>
#include <cstdlib>

#include "platform/dib_format.h"

namespace {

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

bool Supported(const BITMAPINFOHEADER& header) {
    const int bits = header.biBitCount;
    return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biWidth > 0 &&
           header.biHeight != 0 && header.biCompression == BI_RGB &&
           (bits == 4 || bits == 24 || bits == 32);
}

QRgb Indexed(const RGBQUAD* table, unsigned entries, unsigned index) {
    if (index >= entries) return qRgb(0, 0, 0);
    return qRgb(table[index].rgbRed, table[index].rgbGreen, table[index].rgbBlue);
}

QRgb PixelOf(const BYTE* row, int x, int bits, const RGBQUAD* table, unsigned entries) {
    if (bits == 4) return Indexed(table, entries, x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF);
    const BYTE* pixel = row + x * (bits / 8);
    return qRgb(pixel[2], pixel[1], pixel[0]);
}

} // namespace

const std::array<RGBQUAD, 16>& StandardColourTable() {
    return standardTable;
}

int NearestStandardColour(QRgb colour) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < int(standardTable.size()); ++i) {
        const RGBQUAD& entry = standardTable[std::size_t(i)];
        const int distance = Square(qRed(colour) - entry.rgbRed) +
                             Square(qGreen(colour) - entry.rgbGreen) +
                             Square(qBlue(colour) - entry.rgbBlue);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QImage DecodeDib(const BITMAPINFO& info, const void* bits) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (!bits || !Supported(header)) return QImage();
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    const int bitCount = header.biBitCount;
    const unsigned entries = bitCount > 8       ? 0
                             : header.biClrUsed ? header.biClrUsed
                                                : 1u << bitCount;
    const RGBQUAD* table = ColourTableOf(info);
    const int rowBytes = DibRowBytes(width, bitCount);
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    for (int y = 0; y < height; ++y) {
        const int stored = header.biHeight > 0 ? height - 1 - y : y; // bottom-up unless negative
        const BYTE* row = static_cast<const BYTE*>(bits) + std::size_t(stored) * rowBytes;
        QRgb* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = PixelOf(row, x, bitCount, table, entries);
    }
    return picture;
}
