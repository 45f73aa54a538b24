// Inside the layer: nearest-neighbour copies from a picture onto a context, the one way the
// layer stretches or shrinks pictures. Destination pixel i takes source pixel
// floor(i * sourceWidth / width), and likewise down the rows; source pixels outside the
// picture leave the destination as it was. On a printer page the job scales the picture,
// without smoothing, and keeps its pixels unchanged (no lossy compression).
#pragma once

#include "gdi/device_context.h"
#include "paint/surface.h"

bool StretchImageOnto(DcObject& destination, const PixelRect& target, const Surface& source,
                      const PixelRect& from);
