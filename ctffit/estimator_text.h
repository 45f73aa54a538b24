// The estimators' common text formats: the results file (a commented header with the inputs,
// then one row a micrograph: number, defocus 1 and 2 in Angstrom, the azimuth of defocus 1 in
// degrees, the phase shift in radians, the cross-correlation and the fit resolution in
// Angstrom) and its rotational-average file (six lines a micrograph). RELION reads the first.
#pragma once

#include <string>
#include <vector>

#include "ctffit/micrograph_fit.h"

// The fits must share their optics and settings, which the header states once.
std::string EstimatorResults(const std::vector<MicrographFit>& fits, const std::string& input);
std::string RotationalAverages(const std::vector<MicrographFit>& fits, const std::string& input);
