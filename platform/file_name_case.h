// Inside the layer: file names as Windows sees them, where case does not matter.
#pragma once

#include <string>

// The path of an existing file or folder whose names match the given ones without regard
// to case (an exact match first); the path as given when none matches.
std::string PathIgnoringCase(const std::string& path);
