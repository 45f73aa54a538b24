// Current position, lines and polylines.
#include "platform/gdi_log.h"
#include "platform/line_raster.h"

namespace {

// Draws lines with the context's pen and logs them while logging is on. MoveToEx sets the current
// position and restarts the pen pattern; LineTo draws from that position and moves it on. Polyline
// neither reads nor changes the position. StrokeLine does the drawing for both and advances a
// phase owned by its caller, so a dash pattern runs on across joined segments.
void LogLine(const DcObject& dc, QPoint from, QPoint to) {
    if (!GdiLogging()) return;
    GdiCall call = GdiCallOn(GdiCall::Kind::LineTo, dc, to.x(), to.y(), from.x(), from.y());
    call.penStyle = dc.pen->style;
    call.penColour = dc.pen->colour;
    LogGdiCall(call);
}

} // namespace

void StrokeLine(Canvas& canvas, const Pen& pen, QPoint from, QPoint to, int& phase) {
    const QRgb colour = ToRgb(pen.colour);
    ForEachLinePixel(from, to, [&](QPoint at) {
        // The phase advances on gap pixels too; otherwise the pattern would stay stuck at its
        // first gap.
        if (PatternOn(pen.style, phase++)) canvas.plot(at.x(), at.y(), colour);
    });
}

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
    const QPoint from(live->position.x, live->position.y);
    const QPoint to(x, y);
    LogLine(*live, from, to);
    // Set before the canvas check, so the position moves on even when an invalid canvas makes the
    // call return FALSE.
    live->position = {x, y};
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
    // A phase of its own starts each polyline's pattern afresh and leaves the context's
    // patternPhase for LineTo untouched.
    int phase = 0;
    for (int i = 1; i < count; ++i) {
        const QPoint from(points[i - 1].x, points[i - 1].y);
        const QPoint to(points[i].x, points[i].y);
        LogLine(*live, from, to);
        StrokeLine(canvas, *live->pen, from, to, phase);
    }
    return TRUE;
}
