// A lossless PNG of 32-bit pixels: a palette image when the picture has at most 256
// colours (a graph has a handful), else 8-bit RGB; rows unfiltered
// or, like the row above, filtered "up"; deflated for speed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Fills out with rows first to first + count - 1, 4 bytes a pixel (blue, green, red,
// unused), rows width * 4 bytes apart.
using RowReader = std::function<void(int first, int count, std::uint8_t* out)>;

// The picture is read in strips of rows, so that no copy of it is ever made whole.
std::string EncodePng(int width, int height, const RowReader& readRows);
