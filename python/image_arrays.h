// Images between numpy arrays and the image/ records.
#pragma once

#include <pybind11/numpy.h>

#include <string>

#include "image/image.h"

// A 2-D array (height, width), or for stacks a 3-D one (frames, height, width), of any real
// dtype and layout, as an Image of float32 pixels. Raises TypeError for other dtypes and
// ValueError for other shapes or a pixel that is not finite.
Image ImageOfArray(const pybind11::handle& value, const std::string& name, bool stacks,
                   double pixelSizeA);
// Raises ValueError naming the first pixel of the image that is NaN or infinite.
void RequireFinitePixels(const Image& image, const std::string& name);
// The image file at the path, read with the interpreter's lock released. Raises OSError
// when it cannot be opened (as open() names it) and ValueError when it is no image file.
Image ReadImageAt(const std::string& path);
// The image's pixels as float32, shape (height, width) or (frames, height, width).
pybind11::array_t<float> ArrayOfImage(Image image);
// A path given as str or os.PathLike.
std::string PathOf(const pybind11::handle& path);
// Raises ValueError unless the pixel size is finite and above 0.
void CheckPixelSize(double pixelSizeA, const std::string& name);
