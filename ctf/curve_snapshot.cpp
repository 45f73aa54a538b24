#include "ctf/curve_snapshot.h"

void SaveCurveSnapshot(CurveSnapshot& snapshot, ValueScale scale) {
    const GraphStateRecord& graph = GraphState;
    snapshot.graphKind = graph.graphKind;
    snapshot.valueScale = scale;
    snapshot.wavelength = graph.coefficients.wavelength;
    snapshot.q0 = graph.coefficients.q0;
    snapshot.csNm = graph.coefficients.csNm;
    snapshot.focusSpread = graph.coefficients.focusSpread;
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
}

void LoadCurveSnapshot(const CurveSnapshot& snapshot) {
    GraphStateRecord& graph = GraphState;
    graph.coefficients.wavelength = snapshot.wavelength;
    graph.coefficients.q0 = snapshot.q0;
    graph.coefficients.csNm = snapshot.csNm;
    graph.coefficients.focusSpread = snapshot.focusSpread;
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
