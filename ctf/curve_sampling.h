// The 401 samples of one curve over the horizontal range of the graph being drawn.
#pragma once

#include <functional>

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

// The value of a curve at frequency g (nm^-1) and defocus df (nm).
using CurvePointEvaluation = std::function<CtfPoint(double g, double df)>;

void SampleCurve(CtfKind kind, ValueScale scale);
// The same 401 points and order as SampleCurve, each valued by the given evaluation.
void SampleCurveWith(const CurvePointEvaluation& evaluate);
// True when the largest magnitude of the CTF samples is exactly 0 (NaN samples, from a
// range of no finite width, have no magnitude).
bool CtfSamplesAllZero();
