// Drawing a graph the way a user does: the command, then Enter in its dialog.
#pragma once

#include "platform/platform.h"
#include "resources/command_ids.h"

// Opens the graph command's dialog and accepts it with Enter as it opens.
void DrawGraphAsUser(HWND mainWindow, int command);
