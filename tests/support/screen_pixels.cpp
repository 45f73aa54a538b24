/*
 * Reads the client area from kGraphAreaTop down into one vector, so that two readings can be
 * compared as a whole.
 */
#include "tests/support/screen_pixels.h"

#include "platform/automation.h"
#include "state/shell_state.h"

std::vector<COLORREF> GraphAreaPixels(HWND mainWindow) {
    RECT client{};
    GetClientRect(mainWindow, &client);
    std::vector<COLORREF> pixels;
    for (int y = kGraphAreaTop; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(AutomationPixel(mainWindow, x, y));
    return pixels;
}
