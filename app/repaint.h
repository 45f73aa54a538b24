// Bringing the splash picture or the graph back after the window was covered or moved.
#pragma once

#include "platform/platform.h"

// WM_PAINT: the splash picture, or the graph snapshot and the markers; one paint is passed
// over while the repaint hold is set.
void PaintGraphArea(HWND mainWindow);
// WM_MOVE: the same pictures, drawn straight onto the window.
void RedrawOnMove(HWND mainWindow);
