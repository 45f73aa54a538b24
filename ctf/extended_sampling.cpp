#include "ctf/extended_sampling.h"

#include "ctf/curve_sampling.h"
#include "ctf/extended_evaluation.h"
#include "ctf/graph_state.h"

void SampleExtendedCurve(const CtfExtension& extension, CtfKind kind, ValueScale scale) {
    if (!ExtendsCurves(extension)) {
        SampleCurve(kind, scale);
        return;
    }
    const PhaseWeights weights = ExtendedPhaseWeights(extension);
    SampleCurveWith([&extension, &weights, kind, scale](double g, double df) {
        return EvaluateExtendedCtf(GraphState.coefficients, extension, weights, g, df, kind, scale);
    });
}
