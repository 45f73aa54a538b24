// The micrographs of a run: the files given, with each RELION micrographs STAR file replaced
// by the micrographs it names and the optics of their groups, then the run's shard of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ctffit/fit_request.h"

struct MicrographInput {
    std::string path;
    // What a STAR file's optics block says; unset when it is silent or for a plain file.
    std::optional<double> pixelSizeA, voltageKv, csMm, amplitudeContrast;
    std::string error; // a STAR file that cannot be read, reported as this input's failure
};

// Paths in a STAR file are taken from the current folder, as RELION's project folder holds
// them.
std::vector<MicrographInput> ListInputs(const std::vector<std::string>& arguments, Shard shard);
