/*
 * Holds the shell's one shared record, measures the main window's client area into it and frees
 * the splash's drawing objects.
 */
#include "state/shell_state.h"

#include <cstdlib>

ShellStateRecord ShellState;

void UpdateClientSize(HWND mainWindow) {
    RECT client;
    GetClientRect(mainWindow, &client);
    ShellState.clientWidth = std::abs(client.right - client.left);
    ShellState.clientHeight = std::abs(client.bottom - client.top);
}

void ReleaseSplash() {
    // DeleteObject fails on a bitmap still selected into a context, so the memory context goes
    // first.
    if (ShellState.splashMemoryDc) DeleteDC(ShellState.splashMemoryDc);
    if (ShellState.splashWindowDc) ReleaseDC(ShellState.mainWindow, ShellState.splashWindowDc);
    if (ShellState.splashBitmap) DeleteObject(reinterpret_cast<HGDIOBJ>(ShellState.splashBitmap));
    // With the handles cleared, a second call does nothing.
    ShellState.splashMemoryDc = nullptr;
    ShellState.splashWindowDc = nullptr;
    ShellState.splashBitmap = nullptr;
}
