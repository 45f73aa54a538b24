// Bitmaps: loading, creating and the block copies between contexts.
#include "gdi/bitmap_pixels.h"
#include "gdi/dib_format.h"
#include "gdi/gdi_log.h"
#include "gdi/stretch_copy.h"

// Makes bitmap objects and copies blocks of pixels between drawing contexts. Each new bitmap takes
// ownership of a finished surface and is registered before its handle is returned; an empty
// surface gives null instead. The two block-copy calls turn a corner and a size into edge
// rectangles and share one helper. That helper checks both contexts, logs the call, finds the
// surface to read and leaves the clipping and scaling to StretchImageOnto.
HBITMAP NewBitmap(Surface image) {
    if (image.Empty()) return nullptr;
    auto* bitmap = new Bitmap;
    bitmap->image = std::move(image);
    RegisterGdiObject(bitmap);
    return bitmap;
}

namespace {

// Refuses dead contexts and any raster operation but SRCCOPY before logging or drawing. The source
// surface is looked up after the log entry, so a copy from a printer context is logged and still
// returns FALSE.
BOOL Copy(GdiCall::Kind kind, HDC destination, const PixelRect& target, HDC source,
          const PixelRect& from, DWORD rop) {
    DcObject* to = LiveDc(destination);
    const DcObject* reading = LiveDc(source);
    if (!to || !reading || rop != SRCCOPY) return FALSE;
    if (GdiLogging())
        LogGdiCall(GdiCallOn(kind, *to, target.left, target.top, target.right - target.left,
                             target.bottom - target.top));
    POINT origin;
    const Surface* image = ReadableSurface(*reading, &origin);
    if (!image) return FALSE;
    // Only the source rectangle is moved here: a window's logical origin may lie inside a larger
    // surface. With the origin at (10, 20), a source of {0, 0, 5, 5} is read from {10, 20, 15,
    // 25}.
    return StretchImageOnto(*to, target, *image, from.Moved(origin.x, origin.y)) ? TRUE : FALSE;
}

} // namespace

HBITMAP NewBlankBitmap(int width, int height) {
    if (width < 0 || height < 0) return nullptr;
    // As on Windows, an empty size gives a one-pixel bitmap.
    const bool empty = width == 0 || height == 0;
    // One zero side makes both sides 1, so a request for 0 by 50 gives 1 by 1, not 1 by 50.
    return NewBitmap(Surface(empty ? 1 : width, empty ? 1 : height, PixelOf(0, 0, 0)));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    return LiveDc(dc) ? NewBlankBitmap(width, height) : nullptr;
}

int SetStretchBltMode(HDC dc, int mode) {
    DcObject* live = LiveDc(dc);
    if (!live || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    const int previous = live->stretchMode;
    live->stretchMode = mode;
    return previous;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
    return Copy(GdiCall::Kind::Blit, destination, {x, y, x + width, y + height}, source,
                {sourceX, sourceY, sourceX + width, sourceY + height}, rop);
}

// Every stretch mode copies nearest-neighbour: the program asks for COLORONCOLOR throughout.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    return Copy(GdiCall::Kind::StretchBlit, destination, {x, y, x + width, y + height}, source,
                {sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight}, rop);
}

const Surface* BitmapPixels(HBITMAP bitmap) {
    const Bitmap* live = AsBitmap(bitmap);
    // The pointer is borrowed from the bitmap, so it must not be used once the bitmap is deleted.
    return live ? &live->image : nullptr;
}
