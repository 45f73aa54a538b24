// A bare top-level window standing in for the main window in drawing tests: default
// window procedure, white background, the given client size, and ShellState pointing at it.
#pragma once

#include "platform/platform.h"

HWND StartPlainMainWindow(int clientWidth = 1000, int clientHeight = 700);

// Runs one drawing step on the window's own context, as the graph sequence does.
void DrawOnWindow(HWND window, void (*draw)(HDC));
