// Floats into integer samples for the 8- and 16-bit writers: each pixel rounded to the
// nearest integer, which must lie in the sample's range. Scaling is the caller's choice; a
// writer never clips a pixel unasked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/image.h"

// "" when every pixel of the image rounds into 0..maximum, else which one does not.
std::string PixelOutsideRange(const Image& image, double maximum);
// The frame's pixels rounded, in this machine's byte order.
std::vector<std::uint8_t> RoundedBytes(const float* pixels, std::size_t count);
std::vector<std::uint16_t> RoundedWords(const float* pixels, std::size_t count);
