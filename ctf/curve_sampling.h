// The 401 samples of one curve over the horizontal range of the graph being drawn.
#pragma once

#include "ctf/ctf_evaluation.h"
#include "ctf/graph_kinds.h"
#include "ctf/graph_state.h"

using SampleVariableArray = std::array<double, SampleCount>;

// The horizontal value (g or DF) of each of the 401 samples from start to end.
SampleVariableArray SampleVariables(double start, double end);

// The factor that turns a sample into the plotted value: 2 for T = 2 E S on the linear
// display, 4 for T * T on the square one.
constexpr double PlottedValueFactor(ValueScale scale) {
    return scale == ValueScale::Linear ? 2 : 4;
}

// The plain model's samples of the graph the record holds, into the record.
void SampleCurve(CtfKind kind, ValueScale scale);
// True when the largest magnitude of the CTF samples is exactly 0 (NaN samples, from a
// range of no finite width, have no magnitude).
bool CtfSamplesAllZero();
