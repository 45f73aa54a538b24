// The 401 samples of one curve over the horizontal range of the graph being drawn.
#pragma once

#include "ctf/graph_state.h"

using SampleVariableArray = std::array<double, SampleCount>;

// The horizontal value (g or DF) of each of the 401 samples from start to end.
SampleVariableArray SampleVariables(double start, double end);

void SampleCurve(CtfKind kind, ValueScale scale);
// True when the largest magnitude of the CTF samples is exactly 0 (NaN samples, from a
// range of no finite width, have no magnitude).
bool CtfSamplesAllZero();
