// Automation of windows: the virtual mouse, frame changes, menus and the surface.
#include <QAction>
#include <QMenu>

#include "platform/automation.h"
#include "gdi/gdi_objects.h"
#include "platform/menu_internal.h"
#include "platform/top_level_widget.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

// The bits of a mouse message's wParam for held buttons, with the values of MK_LBUTTON and
// MK_RBUTTON.
constexpr WPARAM kLeftButtonKey = 0x0001;
constexpr WPARAM kRightButtonKey = 0x0002;
// Kept between calls and shared by all windows: a press sets a bit, a release clears it, and a
// move in between reports it, which makes a drag.
WPARAM heldButtons = 0;

WindowObject* Top(HWND window) {
    return TopLevelOf(window);
}

// Runs before each mouse message so that a handler asking for the cursor position finds the same
// point as in the message. The client position is converted to screen coordinates; without a
// client widget the cursor stays put.
void MoveVirtualCursor(WindowObject* top, int x, int y) {
    if (top->client) SetVirtualCursor(top->client->mapToGlobal(QPoint(x, y)));
}

MenuObject* MenuOf(HWND topLevel) {
    WindowObject* top = Top(topLevel);
    return top ? LiveMenu(top->menu) : nullptr;
}

// Finds the popup whose own items include the id. Separators are passed over, so an id stored in
// one cannot match.
MenuPopupState* PopupWith(MenuObject* menu, UINT id) {
    if (!menu) return nullptr;
    for (MenuPopupState& popup : menu->popups)
        for (const MenuItemState& item : popup.items)
            if (!item.separator && item.id == id) return &popup;
    return nullptr;
}

} // namespace

// --- Mouse ------------------------------------------------------------------------------

void AutomationMouseMove(HWND topLevel, int x, int y) {
    WindowObject* top = Top(topLevel);
    if (!top) return;
    MoveVirtualCursor(top, x, y);
    DeliverMouseInput(top, WM_MOUSEMOVE, QPoint(x, y), heldButtons);
    AutomationProcessEvents();
}

void AutomationMouseDown(HWND topLevel, int x, int y, bool rightButton) {
    WindowObject* top = Top(topLevel);
    if (!top) return;
    MoveVirtualCursor(top, x, y);
    // Set before delivery, as a button-down message includes its own button: left and then right
    // gives 0x0001, then 0x0003.
    heldButtons |= rightButton ? kRightButtonKey : kLeftButtonKey;
    DeliverMouseInput(top, rightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, QPoint(x, y),
                      heldButtons);
    AutomationProcessEvents();
}

void AutomationMouseUp(HWND topLevel, int x, int y, bool rightButton) {
    WindowObject* top = Top(topLevel);
    if (!top) return;
    MoveVirtualCursor(top, x, y);
    // Cleared before delivery, as a button-up message no longer includes its button: releasing
    // left while right is held gives 0x0002.
    heldButtons &= ~(rightButton ? kRightButtonKey : kLeftButtonKey);
    DeliverMouseInput(top, rightButton ? WM_RBUTTONUP : WM_LBUTTONUP, QPoint(x, y), heldButtons);
    AutomationProcessEvents();
}

void AutomationMouseClick(HWND topLevel, int x, int y, bool rightButton) {
    // All events of the press are processed before the release is sent, so the release looks the
    // window up afresh.
    AutomationMouseDown(topLevel, x, y, rightButton);
    AutomationMouseUp(topLevel, x, y, rightButton);
}

// --- Frame ------------------------------------------------------------------------------

void AutomationResizeClient(HWND topLevel, int width, int height) {
    WindowObject* top = Top(topLevel);
    if (!top || !top->frame) return;
    // The frame also holds the menu bar: a 640 x 480 client under a 20-pixel bar needs a 640 x 500
    // frame. Sizes below 1 are raised to 1.
    top->frame->resize(std::max(1, width), std::max(1, height) + MenuBarHeight(top));
    top->frame->layoutParts();
    // Read after the resize; frameGeometry includes the border and title bar, which the size set
    // above does not.
    top->frame->setOuterSize(top->frame->frameGeometry().size());
    AutomationProcessEvents();
}

void AutomationMoveWindow(HWND topLevel, int x, int y) {
    WindowObject* top = Top(topLevel);
    if (!top || !top->frame) return;
    top->frame->move(x, y);
    // Before the window has had its first size message, the move sends nothing from here.
    if (top->sizeSent) SendSizeAndMove(top, false);
    AutomationProcessEvents();
}

void AutomationMinimize(HWND topLevel) {
    WindowObject* top = Top(topLevel);
    if (!top || !top->frame) return;
    top->frame->showMinimized();
    AutomationProcessEvents();
}

void AutomationRestore(HWND topLevel) {
    WindowObject* top = Top(topLevel);
    if (!top || !top->frame) return;
    // showNormal also undoes a maximised state, not just a minimised one.
    top->frame->showNormal();
    AutomationProcessEvents();
}

void AutomationExpose(HWND topLevel) {
    WindowObject* top = Top(topLevel);
    if (!top) return;
    InvalidateWholeWindow(top);
    // update only schedules the repaint; it happens in the event processing that follows.
    if (top->client) top->client->update();
    AutomationProcessEvents();
}

// --- Menus ------------------------------------------------------------------------------

void AutomationOpenMenu(HWND topLevel) {
    MenuObject* menu = MenuOf(topLevel);
    // Only the first popup is announced, and it is never shown, so no popup waits for input.
    if (!menu || menu->popups.empty() || !menu->popups.front().menu) return;
    // What Qt does just before a popup shows.
    emit menu->popups.front().menu->aboutToShow();
    AutomationProcessEvents();
}

void AutomationHighlightMenuItem(HWND topLevel, UINT id) {
    MenuObject* menu = MenuOf(topLevel);
    // Both lookups are needed: the signal has to come from the popup that holds the item, with the
    // item's action as its argument.
    MenuPopupState* popup = PopupWith(menu, id);
    MenuItemState* item = menu ? FindMenuItem(menu, id) : nullptr;
    if (!popup || !popup->menu || !item || !item->action) return;
    emit popup->menu->hovered(item->action);
    AutomationProcessEvents();
}

void AutomationChooseMenuItem(HWND topLevel, UINT id) {
    MenuObject* menu = MenuOf(topLevel);
    MenuItemState* item = menu ? FindMenuItem(menu, id) : nullptr;
    // A greyed item cannot be chosen.
    if (!item || !item->action || !item->action->isEnabled()) return;
    // Follows the same signal as a real choice, without opening the popup.
    item->action->trigger();
    AutomationProcessEvents();
}

bool AutomationMenuItemEnabled(HWND topLevel, UINT id) {
    MenuObject* menu = MenuOf(topLevel);
    MenuItemState* item = menu ? FindMenuItem(menu, id) : nullptr;
    // Reads the program's own flags, not the Qt action. Either flag disables the item, and an
    // unknown id counts as disabled.
    return item && (item->state & (MF_GRAYED | MF_DISABLED)) == 0;
}

std::vector<std::string> AutomationMenuBarTitles(HWND topLevel) {
    std::vector<std::string> titles;
    // A window without a menu gives an empty list.
    if (MenuObject* menu = MenuOf(topLevel))
        for (const MenuPopupState& popup : menu->popups)
            titles.push_back(popup.text);
    return titles;
}

// --- Surface ----------------------------------------------------------------------------

COLORREF AutomationPixel(HWND topLevel, int x, int y) {
    WindowObject* top = Top(topLevel);
    // Outside the surface the answer is the value of CLR_INVALID, which no RGB colour can equal
    // because their top byte is 0.
    if (!top || !top->surface.Bounds().Contains(x, y)) return 0xFFFFFFFFu;
    return ToColorref(top->surface.At(x, y));
}

int AutomationCountPixels(HWND topLevel, COLORREF colour, const RECT& area) {
    WindowObject* top = Top(topLevel);
    if (!top) return 0;
    // Clipping keeps the row reads below inside the surface; an area wholly outside counts 0.
    // Right and bottom are exclusive, so {0, 0, 10, 5} covers 50 pixels.
    const PixelRect wanted =
        Intersection({area.left, area.top, area.right, area.bottom}, top->surface.Bounds());
    // Converted once to the surface's format; the comparison is exact, so blended edge pixels of a
    // similar colour do not count.
    const Pixel match = ToPixel(colour);
    int count = 0;
    for (int y = wanted.top; y < wanted.bottom; ++y) {
        const Pixel* line = top->surface.Row(y);
        for (int x = wanted.left; x < wanted.right; ++x)
            if (line[x] == match) ++count;
    }
    return count;
}
