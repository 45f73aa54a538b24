// Drawing a graph the way a user does: the command, then Enter in its dialog.
#pragma once

#include "platform/platform.h"

constexpr int CommandCtfG = 109;
constexpr int CommandCtfDf = 110;

// Opens the graph command's dialog and accepts it with Enter as it opens.
void DrawGraphAsUser(HWND mainWindow, int command);
