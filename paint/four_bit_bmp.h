// A picture as a 16-colour bitmap file: the file header, the 40-byte information header, the
// standard colours and the 4-bit rows bottom-up, laid out as the window's Save As writes
// its capture.
#pragma once

#include <string>

#include "paint/surface.h"

// Each pixel in the standard colour nearest to it.
std::string FourBitBmpFile(const Surface& picture);
