/*
 * Identifies a button's picture by comparing screen pixels with the bitmaps named in the button
 * table, and finds captions by logging the text drawn during a mouse movement. Button positions
 * are summed from the table's widths.
 */
#include "tests/support/icon_bar_probe.h"

#include <algorithm>

#include "app/icon_buttons.h"

namespace {

// Whether every pixel of the picture that lies on the client area shows at the button.
bool Shows(HWND mainWindow, const ButtonPlace& place, const char* pictureName) {
    HBITMAP picture = LoadBitmap(GetWindowInstance(mainWindow), pictureName);
    if (!picture) return false;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, reinterpret_cast<HGDIOBJ>(picture));
    RECT client;
    GetClientRect(mainWindow, &client);
    const int top = GetSystemMetrics(SM_CYBORDER);
    // A button that runs past the right edge of the window is compared only as far as the client
    // area reaches.
    const int width = std::min(place.width, static_cast<int>(client.right) - place.left);
    bool same = true;
    for (int y = 0; y < IconButtonHeight && same; ++y)
        for (int x = 0; x < width && same; ++x)
            same = AutomationPixel(mainWindow, place.left + x, top + y) == GetPixel(memory, x, y);
    // The bitmap has to leave the context before it can be deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(reinterpret_cast<HGDIOBJ>(picture));
    return same;
}

} // namespace

ButtonPlace IconButtonPlace(int index) {
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += kIconButtons[i].width;
    const int width = kIconButtons[index].width;
    // A table width of 0 means the rest of the screen: with left = 600 on a screen 1280 wide, the
    // button is 680 wide.
    return {left, width ? width : GetSystemMetrics(SM_CXSCREEN) - left};
}

std::string PictureShown(HWND mainWindow, int index) {
    const IconButtonEntry& entry = kIconButtons[index];
    const ButtonPlace place = IconButtonPlace(index);
    // The fillers' pictures are alike in every state; they are named by the one they use.
    if (Shows(mainWindow, place, entry.inactiveBitmapName)) return "inactive";
    // The order decides when pictures are alike: the first match is returned, so "up" is reached
    // only if the inactive picture differs from the screen.
    if (Shows(mainWindow, place, entry.upBitmapName)) return "up";
    if (Shows(mainWindow, place, entry.downBitmapName)) return "down";
    return "";
}

std::vector<GdiCall> TextsDrawnWhileHovering(HWND mainWindow, int x, int y) {
    AutomationStartGdiLog();
    AutomationClearGdiLog();
    AutomationMouseMove(mainWindow, x, y);
    // Pending events are handled while the log still runs, so that drawing they cause is caught as
    // well.
    AutomationProcessEvents();
    std::vector<GdiCall> texts;
    for (const GdiCall& call : AutomationGdiLog())
        if (call.kind == GdiCall::Kind::Text && call.onWindow) texts.push_back(call);
    AutomationStopGdiLog();
    return texts;
}

std::optional<GdiCall> CaptionDrawnAt(HWND mainWindow, int x, int y) {
    for (const GdiCall& call : TextsDrawnWhileHovering(mainWindow, x, y))
        if (call.textColour == RGB(0, 0, 0)) return call;
    return std::nullopt;
}
