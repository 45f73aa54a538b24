// Keeping the icon bar as wide as the client area.
#pragma once

#include "platform/platform.h"

// WM_SIZE: restores a held graph, then, unless the window is minimised, stretches the icon
// bar over the client width.
void LayoutIconBar(HWND mainWindow);
