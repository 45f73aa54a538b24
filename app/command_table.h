// The menu and icon-bar commands by number.
#pragma once

#include "platform/platform.h"

// Runs the operation of the command number; numbers not in the table are ignored.
void DispatchCommand(HWND mainWindow, WORD command);
