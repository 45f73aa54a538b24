// A bare top-level window standing in for the main window in drawing tests: default
// window procedure, white background, the given client size, and ShellState pointing at it.
#pragma once

#include "platform/platform.h"

HWND StartPlainMainWindow(int clientWidth = 1000, int clientHeight = 700);
