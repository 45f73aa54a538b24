// The TIFF reader behind OpenImageFile, through libtiff and every compression it decodes:
// greyscale pages of 8- or 16-bit integers (unsigned or signed) or 32-bit floats, in strips
// or tiles, every page of the same size a frame. Samples are taken as they are stored, also
// on a page whose photometric tag says white is zero. The pixel size comes from the X
// resolution when its unit is the centimetre or the inch and it is sane.
#pragma once

#include <memory>
#include <string>

#include "image/byte_source.h"
#include "image/image_reader.h"

OpenedImage OpenTiff(std::unique_ptr<ByteSource> source, const std::string& name);
