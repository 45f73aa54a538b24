// Layer child windows: hit-testing, mouse input and the predefined owner-drawn button.
#include "gdi/win_gdi.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

constexpr WORD kHitClient = 1; // HTCLIENT

// The button held down keeps the mouse until it is released, wherever the mouse goes.
HWND capture = nullptr;

// Packs a point into two signed 16-bit halves. Negative values must survive, since a captured
// button gets positions left of or above itself: x = -3 becomes 0xFFFD, and PointOf turns it back
// into -3.
LPARAM PointParameter(QPoint point) {
    return MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(point.x())),
                    static_cast<WORD>(static_cast<std::int16_t>(point.y())));
}

QPoint PointOf(LPARAM lParam) {
    const auto value = static_cast<std::uint64_t>(lParam);
    return {static_cast<std::int16_t>(LOWORD(value)), static_cast<std::int16_t>(HIWORD(value))};
}

// The point is relative to the window, and each child's rect to its parent: (30, 40) over a child
// at (10, 20) is searched for as (20, 20) inside that child.
HWND DeepestAt(HWND window, QPoint point) {
    WindowObject* w = LiveWindow(window);
    if (!w) return nullptr;
    // Later children lie on top. Hidden and disabled children let the mouse through to
    // their parent.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        WindowObject* c = LiveWindow(*it);
        if (!c || !c->visible || !c->rect.contains(point)) continue;
        // A disabled child ends the search, so siblings beneath it get nothing either; a hidden
        // one is skipped and the search goes on below it.
        if (!c->enabled) return window;
        return DeepestAt(c, point - c->rect.topLeft());
    }
    return window;
}

// Asks the parent to paint the button through WM_DRAWITEM; buttons of other styles or without a
// live parent are left alone. A null dc means the call comes from outside WM_PAINT and a context
// is fetched just for it.
void DrawButton(HWND button, UINT action, HDC dc) {
    WindowObject* w = LiveWindow(button);
    if (!w || (w->style & BS_TYPEMASK) != BS_OWNERDRAW || !LiveWindow(w->parent)) return;
    const bool ownDc = dc == nullptr;
    if (ownDc) dc = GetDC(button);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(w->id);
    item.itemID = 0;
    item.itemAction = action;
    item.itemState = (w->pressed ? ODS_SELECTED : 0) | (w->enabled ? 0 : ODS_DISABLED);
    item.hwndItem = button;
    item.hDC = dc;
    // In the button's own coordinates, so it starts at 0, 0 wherever the button lies in its
    // parent.
    item.rcItem = RECT{0, 0, w->rect.width(), w->rect.height()};
    // item lives on this stack frame, so the parent may use the pointer only while it handles the
    // message.
    SendMessage(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id),
                static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(&item)));
    // A context passed in belongs to the BeginPaint and EndPaint pair of the caller and is not
    // released here.
    if (ownDc && dc) ReleaseDC(button, dc);
}

} // namespace

HWND ChildWindowAt(HWND topLevel, QPoint clientPosition) {
    return DeepestAt(topLevel, clientPosition);
}

void ReleaseMouseCaptureOf(HWND window) {
    if (capture == window) capture = nullptr;
}

// Sends mouse input to the window holding the capture, else to the deepest child under the point.
// The position arrives relative to the top-level window and is passed on relative to the target.
void DeliverMouseInput(HWND topLevel, UINT message, QPoint clientPosition, WPARAM keys) {
    if (!LiveWindow(topLevel)) return;
    // The capturing window may have been destroyed since the press; without this, input would keep
    // going to a dead handle.
    if (capture && !LiveWindow(capture)) capture = nullptr;
    HWND target = capture ? capture : ChildWindowAt(topLevel, clientPosition);
    if (!target) return;
    if (!capture) {
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                    MAKELONG(kHitClient, static_cast<WORD>(message)));
        // The WM_SETCURSOR handler may have destroyed the target.
        if (!LiveWindow(target)) return;
    }
    const QPoint local = clientPosition - SurfaceOriginOf(target);
    SendMessage(target, message, keys, PointParameter(local));
}

// A press sets the capture and pressed; capture says who owns the mouse until release, pressed
// only whether the button looks held down. The parent hears of a click as WM_COMMAND, when both
// press and release fall on the button.
LRESULT BuiltInButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = LiveWindow(window);
    if (!w) return 0;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        DrawButton(window, ODA_DRAWENTIRE, dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (!w->enabled) return 0;
        capture = window;
        w->pressed = true;
        DrawButton(window, ODA_SELECT, nullptr);
        return 0;
    case WM_MOUSEMOVE:
        if (capture == window) {
            const bool inside = QRect(QPoint(0, 0), w->rect.size()).contains(PointOf(lParam));
            // Redraws only when the mouse crosses the edge: dragging out shows the button up,
            // dragging back shows it down again.
            if (inside != w->pressed) {
                w->pressed = inside;
                DrawButton(window, ODA_SELECT, nullptr);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        if (capture != window) return 0;
        // The capture and pressed are cleared before the parent is called, so its handlers already
        // find the button released.
        capture = nullptr;
        const bool inside = QRect(QPoint(0, 0), w->rect.size()).contains(PointOf(lParam));
        const bool wasPressed = w->pressed;
        w->pressed = false;
        // If the mouse had left before the release, the button is already drawn up.
        if (wasPressed) DrawButton(window, ODA_SELECT, nullptr);
        if (inside && w->enabled && LiveWindow(w->parent))
            SendMessage(w->parent, WM_COMMAND, MAKELONG(static_cast<WORD>(w->id), BN_CLICKED),
                        static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(window)));
        return 0;
    }
    case WM_ENABLE:
        if (!wParam) {
            // Disabling in mid-press cancels it: with the capture gone, the later WM_LBUTTONUP
            // returns early and no click is sent.
            w->pressed = false;
            ReleaseMouseCaptureOf(window);
        }
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
