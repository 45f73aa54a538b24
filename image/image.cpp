/*
 * Checks an image before it is written and returns the first fault found as text. The tests run
 * from cheap to costly, and the later ones rely on the sizes being positive.
 */
#include "image/image.h"

#include <cmath>

std::string ImageFault(const Image& image) {
    if (image.width < 1 || image.height < 1 || image.frames < 1)
        return "an image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
               " pixels and " + std::to_string(image.frames) + " frames holds nothing to write";
    if (image.pixels.size() != image.FrameSize() * std::size_t(image.frames))
        return "the image holds " + std::to_string(image.pixels.size()) + " pixels, not the " +
               std::to_string(image.FrameSize() * std::size_t(image.frames)) + " of its size";
    // The index is split by row, then frame. In 4 x 3 frames, i = 17 gives x 1, y 4 % 3 = 1 and
    // frame 17 / 12 + 1 = 2.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        if (!std::isfinite(image.pixels[i]))
            return "pixel x " + std::to_string(i % std::size_t(image.width)) + ", y " +
                   std::to_string(i / std::size_t(image.width) % std::size_t(image.height)) +
                   " of frame " + std::to_string(i / image.FrameSize() + 1) + " is not finite";
    if (!std::isfinite(image.pixelSizeA) || image.pixelSizeA < 0)
        return "the pixel size " + std::to_string(image.pixelSizeA) + " A is not a size";
    return "";
}
