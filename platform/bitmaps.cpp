// Bitmaps: loading, creating and the block copies between contexts.
#include "platform/gdi_log.h"
#include "platform/resource_lookup.h"
#include "platform/stretch_copy.h"

namespace {

// Takes ownership of nothing but the pixels: the result is a registered GDI object of its own. A
// null image, as an unreadable picture decodes to, gives a null handle. Conversion to Format_RGB32
// makes each pixel one QRgb, which Canvas relies on when it writes rows directly.
HBITMAP NewBitmap(QImage image) {
    if (image.isNull()) return nullptr;
    auto* bitmap = new Bitmap;
    bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    RegisterGdiObject(bitmap);
    return bitmap;
}

// Shared by BitBlt and StretchBlt. Both contexts must be live and the only raster operation taken
// is SRCCOPY; otherwise nothing is drawn or logged.
BOOL Copy(GdiCall::Kind kind, HDC destination, const QRect& target, HDC source, const QRect& from,
          DWORD rop) {
    DcObject* to = LiveDc(destination);
    const DcObject* reading = LiveDc(source);
    if (!to || !reading || rop != SRCCOPY) return FALSE;
    if (GdiLogging())
        LogGdiCall(GdiCallOn(kind, *to, target.x(), target.y(), target.width(), target.height()));
    // Moves the source rectangle from logical to image coordinates: with origin (10, 20), a source
    // at (5, 5) is read from (15, 25).
    QPoint origin;
    const QImage* image = ReadableImage(*reading, &origin);
    if (!image) return FALSE;
    return StretchImageOnto(*to, target, *image, from.translated(origin)) ? TRUE : FALSE;
}

} // namespace

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
    const ResourceTable* table = GetResourceTable();
    const PictureResource* picture = table ? FindPicture(table->bitmaps, name) : nullptr;
    if (!picture) return nullptr;
    return NewBitmap(QImage::fromData(picture->fileImage, int(picture->size), "BMP"));
}

HBITMAP NewBlankBitmap(int width, int height) {
    if (width < 0 || height < 0) return nullptr;
    // As on Windows, an empty size gives a one-pixel bitmap.
    QImage image(width == 0 || height == 0 ? QSize(1, 1) : QSize(width, height),
                 QImage::Format_RGB32);
    // Catches a size that Qt could not allocate, before the fill.
    if (image.isNull()) return nullptr;
    image.fill(Qt::black);
    return NewBitmap(image);
}

// The context is only checked for being live; the pixel format is 32-bit whatever it draws on.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    return LiveDc(dc) ? NewBlankBitmap(width, height) : nullptr;
}

// Returns the previous mode, or 0 for a dead context or a mode out of range, in which case the old
// mode stays.
int SetStretchBltMode(HDC dc, int mode) {
    DcObject* live = LiveDc(dc);
    if (!live || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    const int previous = live->stretchMode;
    live->stretchMode = mode;
    return previous;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
    // Both rectangles get the same width and height, so the copy is not scaled.
    return Copy(GdiCall::Kind::Blit, destination, QRect(x, y, width, height), source,
                QRect(sourceX, sourceY, width, height), rop);
}

// Every stretch mode copies nearest-neighbour: the program asks for COLORONCOLOR throughout.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    return Copy(GdiCall::Kind::StretchBlit, destination, QRect(x, y, width, height), source,
                QRect(sourceX, sourceY, sourceWidth, sourceHeight), rop);
}
