#include "zoom/zoom.h"

#include <cmath>

#include "ctf/curve_snapshot.h"
#include "ctf/graph_state.h"
#include "ctf/range_rules.h"
#include "graph/compute_and_draw.h"
#include "graph/messages.h"
#include "state/display_settings.h"
#include "state/marker_state.h"

namespace {

const char* const SamePositionWarning = "Two cursors are in\n the same position!";
const char* const CollapseWarning =
    "Cannot zoom any further!\nBoth markers are nearer to zero than 0.0000001.";

// Gives both stored curves the working horizontal and vertical ranges.
void StoreRangesInSnapshots() {
    GraphStateRecord& s = GraphState;
    for (CurveSnapshot* snapshot : {&s.firstSnapshot, &s.comparedSnapshot}) {
        if (s.graphKind == GraphKind::InverseFrequency) {
            snapshot->gHigh = s.gHigh;
            snapshot->gLow = s.gLow;
        } else {
            snapshot->dfHigh = s.dfHigh;
            snapshot->dfLow = s.dfLow;
        }
        snapshot->valueTop = s.valueTop;
        snapshot->valueBottom = s.valueBottom;
    }
}

// Each curve is drawn again as it was drawn: with its own CTF kind and value scale.
void RedrawCurve(HWND mainWindow, const CurveSnapshot& snapshot, CtfKind ctfKind) {
    LoadCurveSnapshot(snapshot);
    DisplaySettings.ctfKind = ctfKind;
    DisplaySettings.valueScale = snapshot.valueScale;
    ComputeAndDrawGraph(mainWindow);
}

// Draws the first curve and, when one is overlaid, the compared curve on the new ranges.
void RedrawZoomedCurves(HWND mainWindow) {
    StoreRangesInSnapshots();
    RedrawCurve(mainWindow, GraphState.firstSnapshot, GraphState.firstCtfKind);
    if (GraphState.comparedShown != 1) return;
    DisplaySettings.compareMode = 1;
    RedrawCurve(mainWindow, GraphState.comparedSnapshot, GraphState.comparedCtfKind);
}

struct ZoomedRange {
    double low;
    double high;
    double highInverse; // G^-1 at the right end of a graph over frequency
};

// The rounding cuts values nearer to zero than 0.0000001 to 0, as it does for the graph
// commands: markers that close around zero would leave an axis of no width, or over
// frequency one without a finite end.
bool Collapses(const ZoomedRange& range) {
    return !(std::isfinite(range.low) && std::isfinite(range.high) && range.low < range.high);
}

bool RefuseCollapse(HWND mainWindow, const ZoomedRange& range) {
    if (!Collapses(range)) return false;
    ShowInputWarning(mainWindow, CollapseWarning);
    return true;
}

// Outward to two digits; over frequency the inverses in nm are rounded.
ZoomedRange HorizontalRange(double start, double end) {
    if (GraphState.graphKind == GraphKind::InverseFrequency) {
        const double highInverse = RoundToSignificant(2, RoundDirection::Down, 1 / end);
        return {1 / RoundToSignificant(2, RoundDirection::Up, 1 / start), 1 / highInverse,
                highInverse};
    }
    return {OutwardDown(start), OutwardUp(end), 0};
}

void SetHorizontalRange(const ZoomedRange& range) {
    GraphStateRecord& s = GraphState;
    if (s.graphKind == GraphKind::InverseFrequency) {
        s.gHighInverse = range.highInverse;
        s.gHigh = range.high;
        s.gLow = range.low;
    } else {
        s.dfHigh = range.high;
        s.dfLow = range.low;
    }
}

void ZoomHorizontalBetweenMarkers(HWND mainWindow) {
    const double left = MarkerState.leftMarkerValue;
    const double right = MarkerState.rightMarkerValue;
    if (left == right) {
        ShowInputWarning(mainWindow, SamePositionWarning);
        return;
    }
    const double start = left < right ? left : right;
    const double end = left < right ? right : left;
    const ZoomedRange range = HorizontalRange(start, end);
    if (RefuseCollapse(mainWindow, range)) return;
    GraphState.sampleStart = start;
    GraphState.sampleEnd = end;
    SetHorizontalRange(range);
    RedrawZoomedCurves(mainWindow);
}

void ZoomVerticalBetweenMarkers(HWND mainWindow) {
    const double left = MarkerState.leftMarkerValue;
    const double right = MarkerState.rightMarkerValue;
    if (left == right) {
        ShowInputWarning(mainWindow, SamePositionWarning);
        return;
    }
    const ZoomedRange range{OutwardDown(left < right ? left : right),
                            OutwardUp(left < right ? right : left), 0};
    if (RefuseCollapse(mainWindow, range)) return;
    GraphState.valueTop = range.high;
    GraphState.valueBottom = range.low;
    RedrawZoomedCurves(mainWindow);
}

} // namespace

void ZoomHorizontal(HWND mainWindow) {
    zoomBusy = 1;
    if (DisplaySettings.zoomDirection == ZoomDirection::Horizontal)
        ZoomHorizontalBetweenMarkers(mainWindow);
    zoomBusy = 0;
}

void ZoomVertical(HWND mainWindow) {
    zoomBusy = 1;
    if (DisplaySettings.zoomDirection == ZoomDirection::Vertical)
        ZoomVerticalBetweenMarkers(mainWindow);
    zoomBusy = 0;
}
