// Ellipses, arcs and single pixels.
#include <QtMath>
#include <utility>

#include "platform/gdi_log.h"
#include "platform/line_raster.h"

namespace {

// Paints ellipses, arcs and filled rectangles, and reads or sets single pixels on a device
// context. Ellipse and Arc put their corners in order with Normalised, log the box and draw
// through PaintShape, which sets the painter up from the context's pen and brush. FillRect and
// SetPixel work on the canvas directly, and GetPixel on the readable image. Right and bottom edges
// are exclusive, so a box from 0 to 10 becomes a QRect covering 0 to 9.
QRect Normalised(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Width 0 gives a cosmetic pen, one pixel wide under any transform. Styles without a case of their
// own are drawn solid.
QPen QtPen(const Pen& pen) {
    switch (pen.style) {
    case PS_NULL: return QPen(Qt::NoPen);
    case PS_DASH: return QPen(QBrush(ToRgb(pen.colour)), 0, Qt::DashLine);
    case PS_DOT: return QPen(QBrush(ToRgb(pen.colour)), 0, Qt::DotLine);
    default: return QPen(QBrush(ToRgb(pen.colour)), 0, Qt::SolidLine);
    }
}

// Degrees counter-clockwise from three o'clock, as seen on the screen (y grows downwards).
double AngleOf(QPointF centre, int x, int y) {
    // The y difference is reversed to make up for y growing downwards: from centre (5, 5), the
    // point (5, 0) gives atan2(5, 0), which is 90 degrees.
    return qRadiansToDegrees(std::atan2(centre.y() - y, x - centre.x()));
}

void LogShape(GdiCall::Kind kind, const DcObject& dc, const QRect& box) {
    if (!GdiLogging()) return;
    // QRect's right() and bottom() are the last pixels inside, so adding 1 logs the exclusive
    // edges again.
    GdiCall call = GdiCallOn(kind, dc, box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    call.penStyle = dc.pen->style;
    call.penColour = dc.pen->colour;
    LogGdiCall(call);
}

// Outline and fill with QPainter: ellipses are not drawn pixel by pixel.
template <class Draw> BOOL PaintShape(DcObject& dc, const QRect& box, bool filled, Draw draw) {
    Canvas canvas(dc);
    if (!canvas.valid()) return FALSE;
    QPainter& painter = canvas.painter();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QtPen(*dc.pen));
    painter.setBrush(filled && !dc.brush->hollow ? QBrush(ToRgb(dc.brush->colour))
                                                 : QBrush(Qt::NoBrush));
    // A QPainter outline covers its rectangle's right and bottom edges; ours stop before.
    draw(painter, box.adjusted(0, 0, -1, -1));
    canvas.touch(box);
    return TRUE;
}

} // namespace

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    DcObject* live = LiveDc(dc);
    if (!live) return FALSE;
    const QRect box = Normalised(left, top, right, bottom);
    LogShape(GdiCall::Kind::Ellipse, *live, box);
    return PaintShape(*live, box, true, [](QPainter& painter, const QRect& outline) {
        painter.drawEllipse(outline);
    });
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd) {
    DcObject* live = LiveDc(dc);
    if (!live) return FALSE;
    const QRect box = Normalised(left, top, right, bottom);
    LogShape(GdiCall::Kind::Arc, *live, box);
    // The sums do not depend on the order of the corners, so the unsorted arguments give the same
    // centre as the sorted box.
    const QPointF centre((left + right) / 2.0, (top + bottom) / 2.0);
    const double start = AngleOf(centre, xStart, yStart);
    double span = AngleOf(centre, xEnd, yEnd) - start;
    // Angles run from -180 to 180, so a sweep across the half turn comes out negative: from 170 to
    // -170 is -340, and adding 360 gives the true 20. Equal angles give 0, which becomes 360.
    if (span <= 0) span += 360;
    const bool whole = span >= 360; // equal radials make the whole ellipse
    return PaintShape(*live, box, false, [&](QPainter& painter, const QRect& outline) {
        // drawArc counts in sixteenths of a degree, so a span of 90 is passed as 1440.
        if (whole)
            painter.drawEllipse(outline);
        else
            painter.drawArc(outline, qRound(start * 16), qRound(span * 16));
    });
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DcObject* live = LiveDc(dc);
    const Brush* fill = AsBrush(brush);
    if (!live || !rect || !fill) return 0;
    Canvas canvas(*live);
    if (!canvas.valid()) return 0;
    // A hollow brush paints nothing, yet the call still reports success.
    if (!fill->hollow)
        canvas.fill(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)),
                    ToRgb(fill->colour));
    return 1;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    const DcObject* live = LiveDc(dc);
    if (!live) return CLR_INVALID;
    QPoint origin;
    const QImage* image = ReadableImage(*live, &origin);
    // ReadableImage also fills in the origin that shifts context coordinates to image ones, so it
    // has to run before this sum.
    const QPoint at = QPoint(x, y) + origin;
    if (!image || !image->rect().contains(at)) return CLR_INVALID;
    return ToColorref(image->pixel(at));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    DcObject* live = LiveDc(dc);
    if (!live) return CLR_INVALID;
    Canvas canvas(*live);
    // Masking to 24 bits keeps the result of a successful call distinct from CLR_INVALID, even if
    // the caller's colour has high bits set.
    return canvas.plot(x, y, ToRgb(colour)) ? colour & 0xFFFFFF : CLR_INVALID;
}
