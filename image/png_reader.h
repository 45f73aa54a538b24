// The PNG reader behind OpenImageFile, through libpng: one frame of grey, 8 or 16 bits per
// pixel (lower depths widened to 8); a colour picture is taken as its luminance and an
// alpha channel is dropped. PNG states no pixel size a micrograph could use: it reads as 0.
#pragma once

#include <memory>
#include <string>

#include "image/byte_source.h"
#include "image/image_reader.h"

OpenedImage OpenPng(std::unique_ptr<ByteSource> source, const std::string& name);
