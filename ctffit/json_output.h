// The results as JSON: one object a micrograph, in the program's units (nm, degrees), in the
// order of the inputs; a failed micrograph holds its error instead of the values.
#pragma once

#include <string>
#include <vector>

#include "ctffit/micrograph_fit.h"

std::string ResultsJson(const std::vector<MicrographFit>& fits);
// A text as a JSON string, quotes included.
std::string JsonString(const std::string& text);
