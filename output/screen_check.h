// The check that Save As, Print and Copy make first: the main window lies wholly on the
// screen.
#pragma once

#include "platform/platform.h"

// 1 after a refusal; the calling command clears it and ends at once.
extern int outsideScreen;

void CheckWindowInsideScreen(HWND window);

// The start that Save As, Print and Copy share: false (after the message) when the window
// is not wholly on the screen; otherwise the repaint hold is taken for the command.
bool BeginGraphOutput(HWND mainWindow);
