// Inside the layer: nearest-neighbour copies from an image onto a context, the one way the
// layer stretches or shrinks pictures. Destination pixel i takes source pixel
// floor(i * sourceWidth / width), and likewise down the rows; source pixels outside the
// image leave the destination as it was. On a printer page the job scales the picture,
// without smoothing, and keeps its pixels unchanged (no lossy compression).
#pragma once

#include <QImage>
#include <QRect>

#include "platform/device_context.h"

bool StretchImageOnto(DcObject& destination, const QRect& target, const QImage& source,
                      const QRect& from);
