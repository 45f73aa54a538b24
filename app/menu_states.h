// Greying of the menu items that cannot be used yet.
#pragma once

#include "platform/platform.h"

// WM_INITMENU: sets Save As, Print, Copy, Horizontal, Vertical and Delete Marker.
void UpdateMenuStates(HWND mainWindow);
