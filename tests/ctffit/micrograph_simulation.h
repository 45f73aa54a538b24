// Micrographs simulated independently of the fit: a weak-phase specimen of random atoms
// seen through an astigmatic CTF with amplitude contrast and a phase shift, a B-factor
// envelope, a detector MTF and Poisson noise at the given dose. The astigmatism angle is that
// of defocus U, counter-clockwise from +x, with y along the rows.
#pragma once

#include <cstdint>
#include <string>

#include "image/image.h"

struct SimulatedMicrograph {
    int size = 1024;
    double pixelSizeA = 1.0;
    double voltageKv = 300;
    double csMm = 2.7;
    double amplitudeContrast = 0.07;
    double defocusUNm = 1500;
    double defocusVNm = 1500;
    double angleDeg = 0;
    double phaseShiftDeg = 0;
    double doseElectronsPerA2 = 40;
    double bFactorA2 = 40;
    double contrast = 0.15; // standard deviation of the specimen's phase, radians
    int frames = 1;
    std::uint32_t seed = 1;
    bool pureNoise = false; // no specimen: Poisson noise alone
};

Image Simulate(const SimulatedMicrograph& micrograph);
// An MRC2014 float32 file written by the test itself, pixel size in the cell.
void WriteTestMrc(const std::string& path, const Image& image);
