#include "ctf/range_rules.h"

#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"

namespace {

// Rules shared by both kinds: the value range of the scale, whose CTF kind this curve is,
// and the first graph's axes for a compared curve.
void PrepareCommonRanges(CtfKind kind, ValueScale scale, bool comparing) {
    if (scale == ValueScale::Linear) {
        GraphState.valueTop = 2;
        GraphState.valueBottom = -2;
    } else {
        GraphState.valueTop = 4;
        GraphState.valueBottom = 0;
    }
    if (!comparing) {
        GraphState.firstCtfKind = kind;
        return;
    }
    GraphState.comparedCtfKind = kind;
    const CurveSnapshot& first = GraphState.firstSnapshot;
    if (GraphState.graphKind == GraphKind::InverseFrequency) {
        GraphState.gHigh = first.gHigh;
        GraphState.gLow = first.gLow;
    } else {
        GraphState.dfHigh = first.dfHigh;
        GraphState.dfLow = first.dfLow;
    }
    GraphState.valueTop = first.valueTop;
    GraphState.valueBottom = first.valueBottom;
}

} // namespace

double OutwardUp(double x) {
    return RoundToSignificant(2, x >= 0 ? RoundDirection::Up : RoundDirection::Down, x);
}

double OutwardDown(double x) {
    return RoundToSignificant(2, x >= 0 ? RoundDirection::Down : RoundDirection::Up, x);
}

void PrepareInverseFrequencyRanges(CtfKind kind, ValueScale scale, bool comparing) {
    GraphState.coefficients = DeriveCtfCoefficients(EmParameters);
    GraphState.defocus = EmParameters.defocus;
    GraphState.gHighInverse = RoundToSignificant(1, RoundDirection::Down, EmParameters.gMax);
    GraphState.gHigh = 1 / GraphState.gHighInverse;
    GraphState.gLow = RoundToSignificant(1, RoundDirection::Down, 1 / EmParameters.gMin);
    PrepareCommonRanges(kind, scale, comparing);
}

void PrepareDefocusRanges(CtfKind kind, ValueScale scale, bool comparing) {
    GraphState.coefficients = DeriveCtfCoefficients(EmParameters);
    GraphState.fixedInverseFrequency = EmParameters.gInverse;
    GraphState.fixedFrequency = 1 / EmParameters.gInverse;
    GraphState.dfHigh = OutwardUp(EmParameters.dfMax);
    GraphState.dfLow = OutwardDown(EmParameters.dfMin);
    PrepareCommonRanges(kind, scale, comparing);
}
