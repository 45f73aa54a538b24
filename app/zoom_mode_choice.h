// The Zoom Mode command as the menu runs it.
#pragma once

#include "platform/platform.h"

// Markers carry values of the direction they were placed in (horizontal-axis values or
// plotted values), so when the dialog changes the direction they are deleted as Delete Marker
// deletes them, and the zoom commands wait for two markers of the new direction.
void ChooseZoomMode(HWND mainWindow);
