// The information limit: the frequency at which the full envelope Ej * Ed * Eb of the linear
// display first falls to exp(-2).
#pragma once

#include <optional>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"

// g (nm^-1) of the first point g > 0 where Ej * Ed * Eb = exp(-2) at defocus df; none when
// the envelope never falls that low (no illumination angle, no focus spread and no B). The
// limit in nm is its inverse.
//
// With u = g^2 the envelope's exponent is
//   -[K u (s u - df)^2 + M u^2] / (1 + L u) - beta u,
// K = pi'^2 lambda^2 q0^2, s = Cs lambda^2, M = pi'^2 lambda^2 Delta^2 / 4, L = K Delta^2,
// beta = B / 400, so exp(-2) is reached at a root of a cubic in u. The envelope need not
// fall monotonically (Ej returns to 1 where s u = df), so the cubic is cut at its turning
// points and the first interval that reaches the limit is bisected to the last bit.
std::optional<double> InformationLimitFrequency(const CtfCoefficients& c,
                                                const CtfExtension& extension, double df);
