#include "ctfplot/curve_result.h"

#include <utility>

#include "ctf/curve_sampling.h"
#include "ctf/graph_readouts.h"
#include "ctf/prepared_graph.h"
#include "ctfplot/curve_setup.h"

CurveResult CollectCurveResult(const CtfExtension& extension, bool absolute) {
    CurveResult result;
    result.graphKind = GraphState.graphKind;
    for (int i = 0; i < EmFieldCount; ++i) {
        result.texts[i] = EmText(EmField(i));
        result.values[i] = EmValue(EmField(i));
    }
    result.modelName = EmParameters.modelName;
    result.ctfKind = CurrentDisplay().ctfKind;
    result.valueScale = CurrentDisplay().valueScale;
    result.absolute = absolute;
    result.scherzer = CurrentDisplay().scherzerFocus;
    result.extension = extension;
    result.sampleStart = GraphState.sampleStart;
    result.sampleEnd = GraphState.sampleEnd;
    const double factor = PlottedValueFactor(result.valueScale);
    for (int i = 0; i < SampleCount; ++i) {
        result.envelope[i] = factor * GraphState.envelopeSamples[i];
        result.ctf[i] = factor * GraphState.ctfSamples[i];
    }

    const PreparedGraph graph = PreparedGraphOf(GraphState);
    result.coefficients = graph.coefficients;
    GraphReadouts readouts =
        ReadGraph(EmParameters, graph, result.ctfKind, extension, ZeroDefociListed);
    result.scherzerDefocus = readouts.scherzerDefocus;
    result.readoutDefocus = readouts.readoutDefocus;
    result.pointResolution = readouts.pointResolution;
    result.firstZero = readouts.firstZero;
    result.informationLimit = readouts.informationLimit;
    result.zeroDefoci = std::move(readouts.zeroDefoci);
    return result;
}
