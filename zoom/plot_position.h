// The cursor against the plot: where it is, whether it is inside, and what it points at.
#pragma once

#include "platform/platform.h"

// The cursor in the main window's client coordinates, read from the system now.
POINT ReadCursor(HWND mainWindow);
// Rereads the client size and the plot geometry that follows from it.
void RefreshPlotGeometry(HWND mainWindow);
// Strictly inside the plot's edge pixels.
bool InsidePlot(POINT point);
double HorizontalValueAt(int x);
double VerticalValueAt(int y);
