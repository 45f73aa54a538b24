// The inputs and results of one CTF fit. Conventions, as the field states them and as the
// whole program keeps them: a positive defocus is an underfocus; U is the larger defocus and
// the angle is that of U, counter-clockwise from +x, in degrees; lengths in nm inside the
// program (the STAR and estimator files convert to Angstrom at their boundary).
#pragma once

#include <vector>

// FitCtf (fit/ctf_fit.h) takes the pixel size and the box of the spectrum it is given;
// pixelSizeNm and box here are for the caller that makes the spectrum. Without
// searchPhaseShift the phase shift is 0; with it, it is searched over its range and refined
// freely, reported in [0, 180). The defocus range bounds both the search and the refinement.
struct FitSettings {
    double pixelSizeNm = 0;
    double voltageKv = 300;
    double csMm = 2.7;
    double amplitudeContrast = 0.07;
    int box = 512;
    double spacingLowNm = 3;    // the largest spacing fitted (low-frequency end)
    double spacingHighNm = 0.5; // the smallest spacing fitted (high-frequency end), or Nyquist
    double defocusMinNm = 300;
    double defocusMaxNm = 5000;
    double defocusStepNm = 0;          // 0: the search chooses its own step
    double astigmatismToleranceNm = 0; // 0: the default restraint
    bool searchPhaseShift = false;
    double phaseShiftMinDeg = 0;
    double phaseShiftMaxDeg = 180;
    double phaseShiftStepDeg = 10;
    int threads = 0; // 0: every core; 1 where the caller fits several micrographs at once
};

// The average power spectrum the fit works on (ComputePowerSpectrum in fit/tile_power.h):
// box x box values, row after row; the value of frequency (kx, ky) steps, -box/2 <= kx, ky <
// box/2, at [(ky + box/2) * box + kx + box/2], so zero frequency is at (box/2, box/2); kx
// runs along the image's x (its columns), ky along its y (its rows); one frequency step is
// 1 / (box * pixelSizeNm) per nm.
struct PowerSpectrum {
    int box = 0;
    double pixelSizeNm = 0;
    std::vector<float> values;
    // The transform of the blur a tile's finite, tapered extent gives its spectrum: the
    // taper's autocorrelation over lags of 0 to box - 1 pixels, 1 at 0; empty for none.
    std::vector<double> blurTransform;
};

struct FitResult {
    double defocusUNm = 0;
    double defocusVNm = 0;
    double angleDeg = 0;
    double phaseShiftDeg = 0;
    double score = 0;        // cross-correlation of model and spectrum over the fitted band
    double resolutionNm = 0; // the spacing up to which the rings agree
    bool confident = false;  // false: weak or no rings; the defocus is not to be trusted

    // The rotational average, one value per frequency step from 0 to the box's Nyquist.
    std::vector<double> frequencyPerNm;
    std::vector<double> measuredAverage;
    std::vector<double> modelAverage;
    std::vector<double> ringAgreement;
    // The background-subtracted spectrum with the fitted model over one half, box x box.
    std::vector<float> diagnostic;
};
