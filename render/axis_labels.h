// The value labels on the right and the G^-1 or DF labels under the plot.
#pragma once

#include "platform/platform.h"

void DrawAxisLabels(HDC dc);
// The same on the main window's own context.
void DrawAxisLabels(HWND mainWindow);
