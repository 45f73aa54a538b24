#include "ctf/curve_sampling.h"

#include <cmath>

#include "ctf/graph_state.h"

SampleVariableArray SampleVariables(double start, double end) {
    SampleVariableArray variables;
    const double step = (end - start) * 0.0025;
    // Accumulated, not recomputed from the index: the last sample lies within rounding
    // error of the end.
    double variable = start;
    for (double& v : variables) {
        v = variable;
        variable += step;
    }
    return variables;
}

void SampleCurve(CtfKind kind, ValueScale scale) {
    SampleCurveWith([kind, scale](double g, double df) {
        return EvaluateCtf(GraphState.coefficients, g, df, kind, scale);
    });
}

void SampleCurveWith(const CurvePointEvaluation& evaluate) {
    const bool overFrequency = GraphState.graphKind == GraphKind::InverseFrequency;
    const double start = overFrequency ? GraphState.gLow : GraphState.dfLow;
    const double end = overFrequency ? GraphState.gHigh : GraphState.dfHigh;
    GraphState.sampleStart = start;
    GraphState.sampleEnd = end;
    const SampleVariableArray variables = SampleVariables(start, end);
    for (int i = 0; i < SampleCount; ++i) {
        const double g = overFrequency ? variables[i] : GraphState.fixedFrequency;
        const double df = overFrequency ? GraphState.defocus : variables[i];
        const CtfPoint point = evaluate(g, df);
        GraphState.envelopeSamples[i] = point.envelope;
        GraphState.ctfSamples[i] = point.ctf;
    }
}

bool CtfSamplesAllZero() {
    double largest = 0;
    for (double v : GraphState.ctfSamples)
        largest = std::fmax(largest, std::fabs(v));
    return largest == 0;
}
