// The frame and grid of a new graph.
#pragma once

#include "platform/platform.h"

void DrawPlotFrame(HDC dc);
// The same straight into the main window.
void DrawPlotFrame(HWND mainWindow);
