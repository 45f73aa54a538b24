// File > Save As: the graph area as a 16-colour bitmap file.
#pragma once

#include "platform/platform.h"

void SaveAsBitmap(HWND mainWindow);
int WriteBmpFile(HWND window, const char* path);
// The captured picture written to path as WriteBmpFile writes it; null when done, else the
// text of the message that WriteBmpFile shows.
const char* StoreBmpFile(HWND window, const char* path);
