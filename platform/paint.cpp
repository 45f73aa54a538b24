// Update regions and WM_PAINT: invalidation, the begin/end pair, and which window is due.
#include <QWidget>

#include "gdi/win_gdi.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

QRect ClientBounds(const WindowObject& w) {
    if (w.kind == WindowKind::TopLevel) return QRect(QPoint(0, 0), SurfaceSize(w.surface));
    return QRect(QPoint(0, 0), w.rect.size());
}

QRegion RegionOf(HWND window, const RECT* rect) {
    WindowObject* w = LiveWindow(window);
    if (!w) return {};
    if (!rect) return QRegion(ClientBounds(*w));
    return QRegion(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
}

HWND FirstDue(HWND window) {
    WindowObject* w = LiveWindow(window);
    if (!w || !w->visible) return nullptr;
    if (!w->updateRegion.isEmpty()) return window;
    for (HWND child : w->children)
        if (HWND due = FirstDue(child)) return due;
    return nullptr;
}

} // namespace

void InvalidateWindowArea(HWND window, const QRegion& area, bool erase, bool withChildren) {
    WindowObject* w = LiveWindow(window);
    if (!w) return;
    if (w->kind == WindowKind::Dialog || w->kind == WindowKind::Control) {
        if (QWidget* widget = WidgetOfWindow(window)) widget->update();
        return;
    }
    const QRegion clipped = area & QRegion(ClientBounds(*w));
    if (clipped.isEmpty()) return;
    w->updateRegion += clipped;
    if (erase) w->eraseNeeded = true;
    if (!withChildren) return;
    // Parents do not clip their children, so what is invalid in a parent is invalid in the
    // children it covers.
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        WindowObject* c = LiveWindow(child);
        if (!c || !c->visible) continue;
        const QRegion part = (clipped & QRegion(c->rect)).translated(-c->rect.topLeft());
        if (!part.isEmpty()) InvalidateWindowArea(child, part, erase, true);
    }
}

void InvalidateWholeWindow(HWND window) {
    WindowObject* w = LiveWindow(window);
    if (!w) return;
    InvalidateWindowArea(window, QRegion(ClientBounds(*w)), true, true);
}

HWND NextWindowToPaint() {
    for (HWND top : TopLevelWindows()) {
        WindowObject* w = LiveWindow(top);
        if (!w || !w->visible || w->minimized) continue;
        if (HWND due = FirstDue(top)) return due;
    }
    return nullptr;
}

void DeliverPaint(HWND window) {
    if (LiveWindow(window)) CallWindow(window, WM_PAINT, 0, 0);
}

void PaintWindowTree(HWND window) {
    WindowObject* w = LiveWindow(window);
    if (!w || !w->visible) return;
    if (!w->updateRegion.isEmpty()) {
        // An immediate update erases before the paint, as the original does: a paint handler
        // that passes over this paint leaves the region invalid but already erased, so its
        // later paint does not wipe the children painted in between.
        EraseUpdateRegion(window);
        DeliverPaint(window);
    }
    if (!LiveWindow(window)) return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children)
        PaintWindowTree(child);
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (!window) {
        for (HWND top : TopLevelWindows())
            InvalidateRect(top, nullptr, erase);
        return TRUE;
    }
    if (!LiveWindow(window)) return FALSE;
    InvalidateWindowArea(window, RegionOf(window, rect), erase != FALSE, true);
    return TRUE;
}

void EraseUpdateRegion(HWND window) {
    WindowObject* w = LiveWindow(window);
    if (!w || !w->eraseNeeded) return;
    w->eraseNeeded = false;
    HBRUSH background = w->windowClass ? w->windowClass->background : nullptr;
    if (!background) return;
    HDC dc = GetDC(window);
    if (!dc) return;
    for (const QRect& part : w->updateRegion) {
        const RECT r{part.left(), part.top(), part.right() + 1, part.bottom() + 1};
        FillRect(dc, &r, background);
    }
    ReleaseDC(window, dc);
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    WindowObject* w = LiveWindow(window);
    if (!w) return nullptr;
    HDC dc = GetDC(window);
    const QRegion region = w->updateRegion;
    const QRect bounds = region.boundingRect();
    if (paint) {
        paint->hdc = dc;
        paint->fErase = FALSE;
        paint->rcPaint = bounds.isEmpty() ? RECT{}
                                          : RECT{bounds.left(), bounds.top(), bounds.right() + 1,
                                                 bounds.bottom() + 1};
    }
    // Erase to the class background, then the region counts as painted: what is invalidated
    // from here on comes as a new paint.
    EraseUpdateRegion(window);
    w->updateRegion = QRegion();
    w->eraseNeeded = false;
    NoteWindowValidated(window);
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc) ReleaseDC(window, paint->hdc);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    WindowObject* w = LiveWindow(window);
    if (!w) return FALSE;
    if (w->kind == WindowKind::Dialog || w->kind == WindowKind::Control) {
        if (QWidget* widget = WidgetOfWindow(window)) widget->repaint();
        return TRUE;
    }
    HWND top = TopLevelOf(window);
    if (top && top->minimized) return TRUE;
    PaintWindowTree(window);
    return TRUE;
}
