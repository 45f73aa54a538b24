// What one run of ctffit is asked to do, as read from the command line or from RELION's
// standard-input dialogue. Lengths in nm, the pixel size in Angstrom as every file states it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fit/fit_types.h"

struct Shard {
    int index = 1; // 1 .. count
    int count = 1;
};

struct FitRequest {
    bool help = false;
    bool version = false;
    bool merge = false;  // join the STAR files given into --star
    bool relion = false; // answer RELION's dialogue on standard input
    bool quiet = false;

    std::vector<std::string> inputs; // micrographs or RELION micrographs STAR files
    // Set only when given; a file's header or a STAR file's optics block fills the rest.
    std::optional<double> pixelSizeA;
    std::optional<double> voltageKv;
    std::optional<double> csMm;
    std::optional<double> amplitudeContrast;
    std::optional<std::string> model;
    FitSettings settings; // box, bands, ranges, phase-shift search, threads
    std::optional<double> resolutionMaxNm;
    Shard shard;

    std::optional<std::string> jsonPath;
    std::optional<std::string> starPath;
    std::optional<std::string> textPath; // the estimator text; its rotational average beside it
    std::optional<std::string> diagnosticPath; // .png, or .mrc/.ctf as box x box floats
    // RELION's given amplitude spectrum in place of a micrograph (--amplitude-spectrum-input).
    bool givenSpectrum = false;
};
