/*
 * Turns microscope parameters into a graph held as a value, samples it, and moves it to and from
 * the window's record. PrepareGraph fixes the coefficients and axes first; SampleGraph and
 * SnapshotOf then work from that result alone, without going back to the parameters. The graph
 * kind decides throughout which half of the fields counts: a frequency range at one defocus, or a
 * defocus range at one frequency.
 */
#include "ctf/prepared_graph.h"

#include <cmath>

#include "ctf/curve_sampling.h"
#include "ctf/extended_evaluation.h"
#include "ctf/range_rules.h"

namespace {

// The evaluator is a parameter so that the plain and the extended model share one loop and are
// sampled at identical points.
template <class Evaluate>
GraphSamples SampleWith(const PreparedGraph& graph, const Evaluate& evaluate) {
    const bool overFrequency = graph.graphKind == GraphKind::InverseFrequency;
    GraphSamples samples;
    samples.start = overFrequency ? graph.gLow : graph.dfLow;
    samples.end = overFrequency ? graph.gHigh : graph.dfHigh;
    const SampleVariableArray variables = SampleVariables(samples.start, samples.end);
    for (int i = 0; i < SampleCount; ++i) {
        // One of g and df follows the sample variable while the other stays at the graph's fixed
        // value.
        const double g = overFrequency ? variables[i] : graph.fixedFrequency;
        const double df = overFrequency ? graph.defocus : variables[i];
        const CtfPoint point = evaluate(g, df);
        samples.envelope[i] = point.envelope;
        samples.ctf[i] = point.ctf;
    }
    return samples;
}

} // namespace

PreparedGraph PrepareGraph(const EmParametersRecord& p, GraphKind kind, ValueScale scale,
                           const CurveSnapshot* first) {
    PreparedGraph graph;
    graph.graphKind = kind;
    graph.coefficients = DeriveCtfCoefficients(p);
    if (kind == GraphKind::InverseFrequency) {
        graph.defocus = p.defocus;
        // Rounding the inverse down moves the frequency end outwards: a gMax of 0.23 becomes 0.2,
        // so gHigh is 5 rather than about 4.35.
        graph.gHighInverse = RoundToSignificant(1, RoundDirection::Down, p.gMax);
        graph.gHigh = 1 / graph.gHighInverse;
        // Rounded after inverting, again outwards: a gMin of 3 gives 0.333, which becomes 0.3.
        graph.gLow = RoundToSignificant(1, RoundDirection::Down, 1 / p.gMin);
    } else {
        graph.fixedInverseFrequency = p.gInverse;
        graph.fixedFrequency = 1 / p.gInverse;
        graph.dfHigh = OutwardUp(p.dfMax);
        graph.dfLow = OutwardDown(p.dfMin);
    }
    // The linear display spans -2 to 2; its square cannot be negative and reaches 4.
    graph.valueTop = scale == ValueScale::Linear ? 2 : 4;
    graph.valueBottom = scale == ValueScale::Linear ? -2 : 0;
    // From here on the first curve's ranges replace the ones just computed, so both curves share
    // axes. The coefficients and the fixed defocus or frequency remain those of the present
    // parameters.
    if (first == nullptr) return graph;
    if (kind == GraphKind::InverseFrequency) {
        graph.gHigh = first->gHigh;
        graph.gLow = first->gLow;
    } else {
        graph.dfHigh = first->dfHigh;
        graph.dfLow = first->dfLow;
    }
    graph.valueTop = first->valueTop;
    graph.valueBottom = first->valueBottom;
    return graph;
}

GraphSamples SampleGraph(const PreparedGraph& graph, CtfKind kind, ValueScale scale,
                         const CtfExtension& extension) {
    // The plain model has its own branch rather than running the extended formula with neutral
    // settings, which keeps its results identical to the last bit.
    if (!ExtendsCurves(extension))
        return SampleWith(graph, [&](double g, double df) {
            return EvaluateCtf(graph.coefficients, g, df, kind, scale);
        });
    // The weights depend on the extension alone, so they are computed once and not for each of the
    // samples.
    const PhaseWeights weights = ExtendedPhaseWeights(extension);
    return SampleWith(graph, [&](double g, double df) {
        return EvaluateExtendedCtf(graph.coefficients, extension, weights, g, df, kind, scale);
    });
}

bool AllZero(const std::array<double, SampleCount>& ctfSamples) {
    double largest = 0;
    // fmax returns the other operand when one is NaN, so a NaN sample leaves the maximum as it
    // was; samples that are all NaN therefore give true.
    for (double v : ctfSamples)
        largest = std::fmax(largest, std::fabs(v));
    return largest == 0;
}

CurveSnapshot SnapshotOf(const PreparedGraph& graph, ValueScale scale) {
    CurveSnapshot snapshot;
    snapshot.graphKind = graph.graphKind;
    snapshot.valueScale = scale;
    snapshot.wavelength = graph.coefficients.wavelength;
    snapshot.q0 = graph.coefficients.q0;
    snapshot.csNm = graph.coefficients.csNm;
    snapshot.focusSpread = graph.coefficients.focusSpread;
    // The other kind's fields keep their default 0, so a snapshot carries no ranges left over from
    // another graph.
    if (graph.graphKind == GraphKind::InverseFrequency) {
        snapshot.defocus = graph.defocus;
        snapshot.gHigh = graph.gHigh;
        snapshot.gLow = graph.gLow;
    } else {
        snapshot.fixedFrequency = graph.fixedFrequency;
        snapshot.dfHigh = graph.dfHigh;
        snapshot.dfLow = graph.dfLow;
    }
    snapshot.valueTop = graph.valueTop;
    snapshot.valueBottom = graph.valueBottom;
    return snapshot;
}

PreparedGraph PreparedGraphOf(const GraphStateRecord& state) {
    // Returns a copy of the base part of the record; samples, snapshots and captions are cut off.
    return state;
}

void StorePreparedGraph(const PreparedGraph& graph, GraphStateRecord& state) {
    state.coefficients = graph.coefficients;
    // The other kind's axes in the record survive, so switching kinds does not erase them.
    // graphKind itself is not written here.
    if (graph.graphKind == GraphKind::InverseFrequency) {
        state.defocus = graph.defocus;
        state.gHighInverse = graph.gHighInverse;
        state.gHigh = graph.gHigh;
        state.gLow = graph.gLow;
    } else {
        state.fixedInverseFrequency = graph.fixedInverseFrequency;
        state.fixedFrequency = graph.fixedFrequency;
        state.dfHigh = graph.dfHigh;
        state.dfLow = graph.dfLow;
    }
    state.valueTop = graph.valueTop;
    state.valueBottom = graph.valueBottom;
}
