/*
 * Fills the global GraphState with the axes for a graph command, reading the global EmParameters.
 * Both entry points differ just in the graph kind they pass to PrepareRanges, which computes a
 * complete graph before storing it.
 */
#include "ctf/range_rules.h"

#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "ctf/prepared_graph.h"

namespace {

// The graph of the kind from the present parameters into the record, and whose CTF kind
// this curve is.
void PrepareRanges(GraphKind graphKind, CtfKind kind, ValueScale scale, bool comparing) {
    // A compare reads its axes from firstSnapshot, so the first curve's snapshot must be in the
    // record before this call.
    const PreparedGraph graph = PrepareGraph(EmParameters, graphKind, scale,
                                             comparing ? &GraphState.firstSnapshot : nullptr);
    StorePreparedGraph(graph, GraphState);
    (comparing ? GraphState.comparedCtfKind : GraphState.firstCtfKind) = kind;
}

} // namespace

double OutwardUp(double x) {
    // The rounding direction acts on the magnitude, so it flips for negative x: 1234 goes up to
    // 1300, but -1234 has to shrink to -1200 to move upwards.
    return RoundToSignificant(2, x >= 0 ? RoundDirection::Up : RoundDirection::Down, x);
}

double OutwardDown(double x) {
    // The mirror case: 1234 becomes 1200, and -1234 grows in magnitude to -1300.
    return RoundToSignificant(2, x >= 0 ? RoundDirection::Down : RoundDirection::Up, x);
}

void PrepareInverseFrequencyRanges(CtfKind kind, ValueScale scale, bool comparing) {
    PrepareRanges(GraphKind::InverseFrequency, kind, scale, comparing);
}

void PrepareDefocusRanges(CtfKind kind, ValueScale scale, bool comparing) {
    PrepareRanges(GraphKind::Defocus, kind, scale, comparing);
}
