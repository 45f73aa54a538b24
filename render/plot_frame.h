// The frame and grid of a new graph.
#pragma once

#include "platform/platform.h"

void DrawPlotFrame(HDC dc);
