// The CTF model: coefficients from the microscope parameters, the Scherzer defocus and
// the value of the CTF and its envelope at one point.
#pragma once

#include "ctf/em_parameters.h"
#include "ctf/graph_kinds.h"

// The ten-digit value the model was fitted with, not the full double.
constexpr double ModelPi = 3.141592654;

struct CtfCoefficients {
    double wavelength = 0;  // nm
    double q0 = 0;          // nm^-1
    double csNm = 0;        // nm
    double focusSpread = 0; // nm
};

struct CtfPoint {
    double envelope;
    double ctf;
};

// The three factors of the model at one point, each held as a double before they are
// combined: the spatial and temporal coherence envelopes and the phase shift chi.
struct CtfTerms {
    double ej;
    double ed;
    double chi;
};

CtfCoefficients DeriveCtfCoefficients(const EmParametersRecord& parameters);
double ScherzerDefocus(double eo, double cs);
// chi = pi' * (0.5 * Cs * lambda^3 * g^4 - df * lambda * g^2), radians (pi' = ModelPi): lambda
// and Cs in nm, g in nm^-1, df in nm, positive for an underfocus.
double PhaseShiftChi(double wavelength, double csNm, double g, double df);
CtfTerms EvaluateCtfTerms(const CtfCoefficients& c, double g, double df);
CtfPoint EvaluateCtf(const CtfCoefficients& c, double g, double df, CtfKind kind, ValueScale scale);
