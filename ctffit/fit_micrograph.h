// One micrograph from its file to its fit: read, the optics settled, the tile spectrum
// (a movie's frames averaged as spectra), the fit. A failure of any step is the result's error.
#pragma once

#include "ctffit/fit_request.h"
#include "ctffit/input_list.h"
#include "ctffit/micrograph_fit.h"

// The optics a run gives every micrograph: the command line's values, then the model's.
struct RunOptics {
    std::optional<double> pixelSizeA, voltageKv, csMm, amplitudeContrast;
};

// threads: those the fit of this one micrograph may use.
MicrographFit FitMicrograph(const MicrographInput& input, const RunOptics& optics,
                            const FitRequest& request, int threads);
