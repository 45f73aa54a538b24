/*
 * Copies the description of the working curve from GraphState into a snapshot and back again.
 */
#include "ctf/curve_snapshot.h"

#include "ctf/prepared_graph.h"

void SaveCurveSnapshot(CurveSnapshot& snapshot, ValueScale scale) {
    snapshot = SnapshotOf(GraphState, scale);
}

void LoadCurveSnapshot(const CurveSnapshot& snapshot) {
    GraphStateRecord& graph = GraphState;
    graph.coefficients.wavelength = snapshot.wavelength;
    graph.coefficients.q0 = snapshot.q0;
    graph.coefficients.csNm = snapshot.csNm;
    graph.coefficients.focusSpread = snapshot.focusSpread;
    // The graph's kind is not loaded but decides which range is, so it must already match the
    // snapshot's; the other kind's range stays as it was.
    if (graph.graphKind == GraphKind::InverseFrequency) {
        graph.defocus = snapshot.defocus;
        graph.gHigh = snapshot.gHigh;
        graph.gLow = snapshot.gLow;
    } else {
        graph.fixedFrequency = snapshot.fixedFrequency;
        graph.dfHigh = snapshot.dfHigh;
        graph.dfLow = snapshot.dfLow;
    }
    graph.valueTop = snapshot.valueTop;
    graph.valueBottom = snapshot.valueBottom;
}
