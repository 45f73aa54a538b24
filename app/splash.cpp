#include "app/splash.h"

#include "state/shell_state.h"

namespace {

// The picture's top-left on one axis of the client area: centred, or 0 when the axis is
// shorter than the picture plus one.
int SplashOrigin(int clientLength, int pictureLength) {
    return clientLength >= pictureLength + 1 ? clientLength / 2 - pictureLength / 2 : 0;
}

void CopySplash(int x, int y) {
    if (!ShellState.splashWindowDc) return;
    BitBlt(ShellState.splashWindowDc, x, y, SplashWidth, SplashHeight, ShellState.splashMemoryDc, 0,
           0, SRCCOPY);
}

} // namespace

void ShowSplash(HWND mainWindow) {
    ShellState.splashBitmap = LoadBitmap(GetWindowInstance(mainWindow), "IBMP_1");
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    UpdateWindow(mainWindow);
    if (!IsWindowVisible(mainWindow)) return;
    RECT client;
    GetClientRect(mainWindow, &client);
    ShellState.splashWindowDc = GetDC(mainWindow);
    ShellState.splashMemoryDc = CreateCompatibleDC(ShellState.splashWindowDc);
    SelectObject(ShellState.splashMemoryDc, reinterpret_cast<HGDIOBJ>(ShellState.splashBitmap));
    // At creation the picture goes to the plain centre, even partly off a small client area.
    CopySplash(client.right / 2 - SplashWidth / 2, client.bottom / 2 - SplashHeight / 2);
    ShellState.graphShown = 0;
}

void DrawSplash() {
    CopySplash(SplashOrigin(ShellState.clientWidth, SplashWidth),
               SplashOrigin(ShellState.clientHeight, SplashHeight));
}
