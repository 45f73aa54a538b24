/*
 * Samples the graph prepared from GraphState with the given extension and writes the range ends,
 * curve and envelope back into GraphState, replacing the previous samples.
 */
#include "ctf/extended_sampling.h"

#include "ctf/graph_state.h"
#include "ctf/prepared_graph.h"

void SampleExtendedCurve(const CtfExtension& extension, CtfKind kind, ValueScale scale) {
    const GraphSamples samples = SampleGraph(PreparedGraphOf(GraphState), kind, scale, extension);
    GraphState.sampleStart = samples.start;
    GraphState.sampleEnd = samples.end;
    GraphState.ctfSamples = samples.ctf;
    GraphState.envelopeSamples = samples.envelope;
}
