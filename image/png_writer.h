// Writes one frame as a greyscale PNG picture of 8 or 16 bits, each pixel rounded to the
// nearest integer, which must lie in 0..255 or 0..65535: scaling is the caller's. PNG
// states no pixel size. Returns "" when written, else one line naming the file; nothing is
// written then.
#pragma once

#include <string>

#include "atomic_file/atomic_file.h"
#include "image/image.h"

// With Sync::None the file is not flushed to the disk before it takes the old one's place
// (see atomic_file/atomic_file.h): quicker, for a program that writes many.
std::string WritePngFile(const std::string& path, const Image& image, int bits,
                         AtomicFile::Sync sync = AtomicFile::Sync::Disk);
