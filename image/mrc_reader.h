// The MRC2014 reader behind OpenImageFile: modes 0 (int8), 1 (int16), 2 (float32),
// 6 (uint16) and 12 (float16), in the byte order of the machine stamp, the extended header
// skipped by its stated size, every section (nz) a frame. Mode 0 is signed, as MRC2014 has
// it, except in IMOD's files whose flags leave the bytes unsigned. The pixel size is the
// cell's X length over the X sampling when both are there and it is sane.
#pragma once

#include <memory>
#include <string>

#include "image/byte_source.h"
#include "image/image_reader.h"

OpenedImage OpenMrc(std::unique_ptr<ByteSource> source, const std::string& name);
