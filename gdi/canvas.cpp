// One drawing step on a context's target.
#include "gdi/canvas.h"

#include <algorithm>

#include "gdi/drawing_host.h"

// Turns a context into something to draw on and writes clipped, opaque pixels there. Constructing
// a Canvas picks either a surface, with its clip and origin, or the open page of a print job; with
// neither, it is not valid and its drawing calls do nothing. The drawing calls shift logical
// coordinates by the origin, clip them and grow one rectangle of touched pixels. The destructor
// passes that rectangle to the host for a window, so the Canvas must go out of scope before the
// window learns of the change.
Surface& ScreenSurface() {
    static Surface screen;
    const SIZE size = Host().ScreenSize();
    // Assigning to the same static object keeps references to it valid after a change of screen
    // size, but row pointers taken earlier are not.
    if (screen.Width() != size.cx || screen.Height() != size.cy)
        screen = Surface(size.cx, size.cy, PixelOf(255, 255, 255));
    return screen;
}

Canvas::Canvas(DcObject& dc) {
    switch (dc.kind) {
    case DcKind::Memory:
        surface_ = &dc.bitmap->image;
        clip_ = surface_->Bounds();
        break;
    case DcKind::Screen:
        surface_ = &ScreenSurface();
        clip_ = surface_->Bounds();
        break;
    case DcKind::Window: {
        surface_ = Host().WindowSurface(dc.window);
        // Leaving before window_ is set means the destructor reports nothing for a window without
        // a surface.
        if (!surface_) break;
        window_ = dc.window;
        const POINT origin = Host().WindowSurfaceOrigin(dc.window);
        originX_ = origin.x;
        originY_ = origin.y;
        // plot and span index rows directly, so the clip must never reach beyond the surface,
        // whatever the host returns.
        clip_ = Intersection(Host().WindowSurfaceClip(dc.window), surface_->Bounds());
        break;
    }
    case DcKind::Printer:
        if (!dc.job || !dc.pageOpen) break;
        page_ = dc.job.get();
        break;
    }
}

Canvas::~Canvas() {
    if (window_ && !touched_.Empty()) Host().WindowSurfaceChanged(window_, touched_);
}

bool Canvas::plot(int x, int y, Pixel colour) {
    if (page_) {
        page_->Fill({x, y, x + 1, y + 1}, colour);
        return true;
    }
    x += originX_;
    y += originY_;
    if (!surface_ || !clip_.Contains(x, y)) return false;
    surface_->Row(y)[x] = OpaquePixel(colour);
    touched_ = Union(touched_, {x, y, x + 1, y + 1});
    return true;
}

void Canvas::fill(const PixelRect& area, Pixel colour) {
    if (page_) {
        page_->Fill(area, colour);
        return;
    }
    if (!surface_) return;
    const PixelRect target = Intersection(area.Moved(originX_, originY_), clip_);
    if (target.Empty()) return;
    surface_->Fill(target, OpaquePixel(colour));
    touched_ = Union(touched_, target);
}

void Canvas::span(int x, int y, const Pixel* colours, int count) {
    x += originX_;
    y += originY_;
    if (!surface_ || y < clip_.top || y >= clip_.bottom) return;
    const int first = std::max(x, clip_.left);
    const int end = std::min(x + count, clip_.right);
    if (first >= end) return;
    Pixel* row = surface_->Row(y);
    // The index into colours counts from the unclipped start: with x = -3 and a clip starting at
    // 0, the first pixel written takes colours[3].
    for (int i = first; i < end; ++i)
        row[i] = OpaquePixel(colours[i - x]);
    touched_ = Union(touched_, {first, y, end, y + 1});
}
