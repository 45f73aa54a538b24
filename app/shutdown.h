// Exit and the main window's destruction.
#pragma once

#include "platform/platform.h"

// Frees the splash resources or the graph snapshot, whichever exist, then posts the quit
// message with exit code 0.
void ShutDown(HWND mainWindow);
