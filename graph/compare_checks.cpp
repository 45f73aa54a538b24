#include "graph/compare_checks.h"

#include "ctf/graph_state.h"
#include "state/display_settings.h"
#include "state/shell_state.h"

const char* CompareRefusal() {
    if (ShellState.graphShown == 0) return "First graph NOT ready!\nCannot compare graphs.";
    const CurveSnapshot& first = GraphState.firstSnapshot;
    // The axes of the other kind measure another quantity; their ranges are not comparable.
    if (first.graphKind != GraphState.graphKind)
        return "Different graph kind!\nCannot compare graphs.";
    const bool sameHorizontal =
        GraphState.graphKind == GraphKind::InverseFrequency
            ? first.gHigh == GraphState.gHigh && first.gLow == GraphState.gLow
            : first.dfHigh == GraphState.dfHigh && first.dfLow == GraphState.dfLow;
    if (!sameHorizontal) return "Different horizontal scale!\nCannot compare graphs.";
    if (first.valueTop != GraphState.valueTop || first.valueBottom != GraphState.valueBottom)
        return "Different vertical scale!\nCannot compare graphs.";
    if (GraphState.lastValueScale != DisplaySettings.valueScale)
        return "Different graph mode!\nCannot compare graphs.";
    return nullptr;
}
