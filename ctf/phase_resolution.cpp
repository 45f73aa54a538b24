/*
 * Bounds the phase by adding the Cs term and the largest defocus term at gHigh, ignoring that the
 * two may cancel, and compares the sum with the limit.
 */
#include "ctf/phase_resolution.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double PhaseHalfTurnsBound(const CtfCoefficients& c, double gHigh, double dfLow, double dfHigh) {
    const double lambda = c.wavelength;
    const double g2 = gHigh * gHigh;
    const double df = std::max(std::fabs(dfLow), std::fabs(dfHigh));
    return ModelPi / std::numbers::pi *
           (0.5 * c.csNm * lambda * lambda * lambda * g2 * g2 + df * lambda * g2);
}

bool PhaseResolved(const CtfCoefficients& c, double gHigh, double dfLow, double dfHigh) {
    // A NaN bound compares false and so counts as unresolved without a test of its own.
    return PhaseHalfTurnsBound(c, gHigh, dfLow, dfHigh) < ResolvedHalfTurns;
}
