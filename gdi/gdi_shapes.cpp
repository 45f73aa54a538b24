// Ellipses, arcs, filled rectangles and single pixels.
#include <cmath>
#include <numbers>
#include <utility>

#include "gdi/canvas.h"
#include "gdi/gdi_log.h"
#include "paint/ellipse_raster.h"

namespace {

// Draws ellipses, arcs, filled rectangles and single pixels on a context. Ellipse and Arc put the
// corners of their box in order, log it and share PaintEllipse, which walks the rows of the
// rasterised outline; Arc passes a test that keeps just the pixels within its range of angles.
// Painting goes through a Canvas, while GetPixel reads the context's surface directly.
PixelRect Normalised(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return {left, top, right, bottom};
}

void LogShape(GdiCall::Kind kind, const DcObject& dc, const PixelRect& box) {
    if (!GdiLogging()) return;
    GdiCall call = GdiCallOn(kind, dc, box.left, box.top, box.right, box.bottom);
    call.penStyle = dc.pen->style;
    call.penColour = dc.pen->colour;
    LogGdiCall(call);
}

// Degrees counter-clockwise from three o'clock, as seen on the screen (y grows downwards),
// in [0, 360).
double AngleOf(double centreX, double centreY, double x, double y) {
    // Taking y from the centre turns the downward axis round. With the centre at (10, 10), the
    // point (10, 4) gives 90, while (10, 16) gives -90, which becomes 270.
    const double degrees = std::atan2(centreY - y, x - centreX) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

// The outline inside the box with the pen (a hollow pen draws none) and the fill with the
// brush when asked, over the outline where they meet; `keep` chooses the outline's pixels.
template <class Keep>
BOOL PaintEllipse(DcObject& dc, const PixelRect& box, bool filled, Keep keep) {
    Canvas canvas(dc);
    if (!canvas.valid()) return FALSE;
    const Pixel pen = ToPixel(dc.pen->colour);
    const Pixel brush = ToPixel(dc.brush->colour);
    for (const EllipseRow& row : RasteriseEllipse(box)) {
        if (dc.pen->style != PS_NULL) {
            for (int x = row.leftStart; x < row.leftStart + row.leftLength; ++x)
                if (keep(x, row.y)) canvas.plot(x, row.y, pen);
            for (int x = row.rightStart; x < row.rightStart + row.rightLength; ++x)
                if (keep(x, row.y)) canvas.plot(x, row.y, pen);
        }
        // Arc passes filled as false, so the selected brush has no effect on it.
        if (filled && !dc.brush->hollow)
            canvas.fill({row.fillStart, row.y, row.fillStart + row.fillLength, row.y + 1}, brush);
    }
    return TRUE;
}

} // namespace

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    DcObject* live = LiveDc(dc);
    if (!live) return FALSE;
    const PixelRect box = Normalised(left, top, right, bottom);
    LogShape(GdiCall::Kind::Ellipse, *live, box);
    return PaintEllipse(*live, box, true, [](int, int) { return true; });
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd) {
    DcObject* live = LiveDc(dc);
    if (!live) return FALSE;
    const PixelRect box = Normalised(left, top, right, bottom);
    LogShape(GdiCall::Kind::Arc, *live, box);
    // Uses the corners as given, since swapping them does not change their sum.
    const double centreX = (left + right) / 2.0, centreY = (top + bottom) / 2.0;
    const double start = AngleOf(centreX, centreY, xStart, yStart);
    // The sweep runs counter-clockwise from start to end. A start of 350 and an end of 10 differ
    // by -340, which becomes a span of 20.
    double span = AngleOf(centreX, centreY, xEnd, yEnd) - start;
    if (span <= 0) span += 360; // equal radials make the whole ellipse
    // Pixel centres lie half a pixel right of and below their coordinates.
    const double pixelCentreX = box.left + (box.right - box.left - 1) / 2.0;
    const double pixelCentreY = box.top + (box.bottom - box.top - 1) / 2.0;
    return PaintEllipse(*live, box, false, [&](int x, int y) {
        double from = AngleOf(pixelCentreX, pixelCentreY, x, y) - start;
        // Brings the offset from the start into the same turn as the span. With a start of 350 and
        // a span of 20, a pixel at 5 degrees has offset 15 and is kept; one at 30 has offset 40
        // and is dropped.
        if (from < 0) from += 360;
        return from <= span;
    });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DcObject* live = LiveDc(dc);
    const Brush* fill = AsBrush(brush);
    if (!live || !rect || !fill) return 0;
    Canvas canvas(*live);
    if (!canvas.valid()) return 0;
    // A hollow brush paints nothing, yet the call still succeeds.
    if (!fill->hollow)
        canvas.fill({rect->left, rect->top, rect->right, rect->bottom}, ToPixel(fill->colour));
    return 1;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    const DcObject* live = LiveDc(dc);
    if (!live) return CLR_INVALID;
    POINT origin;
    const Surface* surface = ReadableSurface(*live, &origin);
    // Moves from context to surface coordinates, which both the bounds test and the read below
    // expect.
    x += origin.x;
    y += origin.y;
    if (!surface || !surface->Bounds().Contains(x, y)) return CLR_INVALID;
    return ToColorref(surface->At(x, y));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    DcObject* live = LiveDc(dc);
    if (!live) return CLR_INVALID;
    Canvas canvas(*live);
    // Success returns the colour without its top byte, so it can be told from CLR_INVALID only by
    // comparing with that value.
    return canvas.plot(x, y, ToPixel(colour)) ? colour & 0xFFFFFF : CLR_INVALID;
}
