// One drawing step on a context's target.
#include <algorithm>

#include "platform/canvas.h"
#include "platform/surface_access.h"
#include "platform/win_user.h"

// One image shared by the screen contexts. It is made again, blank, when the screen metrics
// change, which drops whatever was drawn on it.
QImage& ScreenImage() {
    static QImage screen;
    const QSize size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    if (screen.size() != size) {
        screen = QImage(size, QImage::Format_RGB32);
        screen.fill(Qt::white);
    }
    return screen;
}

// Picks the target by context kind: image_ for memory, screen and window, page_ for a printer. If
// a window has no surface or a printer no open page, both stay null and valid() is false.
Canvas::Canvas(DcObject& dc) {
    switch (dc.kind) {
    case DcKind::Memory:
        image_ = &dc.bitmap->image;
        clip_ = image_->rect();
        break;
    case DcKind::Screen:
        image_ = &ScreenImage();
        clip_ = image_->rect();
        break;
    case DcKind::Window:
        image_ = WindowSurface(dc.window);
        if (!image_) break;
        window_ = dc.window;
        origin_ = WindowSurfaceOrigin(dc.window);
        // The window's own clip is cut down to the image, so that the direct row writes below stay
        // inside its memory.
        clip_ = WindowSurfaceClip(dc.window) & image_->rect();
        break;
    case DcKind::Printer:
        if (!dc.job || !dc.pageOpen) break;
        page_ = dc.job.get();
        // Paired with the restore in the destructor, so that painter settings made in this step do
        // not leak into the next one on the page.
        page_->save();
        break;
    }
}

Canvas::~Canvas() {
    if (page_) page_->restore();
    // The painter has to finish with the image before the window is told that its surface changed.
    imagePainter_.reset();
    if (window_ && !touched_.isEmpty()) WindowSurfaceChanged(window_, touched_);
}

bool Canvas::plot(int x, int y, QRgb colour) {
    const QPoint at = QPoint(x, y) + origin_;
    if (page_) {
        page_->fillRect(QRect(at, QSize(1, 1)), QColor(colour));
        return true;
    }
    // Clipping happens in device coordinates, after the origin is added. On a page there is no
    // such test and plot reports true.
    if (!image_ || !clip_.contains(at)) return false;
    reinterpret_cast<QRgb*>(image_->scanLine(at.y()))[at.x()] = colour | 0xFF000000u;
    touched_ |= QRect(at, QSize(1, 1));
    return true;
}

void Canvas::fill(const QRect& area, QRgb colour) {
    if (page_) {
        page_->fillRect(area, QColor(colour));
        return;
    }
    if (!image_) return;
    // The clip is applied once to the whole rectangle, so the row loop needs no test per pixel.
    const QRect target = area.translated(origin_) & clip_;
    if (target.isEmpty()) return;
    for (int y = target.top(); y <= target.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_->scanLine(y));
        // QRect::right() is the last column inside, hence the + 1: left 2 and width 3 give right
        // 4, and columns 2 to 4 are filled.
        std::fill(row + target.left(), row + target.right() + 1, colour | 0xFF000000u);
    }
    touched_ |= target;
}

void Canvas::span(int x, int y, const QRgb* colours, int count) {
    const QPoint at = QPoint(x, y) + origin_;
    if (!image_ || at.y() < clip_.top() || at.y() > clip_.bottom()) return;
    const int first = std::max(at.x(), clip_.left());
    // With at.x() = -2, count = 5 and a clip from 0, first is 0 and last is 2, so colours[2] to
    // colours[4] are used. A count of 0 puts last before first and draws nothing.
    const int last = std::min(at.x() + count - 1, clip_.right());
    if (first > last) return;
    QRgb* row = reinterpret_cast<QRgb*>(image_->scanLine(at.y()));
    for (int i = first; i <= last; ++i)
        row[i] = colours[i - at.x()] | 0xFF000000u;
    touched_ |= QRect(first, at.y(), last - first + 1, 1);
}

QPainter& Canvas::painter() {
    if (page_) return *page_;
    if (!imagePainter_) {
        imagePainter_.emplace(image_);
        // The clip is set before the translation because clip_ is in device coordinates; after it,
        // the painter would shift the clip by origin_.
        imagePainter_->setClipRect(clip_);
        imagePainter_->translate(origin_);
    }
    return *imagePainter_;
}

void Canvas::touch(const QRect& area) {
    if (image_) touched_ |= area.translated(origin_) & clip_;
}
