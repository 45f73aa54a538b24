#include "ctf/curve_sampling.h"

#include <cmath>

#include "ctf/graph_state.h"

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
    const double step = (end - start) * 0.0025;
    // The sample variable is accumulated, not recomputed from the index: the last sample
    // lies within rounding error of the end.
    double g = overFrequency ? start : GraphState.fixedFrequency;
    double df = overFrequency ? GraphState.defocus : start;
    double& variable = overFrequency ? g : df;
    for (int i = 0; i < SampleCount; ++i) {
        const CtfPoint point = evaluate(g, df);
        GraphState.envelopeSamples[i] = point.envelope;
        GraphState.ctfSamples[i] = point.ctf;
        variable += step;
    }
}

bool CtfSamplesAllZero() {
    double largest = 0;
    for (double v : GraphState.ctfSamples)
        largest = std::fmax(largest, std::fabs(v));
    return largest == 0;
}
