// A micrograph simulated independently of the program's own simulator: a phase object of
// randomly placed atoms (Poisson numbers per pixel, a Gaussian form factor), the exact wave
// exp(i phi - eta phi) with eta the amplitude contrast's ratio, the wave aberration and a
// phase plate applied to the scattered wave, a B-factor envelope, the intensity counted with
// Poisson noise at the dose, and a detector MTF over the counts.
#pragma once

#include "image/image.h"

struct Simulation {
    int size = 1024;
    double pixelSizeA = 1.0;
    double voltageKv = 300;
    double csMm = 2.7;
    double amplitudeContrast = 0.07;
    double defocusUNm = 1500;
    double defocusVNm = 1500;
    double angleDeg = 0;
    double phaseShiftDeg = 0;
    double dosePerA2 = 30; // 0: noiseless
    double bFactorA2 = 40;
    // The specimen's phase RMS, radians; 0: no specimen at all. The exact wave's second-order
    // terms (atoms scatter only one way, so they do not cancel) act as extra amplitude
    // contrast: at 0.1 rad they move the rings as 0.1-0.25 % of defocus or 1-3 degrees of
    // phase would, which the fit then reports; at 0.03 rad the shift is below 0.03 %.
    double phaseContrast = 0.1;
    unsigned seed = 1;
};

Image SimulateMicrograph(const Simulation& simulation);
