// The off-screen copy of the graph area that paints, moves, resizes, marker removal and
// the compare overlay restore from.
#pragma once

#include "platform/platform.h"

void TakeGraphSnapshot(HWND window);
void RestoreGraphSnapshot();
void ReleaseGraphSnapshot(HWND window);
