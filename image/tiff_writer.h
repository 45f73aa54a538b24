// Writes an image as a TIFF file, one greyscale page a frame, uncompressed, in strips:
// 32-bit float samples as they are, or 16-bit unsigned ones rounded (every pixel must round
// into 0..65535). A known pixel size is stated as the X and Y resolution per centimetre.
// Files beyond 4 GB are written as BigTIFF. Returns "" when written, else one line naming
// the file; nothing is written then.
#pragma once

#include <string>

#include "atomic_file/atomic_file.h"
#include "image/image.h"

enum class TiffSamples { Float32, UInt16 };

// With Sync::None the file is not flushed to the disk before it takes the old one's place
// (see atomic_file/atomic_file.h): quicker, for a program that writes many.
std::string WriteTiffFile(const std::string& path, const Image& image, TiffSamples samples,
                          AtomicFile::Sync sync = AtomicFile::Sync::Disk);
