// File > Save As: the graph area as a 16-colour bitmap file.
#pragma once

#include "platform/platform.h"

void SaveAsBitmap(HWND mainWindow);
int WriteBmpFile(HWND window, const char* path);
