#include "tests/support/screen_pixels.h"

#include "platform/automation.h"

std::vector<COLORREF> GraphAreaPixels(HWND mainWindow) {
    constexpr int BandHeight = 21;
    RECT client{};
    GetClientRect(mainWindow, &client);
    std::vector<COLORREF> pixels;
    for (int y = BandHeight; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(AutomationPixel(mainWindow, x, y));
    return pixels;
}
