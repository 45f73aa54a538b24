// The check that Save As, Print and Copy make first: the main window lies wholly on the
// screen.
#pragma once

#include "platform/platform.h"

// 1 after a refusal; the calling command clears it and ends at once.
extern int outsideScreen;

void CheckWindowInsideScreen(HWND window);
