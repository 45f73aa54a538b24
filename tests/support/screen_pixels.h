// What the screen shows, pixel by pixel, so that a test can tell that nothing changed.
#pragma once

#include <vector>

#include "platform/platform.h"

// Every pixel of the main window's graph area (the client area below the icon bar), row by
// row.
std::vector<COLORREF> GraphAreaPixels(HWND mainWindow);
