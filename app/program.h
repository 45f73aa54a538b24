// The program entry in two halves, so that tests can start the program and then drive it.
#pragma once

#include "platform/platform.h"

// Start-up up to the message loop; returns the main window, or null when a class or the
// main window could not be created.
HWND StartProgram(HINSTANCE instance, int showCommand);
// The message loop; returns the quit message's exit code.
int RunMessageLoop();
LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
