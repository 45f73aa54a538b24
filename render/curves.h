// The sampled envelope and CTF, clipped to the plot band.
#pragma once

#include "platform/platform.h"

void DrawCurves(HDC dc);
