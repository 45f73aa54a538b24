/*
 * Widens each grey to a pixel of three equal channels; the encoder fetches row y at y * width, so
 * the picture must hold its greys row by row.
 */
#include "ctfplot/thon_png.h"

#include <cstddef>
#include <vector>

#include "image/png_encoder.h"
#include "paint/surface.h"

std::string ThonPng(const GreyPicture& picture) {
    std::vector<Pixel> pixels(picture.grey.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = PixelOf(picture.grey[i], picture.grey[i], picture.grey[i]);
    return EncodePng(picture.width, picture.height,
                     [&](int y) { return &pixels[std::size_t(y) * picture.width]; });
}
