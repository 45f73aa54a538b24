// Current position, lines and polylines.
#include "gdi/canvas.h"
#include "gdi/gdi_log.h"
#include "paint/line_raster.h"

namespace {

// Strokes one-pixel lines from a context's current position or through a list of points. A handle
// is first resolved to a live context, the segment is logged if logging is on, and a Canvas then
// receives the pixels that the pen's pattern lets through. MoveToEx and LineTo share the position
// and pattern phase stored in the context; Polyline uses neither.
void LogLine(const DcObject& dc, POINT from, POINT to) {
    if (!GdiLogging()) return;
    GdiCall call = GdiCallOn(GdiCall::Kind::LineTo, dc, to.x, to.y, from.x, from.y);
    call.penStyle = dc.pen->style;
    call.penColour = dc.pen->colour;
    LogGdiCall(call);
}

LineStyle StyleOf(const Pen& pen) {
    switch (pen.style) {
    case PS_DASH: return LineStyle::Dash;
    case PS_DOT: return LineStyle::Dot;
    case PS_NULL: return LineStyle::None;
    // Of the styles CreatePen accepts, PS_SOLID alone ends up here.
    default: return LineStyle::Solid;
    }
}

// Strokes a line with the pen; phase counts the pattern on from one segment to the next.
void StrokeLine(Canvas& canvas, const Pen& pen, POINT from, POINT to, int& phase) {
    const Pixel colour = ToPixel(pen.colour);
    const LineStyle style = StyleOf(pen);
    ForEachLinePixel(from.x, from.y, to.x, to.y, [&](int x, int y) {
        // The phase advances on gaps as well as on painted pixels, so the pattern follows the
        // pixels walked, not those plotted.
        if (PatternOn(style, phase++)) canvas.plot(x, y, colour);
    });
}

} // namespace

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    DcObject* live = LiveDc(dc);
    if (!live) return FALSE;
    if (previous) *previous = live->position;
    live->position = {x, y};
    live->patternPhase = 0;
    if (GdiLogging()) LogGdiCall(GdiCallOn(GdiCall::Kind::MoveTo, *live, x, y));
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    DcObject* live = LiveDc(dc);
    if (!live) return FALSE;
    const POINT from = live->position;
    const POINT to{x, y};
    LogLine(*live, from, to);
    // The position moves before the canvas is checked, so a LineTo that finds no valid canvas has
    // still advanced it.
    live->position = to;
    Canvas canvas(*live);
    if (!canvas.valid()) return FALSE;
    StrokeLine(canvas, *live->pen, from, to, live->patternPhase);
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
    DcObject* live = LiveDc(dc);
    if (!live || !points || count < 2) return FALSE;
    Canvas canvas(*live);
    if (!canvas.valid()) return FALSE;
    // Starts the pattern afresh for the call and carries it round the corners.
    int phase = 0;
    for (int i = 1; i < count; ++i) {
        LogLine(*live, points[i - 1], points[i]);
        StrokeLine(canvas, *live->pen, points[i - 1], points[i], phase);
    }
    return TRUE;
}
