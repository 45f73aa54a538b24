// The numbers a microscopist reads off a CTF graph: where the CTF is zero and where its
// envelope has fallen, from the coefficients of the CTF model.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ctf/ctf_evaluation.h"
#include "ctf/graph_kinds.h"

// The first frequency g > 0 (nm^-1) at which the CTF of the kind is zero at the defocus:
// where the phase shift chi reaches a multiple of pi (phase) or pi/2 beyond one
// (amplitude), solved as a quadratic in g^2. Empty when there is none.
std::optional<double> FirstZeroFrequency(const CtfCoefficients& c, double defocus, CtfKind kind);

// The first frequency g > 0 at which the envelope Ej * Ed at the defocus falls to exp(-2);
// empty when it stays above that up to 1e6 nm^-1.
std::optional<double> InformationLimitFrequency(const CtfCoefficients& c, double defocus);

struct ZeroDefoci {
    std::vector<double> defoci; // in increasing order, at most the limit asked for
    long long count = 0;        // all of them in the range
};

// The defoci from dfLow to dfHigh (nm) at which the CTF of the kind is zero at the fixed
// frequency g: chi is linear in the defocus there, so each is solved directly.
ZeroDefoci ZeroDefociAt(const CtfCoefficients& c, double g, double dfLow, double dfHigh,
                        CtfKind kind, std::size_t limit);
