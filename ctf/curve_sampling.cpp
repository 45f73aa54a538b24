#include "ctf/curve_sampling.h"

#include "ctf/extended_sampling.h"
#include "ctf/graph_state.h"
#include "ctf/prepared_graph.h"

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
    SampleExtendedCurve({}, kind, scale);
}

bool CtfSamplesAllZero() {
    return AllZero(GraphState.ctfSamples);
}
