// The layer's own addition to the drawing calls: a bitmap's pixels where they lie, for a
// writer that reads them without a copy.
#pragma once

#include "gdi/win_types.h"
#include "paint/surface.h"

// Null for a handle that is no live bitmap.
const Surface* BitmapPixels(HBITMAP bitmap);
