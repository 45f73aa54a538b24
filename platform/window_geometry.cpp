// Showing, enabling, placing and measuring windows.
#include <QGuiApplication>
#include <QWidget>
#include <vector>

#include "platform/top_level_widget.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

// Shows, enables, places and measures windows, choosing the way by the WindowObject's kind. A
// top-level window works through its frame and surface; a Child has no widget, just a rectangle
// and flags, so showing or moving it means invalidating areas; the remaining kinds use their Qt
// widget. Messages sent from here run window procedures that may destroy the window, which is why
// LiveWindow is asked again between steps. A deferred batch collects placements and replays them
// through SetWindowPos.
struct DeferObject {
    struct Entry {
        HWND window;
        int x, y, width, height;
        UINT flags;
    };
    std::vector<Entry> entries;
};

namespace {

RECT ToRect(const QRect& r) {
    // A RECT's right and bottom lie one past the last pixel, while QRect::right() is the last
    // pixel itself: left 10 and width 50 must give 60, not 59.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Where the window's client origin lies on the screen.
QPoint ClientOriginOnScreen(HWND window) {
    WindowObject* w = LiveWindow(window);
    if (!w) return {};
    // A Child lives in its top-level window's surface, so its origin there is mapped through the
    // client widget.
    if (w->kind == WindowKind::TopLevel || w->kind == WindowKind::Child) {
        WindowObject* top = TopLevelOf(window);
        if (!top || !top->client) return {};
        return top->client->mapToGlobal(SurfaceOriginOf(window));
    }
    QWidget* widget = WidgetOfWindow(window);
    return widget ? widget->mapToGlobal(QPoint(0, 0)) : QPoint();
}

void ShowChild(HWND window, bool show) {
    WindowObject* w = LiveWindow(window);
    if (w->visible == show) return;
    w->visible = show;
    if (show) {
        InvalidateWholeWindow(window);
    } else if (LiveWindow(w->parent)) {
        // A hidden child must not go on holding the mouse.
        ReleaseMouseCaptureOf(window);
        // The parent has to repaint the area the child covered.
        InvalidateWindowArea(w->parent, QRegion(w->rect), true, true);
    }
}

void PlaceChild(HWND window, int x, int y, int width, int height, UINT flags) {
    WindowObject* w = LiveWindow(window);
    QRect next = w->rect;
    if (!(flags & SWP_NOMOVE)) next.moveTo(x, y);
    // Negative sizes become 0.
    if (!(flags & SWP_NOSIZE)) next.setSize(QSize(std::max(0, width), std::max(0, height)));
    if (next == w->rect) return;
    const QRect old = w->rect;
    // Stored before the messages below, so a handler that measures the window gets the new
    // rectangle.
    w->rect = next;
    // Only the uncovered part falls to the parent: a 50-wide child moved 10 to the right leaves a
    // strip 10 wide.
    if (w->visible && LiveWindow(w->parent))
        InvalidateWindowArea(w->parent, QRegion(old) - QRegion(next), true, true);
    if (w->visible) InvalidateWholeWindow(window);
    if (old.topLeft() != next.topLeft())
        SendMessage(window, WM_MOVE, 0,
                    MAKELONG(static_cast<WORD>(next.x()), static_cast<WORD>(next.y())));
    // The WM_MOVE handler may have destroyed the window, so it is checked before WM_SIZE.
    if (LiveWindow(window) && old.size() != next.size())
        SendMessage(window, WM_SIZE, SIZE_RESTORED,
                    MAKELONG(static_cast<WORD>(next.width()), static_cast<WORD>(next.height())));
}

} // namespace

BOOL ShowWindow(HWND window, int showCommand) {
    WindowObject* w = LiveWindow(window);
    if (!w) return FALSE;
    // Every path returns the visibility from before the call, so it is read before anything
    // changes.
    const BOOL wasVisible = w->visible ? TRUE : FALSE;
    if (w->kind == WindowKind::Child) {
        ShowChild(window, showCommand != SW_HIDE);
        return wasVisible;
    }
    if (w->kind != WindowKind::TopLevel) {
        if (QWidget* widget = WidgetOfWindow(window)) widget->setVisible(showCommand != SW_HIDE);
        w->visible = showCommand != SW_HIDE;
        return wasVisible;
    }
    FrameWidget* frame = w->frame;
    if (!frame) return wasVisible;
    if (showCommand == SW_HIDE) {
        w->visible = false;
        frame->hide();
        return wasVisible;
    }
    w->visible = true;
    switch (showCommand) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: frame->showMinimized(); break;
    case SW_SHOWMAXIMIZED: frame->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        // show() alone would keep the minimised or maximised state; showNormal() clears it.
        if (frame->isMinimized() || frame->isMaximized()) {
            frame->showNormal();
        } else {
            frame->show();
        }
        break;
    default: frame->show(); break;
    }
    if (!LiveWindow(window)) return wasVisible;
    // The frame's margins may become known only with the first showing, so the size set earlier
    // can turn out wrong on the outside. It is applied again here, unless the window is minimised
    // or maximised.
    if (!wasVisible && !w->minimized && !frame->isMaximized() && frame->outerSize().isValid() &&
        frame->frameGeometry().size() != frame->outerSize())
        frame->applyOuterSize();
    if (!w->minimized) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) frame->raise();
        frame->activateWindow();
    }
    if (!wasVisible) InvalidateWholeWindow(window);
    // The first showing sends WM_SIZE and WM_MOVE whatever the last sent values are. The flag is
    // set first, and from then on resize and move events report changes themselves.
    if (!w->sizeSent) {
        w->sizeSent = true;
        SendSizeAndMove(window, true);
    }
    return wasVisible;
}

// Climbs from child to parent until it meets a window that is not a Child. One hidden window on
// the way, or a parent no longer live, gives FALSE even if the child's own flag is set.
BOOL IsWindowVisible(HWND window) {
    WindowObject* w = LiveWindow(window);
    while (w) {
        if (!w->visible) return FALSE;
        if (w->kind != WindowKind::Child) return TRUE;
        w = LiveWindow(w->parent);
    }
    return FALSE;
}

BOOL IsIconic(HWND window) {
    WindowObject* w = LiveWindow(window);
    return w && w->kind == WindowKind::TopLevel && w->minimized ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    WindowObject* w = LiveWindow(window);
    return w && w->enabled ? TRUE : FALSE;
}

// Returns TRUE when the window was disabled before the call. Asking for the state it already has
// sends no WM_ENABLE.
BOOL EnableWindow(HWND window, BOOL enable) {
    WindowObject* w = LiveWindow(window);
    if (!w) return FALSE;
    const BOOL wasDisabled = w->enabled ? FALSE : TRUE;
    const bool next = enable != FALSE;
    if (w->enabled == next) return wasDisabled;
    w->enabled = next;
    if (w->kind == WindowKind::Control) {
        SetControlEnabled(window, next);
    } else if (w->kind == WindowKind::TopLevel || w->kind == WindowKind::Dialog) {
        // A layer child has no widget of its own: only its flag changes.
        if (QWidget* widget = WidgetOfWindow(window)) widget->setEnabled(next);
    }
    if (!next) ReleaseMouseCaptureOf(window);
    SendMessage(window, WM_ENABLE, next ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    WindowObject* w = LiveWindow(window);
    if (!w || !rect) return FALSE;
    switch (w->kind) {
    // The client size is the surface size, so the program measures exactly the area it can draw
    // on.
    case WindowKind::TopLevel:
        *rect = RECT{0, 0, w->surface.Width(), w->surface.Height()};
        return TRUE;
    case WindowKind::Child: *rect = RECT{0, 0, w->rect.width(), w->rect.height()}; return TRUE;
    default:
        if (QWidget* widget = WidgetOfWindow(window)) {
            *rect = RECT{0, 0, widget->width(), widget->height()};
            return TRUE;
        }
        return FALSE;
    }
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    WindowObject* w = LiveWindow(window);
    if (!w || !rect) return FALSE;
    switch (w->kind) {
    case WindowKind::TopLevel:
        if (!w->frame) return FALSE;
        *rect = ToRect(w->frame->frameGeometry());
        return TRUE;
    case WindowKind::Child:
        *rect = ToRect(QRect(ClientOriginOnScreen(window), w->rect.size()));
        return TRUE;
    // A dialog's rectangle includes its frame, unlike that of the controls in the default case.
    case WindowKind::Dialog:
        if (QWidget* widget = WidgetOfWindow(window)) {
            *rect = ToRect(widget->frameGeometry());
            return TRUE;
        }
        return FALSE;
    default:
        if (QWidget* widget = WidgetOfWindow(window)) {
            *rect = ToRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
            return TRUE;
        }
        return FALSE;
    }
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (!LiveWindow(window) || !point) return FALSE;
    // With the client origin at (200, 150), the screen point (210, 170) becomes (10, 20);
    // ClientToScreen adds the same origin back.
    const QPoint origin = ClientOriginOnScreen(window);
    point->x -= origin.x();
    point->y -= origin.y();
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!LiveWindow(window) || !point) return FALSE;
    const QPoint origin = ClientOriginOnScreen(window);
    point->x += origin.x();
    point->y += origin.y();
    return TRUE;
}

// The insert-after handle is ignored, so the call does not change the stacking order.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
    WindowObject* w = LiveWindow(window);
    if (!w) return FALSE;
    switch (w->kind) {
    case WindowKind::Child: PlaceChild(window, x, y, width, height, flags); return TRUE;
    case WindowKind::TopLevel:
        ApplyFrameGeometry(window, x, y, width, height, !(flags & SWP_NOMOVE),
                           !(flags & SWP_NOSIZE));
        // Sends only what differs from the last sent values, so changes that Qt events have
        // already reported are not repeated.
        if (LiveWindow(window) && w->sizeSent) SendSizeAndMove(window, false);
        return TRUE;
    default:
        if (QWidget* widget = WidgetOfWindow(window)) {
            if (!(flags & SWP_NOMOVE)) widget->move(x, y);
            if (!(flags & SWP_NOSIZE)) widget->resize(width, height);
        }
        return TRUE;
    }
}

// The count only reserves room; more entries may follow. The batch belongs to the caller until
// EndDeferWindowPos, or a failed DeferWindowPos, deletes it.
HDWP BeginDeferWindowPos(int count) {
    auto* batch = new DeferObject;
    batch->entries.reserve(static_cast<std::size_t>(std::max(0, count)));
    return batch;
}

HDWP DeferWindowPos(HDWP batch, HWND window, HWND, int x, int y, int width, int height,
                    UINT flags) {
    if (!batch) return nullptr;
    // None of the placements collected so far is applied after such a failure. The caller must go
    // on with the returned handle; a null one is accepted by the later calls, which then fail too.
    if (!LiveWindow(window)) {
        delete batch; // as on the original system, a failed step ends the batch
        return nullptr;
    }
    batch->entries.push_back({window, x, y, width, height, flags});
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
    if (!batch) return FALSE;
    // The entries are copied and the batch freed before window procedures run. The placements
    // follow in the order they were added, and the result is TRUE even if one of them fails.
    const auto entries = batch->entries;
    delete batch;
    for (const auto& entry : entries)
        SetWindowPos(entry.window, nullptr, entry.x, entry.y, entry.width, entry.height,
                     entry.flags);
    return TRUE;
}
