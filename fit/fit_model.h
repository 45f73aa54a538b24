// The CTF the fit matches to a spectrum, in the form its inner loops evaluate fast.
//
// The phase CTF with amplitude contrast W and a phase plate's shift phi is
//   S = sin(chi - phi - asin W),  chi = pi (0.5 Cs lambda^3 g^4 - df lambda g^2),
// a positive df an underfocus; with astigmatism the defocus of the direction theta is
//   df(theta) = mean + a cos(2 theta) + b sin(2 theta),
// that is mean + (U - V) / 2 cos(2 (theta - angle)) with (U - V) / 2 = hypot(a, b) and
// angle = atan2(b, a) / 2, the direction of U.
//
// The fit uses the exact relativistic wavelength, lambda = h / sqrt(2 m e V (1 + e V /
// (2 m c^2))), because its defocus values feed pipelines that compute with the exact value;
// the window's model keeps its own constant.
#pragma once

#include <cmath>

// The electron wavelength in nm at an accelerating voltage in kV.
double RelativisticWavelengthNm(double voltageKv);

// cos(2 pi t) for |t| up to a few thousand, within 2e-6, in a form the compiler vectorises:
// the nearest whole turn is removed with the float rounding of a large constant, and the
// remaining [-1/2, 1/2] turn goes through the Taylor polynomial of cos to x^18.
inline float CosTwoPi(float t) {
    const float round = 12582912.0f; // 1.5 * 2^23: adding it rounds to a whole number
    float r = t - ((t + round) - round);
    float z = r * r;
    float p = -0.0363828411f;
    p = p * z + 0.282005968f;
    p = p * z - 1.71439071f;
    p = p * z + 7.90353637f;
    p = p * z - 26.4262568f;
    p = p * z + 60.2446414f;
    p = p * z - 85.4568172f;
    p = p * z + 64.939394f;
    p = p * z - 19.7392088f;
    return p * z + 1.0f;
}

// The terms of the model that the fit holds fixed, in the units of its inner loops:
// t = lambda g^2 (halfCsLambda2 g^2 - df) - phase / pi is the argument in turns, and
// S^2 = (1 - cos(2 pi t)) / 2.
struct FitModelTerms {
    float wavelengthNm = 0;
    float halfCsLambda2 = 0;   // 0.5 Cs lambda^2, nm
    double amplitudePhase = 0; // asin W, radians
};

FitModelTerms MakeFitModelTerms(double voltageKv, double csMm, double amplitudeContrast);

// The defocus and phase of one trial model.
struct FitModel {
    double meanNm = 0;
    double astigmatismANm = 0;
    double astigmatismBNm = 0;
    double phaseShiftRad = 0;
};
