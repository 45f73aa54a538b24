// One micrograph's fit: the values it was fitted with and what came out, or why it failed.
#pragma once

#include <string>

#include "fit/fit_types.h"

struct Optics {
    double pixelSizeA = 0;
    double voltageKv = 300;
    double csMm = 2.7;
    double amplitudeContrast = 0.07;

    bool operator==(const Optics&) const = default;
};

struct MicrographFit {
    std::string name; // the input as given, and as the output files name it
    Optics optics;
    FitSettings settings;
    FitResult fit;
    std::string error; // why it failed; empty when fitted

    bool Failed() const { return !error.empty(); }
};
