// The frame and grid of a new graph, drawn straight into the main window.
#pragma once

#include "platform/platform.h"

void DrawPlotFrame(HWND mainWindow);
