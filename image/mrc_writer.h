// Writes an image as an MRC2014 file that other tools read: float32 pixels (mode 2), little
// endian with its machine stamp, the "MAP " word, the sampling of one pixel per pixel, the
// cell from the pixel size (zero when the image's is unknown), the pixels' minimum,
// maximum, mean and standard deviation, and a stack of frames as an image stack (ISPG 0,
// MZ 1). Returns "" when written, else one line naming the file; nothing is written then.
#pragma once

#include <string>

#include "atomic_file/atomic_file.h"
#include "image/image.h"

// With Sync::None the file is not flushed to the disk before it takes the old one's place
// (see atomic_file/atomic_file.h): quicker, for a program that writes many.
std::string WriteMrcFile(const std::string& path, const Image& image,
                         AtomicFile::Sync sync = AtomicFile::Sync::Disk);
