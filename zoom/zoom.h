// Horizontal and vertical zoom between the markers.
#pragma once

#include "platform/platform.h"

void ZoomHorizontal(HWND mainWindow);
void ZoomVertical(HWND mainWindow);
