// A lossless PNG of a picture of 32-bit pixels, read where it lies: 4-bit palette indices
// when it has at most 16 colours (a graph has a handful), 8-bit ones up to 256, else 8-bit
// RGB. A row like the one above is written with the filter "up" (all zeros, neither looked
// up nor deflated), any other unfiltered; zlib deflates at its fastest level with run-length
// matching, which finds a graph's runs of one colour fastest.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Row y of the picture, `width` pixels, the colour in the low 24 bits as 0x..RRGGBB; each row
// stays where it is, unchanged, until the picture is encoded (rows are compared with the one
// above).
using RowAt = std::function<const std::uint32_t*(int y)>;

std::string EncodePng(int width, int height, const RowAt& rowAt);
