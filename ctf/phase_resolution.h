// Where doubles still tell chi's half turns apart. Beyond 2^52 half turns consecutive
// doubles of chi lie a half turn and more apart, so the sign of S, the zeros and their count
// are no longer the model's but rounding's; a curve, picture or count that reaches there
// cannot be computed in doubles and is refused by the command line (the window keeps its
// own behaviour).
#pragma once

#include "ctf/ctf_evaluation.h"

constexpr double ResolvedHalfTurns = 0x1p52;

// The most |chi| / pi can reach for frequencies up to |g| = gHigh (nm^-1) and defoci within
// [dfLow, dfHigh] (nm): pi'/pi (Cs lambda^3 gHigh^4 / 2 + max |df| lambda gHigh^2).
// Infinity or NaN when it cannot be computed at all.
double PhaseHalfTurnsBound(const CtfCoefficients& c, double gHigh, double dfLow, double dfHigh);
// Whether that bound is finite and below ResolvedHalfTurns.
bool PhaseResolved(const CtfCoefficients& c, double gHigh, double dfLow, double dfHigh);
