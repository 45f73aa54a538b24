/*
 * Gathers the curve last set up and its samples into one record for the outputs. The inputs are
 * copied from CurrentCurve, the samples are scaled to plotted values, and the readouts are
 * computed from the same prepared graph. It has to run before the next SetUpCurve, which
 * overwrites the values read here.
 */
#include "ctfplot/curve_result.h"

#include <utility>

#include "ctf/curve_sampling.h"
#include "ctf/graph_readouts.h"
#include "ctfplot/curve_setup.h"

CurveResult CollectCurveResult(const GraphSamples& samples, const CtfExtension& extension,
                               bool absolute) {
    const CurveValues& curve = CurrentCurve();
    const PreparedGraph& graph = curve.graph;
    CurveResult result;
    result.graphKind = graph.graphKind;
    for (int i = 0; i < EmFieldCount; ++i) {
        result.texts[i] = EmTextOf(curve.parameters, EmField(i));
        result.values[i] = EmValueOf(curve.parameters, EmField(i));
    }
    result.modelName = curve.parameters.modelName;
    result.modelEntry = curve.modelEntry;
    result.ctfKind = curve.display.ctfKind;
    result.valueScale = curve.display.valueScale;
    result.absolute = absolute;
    result.scherzer = curve.display.scherzerFocus;
    result.extension = extension;
    result.sampleStart = samples.start;
    result.sampleEnd = samples.end;
    // One factor goes on both the envelope and the CTF, so the two keep their proportion in the
    // plotted scale.
    const double factor = PlottedValueFactor(result.valueScale);
    for (int i = 0; i < SampleCount; ++i) {
        result.envelope[i] = factor * samples.envelope[i];
        result.ctf[i] = factor * samples.ctf[i];
    }

    result.coefficients = graph.coefficients;
    // Not const, so that the list of zero defoci can be moved into the result below rather than
    // copied.
    GraphReadouts readouts =
        ReadGraph(curve.parameters, graph, result.ctfKind, extension, ZeroDefociListed);
    result.scherzerDefocus = readouts.scherzerDefocus;
    result.readoutDefocus = readouts.readoutDefocus;
    result.pointResolution = readouts.pointResolution;
    result.firstZero = readouts.firstZero;
    result.informationLimit = readouts.informationLimit;
    result.zeroDefoci = std::move(readouts.zeroDefoci);
    return result;
}
