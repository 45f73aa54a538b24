// The shell's program-wide record: handles, sizes, the graph phase, the repaint hold and
// the splash resources.
#pragma once

#include "platform/platform.h"

// The main window's client area: the icon bar's band at the top, the graph area below it.
constexpr int kGraphAreaTop = 21;

struct ShellStateRecord {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HWND iconBarWindow = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    int windowX = 0;
    int windowY = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    int iconBarHeight = 0;
    int iconBarWidth = 0;
    int borderWidth = 0;
    int borderHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int graphShown = 0;
    int repaintHold = 0;
    HBITMAP splashBitmap = nullptr;
    HDC splashMemoryDc = nullptr;
    HDC splashWindowDc = nullptr;
};

extern ShellStateRecord ShellState;

// Rereads clientWidth and clientHeight from the main window's client rectangle.
void UpdateClientSize(HWND mainWindow);
// Frees the splash bitmap and its contexts (at the first graph, or at exit).
void ReleaseSplash();
