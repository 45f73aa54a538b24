// Writes an image as an MRC2014 file that other tools read: float32 pixels (mode 2), little
// endian with its machine stamp, the "MAP " word, the sampling of one pixel per pixel, the
// cell from the pixel size (zero when the image's is unknown), the pixels' minimum,
// maximum, mean and standard deviation, and a stack of frames as an image stack (ISPG 0,
// MZ 1). Returns "" when written, else one line naming the file; nothing is written then.
#pragma once

#include <string>

#include "image/image.h"

std::string WriteMrcFile(const std::string& path, const Image& image);
