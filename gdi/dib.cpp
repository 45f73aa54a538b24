// Device-independent bitmaps: creating bitmaps from them, reading bitmaps as 4-bit DIBs
// and drawing them onto contexts.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "paint/standard_colours.h"
#include "gdi/dib_format.h"
#include "gdi/gdi_log.h"
#include "gdi/stretch_copy.h"

namespace {

// A row outside the image is passed on as null rather than skipped, so the packer still handles
// the full output width. The caller shares one NearestColours between all rows of a call.
void EncodeRow(const Surface& image, int y, int width, BYTE* out, NearestColours& nearest) {
    const bool inside = y >= 0 && y < image.Height();
    PackFourBitRow(inside ? image.Row(y) : nullptr, image.Width(), width, out, nearest);
}

void CopyRow(const Surface& image, int y, int width, BYTE* out) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(out);
    // Clearing the whole row first makes everything outside the bitmap black: reading 10 pixels
    // from a bitmap 6 wide leaves pixels 6 to 9 at zero.
    std::fill(pixels, pixels + width, 0);
    if (y < 0 || y >= image.Height()) return;
    const Pixel* line = image.Row(y);
    const int count = std::min(width, image.Width());
    for (int x = 0; x < count; ++x)
        pixels[x] = line[x] & 0x00FFFFFF;
}

} // namespace

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    if (!header || (dc && !LiveDc(dc))) return nullptr;
    HBITMAP bitmap = NewBlankBitmap(std::abs(header->biWidth), std::abs(header->biHeight));
    // Without CBM_INIT the bits are not looked at, and the caller gets a black bitmap of the
    // header's size.
    if (!bitmap || !(init & CBM_INIT)) return bitmap;
    const Surface picture = info && usage == DIB_RGB_COLORS ? DecodeDib(*info, bits) : Surface();
    // The bitmap already exists at this point, so it has to be deleted when the picture cannot be
    // decoded.
    if (picture.Empty()) {
        DeleteObject(bitmap);
        return nullptr;
    }
    AsBitmap(bitmap)->image.CopyFrom(picture);
    return bitmap;
}

// The caller's header chooses the depth, size and row direction of the output, which need not
// match the bitmap's own. Returns the number of rows written, or 0 when the request is refused.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage) {
    const Bitmap* source = AsBitmap(bitmap);
    if (!LiveDc(dc) || !source || !info || usage != DIB_RGB_COLORS) return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    const int bitCount = header.biBitCount;
    if ((bitCount != 4 && bitCount != 32) || header.biWidth <= 0 || header.biHeight == 0) return 0;
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    const int rowBytes = DibRowBytes(width, bitCount);
    header.biCompression = BI_RGB;
    // The header and colour table are filled in before the null test on bits, so a first call
    // without a buffer tells the caller how many bytes to allocate. For 4-bit output, info must
    // have room for 16 colours after the header.
    header.biSizeImage = DWORD(rowBytes * height);
    if (bitCount == 4) {
        const auto& table = StandardColourTable();
        std::copy(table.begin(), table.end(), ColourTableOf(*info));
    }
    if (!bits) return height;
    const int first = int(std::min<UINT>(startScan, UINT(height)));
    // The sum is taken in 64 bits so that a huge scanLines cannot wrap round. With a height of
    // 100, a start of 90 and 20 lines, rows 90 to 99 are written and 10 is returned; a start of
    // 150 writes none.
    const int last = int(std::min<std::uint64_t>(std::uint64_t(startScan) + scanLines, height));
    NearestColours nearest;
    for (int scan = first; scan < last; ++scan) {
        const int y = header.biHeight > 0 ? height - 1 - scan : scan; // bottom-up unless negative
        // The buffer begins at the first row asked for, not at row 0 of the picture.
        BYTE* out = static_cast<BYTE*>(bits) + std::size_t(scan - first) * rowBytes;
        if (bitCount == 32) {
            CopyRow(source->image, y, width, out);
            continue;
        }
        std::memset(out, 0, std::size_t(rowBytes));
        EncodeRow(source->image, y, width, out, nearest);
    }
    return last - first;
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop) {
    DcObject* live = LiveDc(dc);
    if (!live || !info || usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
    if (GdiLogging()) LogGdiCall(GdiCallOn(GdiCall::Kind::StretchDib, *live, x, y, width, height));
    const Surface picture = DecodeDib(*info, bits);
    if (picture.Empty()) return 0;
    // The source rectangle of a bottom-up DIB is measured from its bottom row.
    const int top =
        info->bmiHeader.biHeight > 0 ? picture.Height() - sourceY - sourceHeight : sourceY;
    // For a bottom-up picture 100 rows high, a sourceY of 10 and a sourceHeight of 20 give a top
    // of 70, so decoded rows 70 to 89 are copied.
    const PixelRect from{sourceX, top, sourceX + sourceWidth, top + sourceHeight};
    return StretchImageOnto(*live, {x, y, x + width, y + height}, picture, from) ? sourceHeight : 0;
}
