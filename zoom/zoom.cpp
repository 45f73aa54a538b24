#include "zoom/zoom.h"

#include "ctf/curve_snapshot.h"
#include "ctf/graph_state.h"
#include "ctf/range_rules.h"
#include "graph/compute_and_draw.h"
#include "graph/messages.h"
#include "state/display_settings.h"
#include "state/marker_state.h"

namespace {

const char* const SamePositionWarning = "Two cursors are in\n the same position!";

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

// Draws the first curve and, when one is overlaid, the compared curve on the new ranges.
void RedrawZoomedCurves(HWND mainWindow) {
    StoreRangesInSnapshots();
    LoadCurveSnapshot(GraphState.firstSnapshot);
    DisplaySettings.ctfKind = GraphState.firstCtfKind;
    ComputeAndDrawGraph(mainWindow);
    if (GraphState.comparedShown != 1) return;
    DisplaySettings.compareMode = 1;
    LoadCurveSnapshot(GraphState.comparedSnapshot);
    DisplaySettings.ctfKind = GraphState.comparedCtfKind;
    ComputeAndDrawGraph(mainWindow);
}

void SetHorizontalRange() {
    GraphStateRecord& s = GraphState;
    if (s.graphKind == GraphKind::InverseFrequency) {
        s.gHighInverse = RoundToSignificant(2, RoundDirection::Down, 1 / s.sampleEnd);
        s.gHigh = 1 / s.gHighInverse;
        s.gLow = 1 / RoundToSignificant(2, RoundDirection::Up, 1 / s.sampleStart);
    } else {
        s.dfHigh = OutwardUp(s.sampleEnd);
        s.dfLow = OutwardDown(s.sampleStart);
    }
}

void ZoomHorizontalBetweenMarkers(HWND mainWindow) {
    const double left = MarkerState.leftMarkerValue;
    const double right = MarkerState.rightMarkerValue;
    if (left == right) {
        ShowInputWarning(mainWindow, SamePositionWarning);
        return;
    }
    GraphState.sampleStart = left < right ? left : right;
    GraphState.sampleEnd = left < right ? right : left;
    SetHorizontalRange();
    RedrawZoomedCurves(mainWindow);
}

void ZoomVerticalBetweenMarkers(HWND mainWindow) {
    const double left = MarkerState.leftMarkerValue;
    const double right = MarkerState.rightMarkerValue;
    if (left == right) {
        ShowInputWarning(mainWindow, SamePositionWarning);
        return;
    }
    GraphState.valueTop = OutwardUp(left < right ? right : left);
    GraphState.valueBottom = OutwardDown(left < right ? left : right);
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
