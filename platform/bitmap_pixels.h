// The layer's own addition to the drawing calls: a bitmap's pixels where they lie, for a
// writer that reads them without a copy.
#pragma once

#include "paint/surface.h"
#include "platform/win_types.h"

// Null for a handle that is no live bitmap.
const Surface* BitmapPixels(HBITMAP bitmap);
