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

CtfCoefficients DeriveCtfCoefficients(const EmParametersRecord& parameters);
double ScherzerDefocus(double eo, double cs);
CtfPoint EvaluateCtf(const CtfCoefficients& c, double g, double df, CtfKind kind, ValueScale scale);
