/*
 * Runs the strip of owner-drawn buttons as a window procedure: creation builds the children from
 * kIconButtons, WM_DRAWITEM paints one of them, and a click goes to the parent as a menu-style
 * WM_COMMAND. The array iconButtons runs parallel to the table, and a child's identifier less
 * FirstIconButtonId is the index into both. CreateButtons has to run first, since it fills in the
 * window handles and picture names that drawing and enabling use.
 */
#include "app/icon_bar.h"

#include <cstdint>
#include <cstring>

#include "app/icon_buttons.h"

namespace {

// At most 11 characters are copied; the terminator is the twelfth byte, which the zero-initialised
// field already holds.
void CopyName(char (&field)[12], const char* name) {
    std::strncpy(field, name, sizeof field - 1);
}

// Each button starts at the right edge of the one before; the last takes the rest of the
// screen's width.
void CreateButtons(HWND iconBar) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int top = GetSystemMetrics(SM_CYBORDER);
    int left = 0;
    for (int i = 0; i < IconButtonCount; ++i) {
        const IconButtonEntry& entry = kIconButtons[i];
        IconButton& button = iconButtons[i];
        CopyName(button.upBitmapName, entry.upBitmapName);
        CopyName(button.downBitmapName, entry.downBitmapName);
        CopyName(button.inactiveBitmapName, entry.inactiveBitmapName);
        // The columns before the last take 240 pixels, so on a screen 1024 wide the closing filler
        // gets 784.
        const int width = entry.width ? entry.width : screenWidth - left;
        // For a child window the menu argument carries the identifier, widened here to the size of
        // a pointer.
        const auto id = static_cast<std::uintptr_t>(FirstIconButtonId + i);
        button.window = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, left, top,
                                     width, IconButtonHeight, iconBar, reinterpret_cast<HMENU>(id),
                                     GetWindowInstance(iconBar), nullptr);
        if (entry.use != ButtonUse::Command) EnableWindow(button.window, FALSE);
        left += width;
    }
}

const char* PictureName(const IconButton& button, const DRAWITEMSTRUCT& item) {
    // The disabled state is tested first, so a disabled button shows its inactive picture whatever
    // its other state bits say.
    if (!IsWindowEnabled(item.hwndItem)) return button.inactiveBitmapName;
    if (item.itemState & ODS_SELECTED) return button.downBitmapName;
    return button.upBitmapName;
}

// The picture is loaded for this drawing only, and copied 1:1 from its top-left corner.
void DrawButton(HWND iconBar, const DRAWITEMSTRUCT& item) {
    // The identifier check also keeps the index on the next line within the array.
    if (item.CtlType != ODT_BUTTON || !IconButtonEntryOf(item.CtlID)) return;
    const IconButton& button = iconButtons[item.CtlID - FirstIconButtonId];
    HBITMAP picture = LoadBitmap(GetWindowInstance(iconBar), PictureName(button, item));
    // A change of keyboard focus alone draws nothing.
    if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        HDC memory = CreateCompatibleDC(item.hDC);
        HGDIOBJ previous = SelectObject(memory, reinterpret_cast<HGDIOBJ>(picture));
        // Selecting a null bitmap yields null, so a picture that failed to load leaves the button
        // undrawn.
        if (previous) {
            const RECT& r = item.rcItem;
            BitBlt(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0,
                   SRCCOPY);
            SelectObject(memory, previous);
        }
        DeleteDC(memory);
    }
    if (picture) DeleteObject(reinterpret_cast<HGDIOBJ>(picture));
}

void RunButtonCommand(HWND iconBar, WORD id) {
    const IconButtonEntry* entry = IconButtonEntryOf(id);
    if (!entry || entry->use == ButtonUse::Filler) return;
    // SendMessage returns after the parent has handled the command, which is why the redraw below
    // sees the state the command left.
    SendMessage(GetParent(iconBar), WM_COMMAND, entry->command, 0);
    // Drawn again in its present state once the command has returned.
    InvalidateRect(iconButtons[id - FirstIconButtonId].window, nullptr, TRUE);
}

} // namespace

LRESULT IconBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: CreateButtons(window); break;
    case WM_DRAWITEM: DrawButton(window, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); break;
    case WM_COMMAND: RunButtonCommand(window, LOWORD(wParam)); break;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
    return 0;
}

// PaintGraphArea calls this at each paint with a graph shown; enabling a button that is already
// enabled changes nothing.
void EnableGraphButtons() {
    for (int i = 0; i < IconButtonCount; ++i)
        if (kIconButtons[i].use == ButtonUse::GraphCommand)
            EnableWindow(iconButtons[i].window, TRUE);
}
