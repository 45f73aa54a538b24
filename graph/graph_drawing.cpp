/*
 * Feeds the program-wide records to the render functions and keeps the results that later steps
 * need. ComputePlotGeometry has to run before the drawing steps, which read PlotGeometry.
 * DrawPlotFrame leaves GridMarks for DrawAxisLabels, and the curves and labels read the samples in
 * GraphState, so sampling must come before both.
 */
#include "graph/graph_drawing.h"

#include "ctf/prepared_graph.h"
#include "render/axis_labels.h"
#include "render/caption.h"
#include "render/plot_frame.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"

PlotGeometryRecord PlotGeometry;
GridMarksRecord GridMarks;

namespace {

PlotLayout WindowLayout() {
    return {PlotGeometry, ShellState.clientWidth, ShellState.clientHeight, ShellState.screenWidth};
}

GraphSamples LastSamples() {
    return {GraphState.sampleStart, GraphState.sampleEnd, GraphState.ctfSamples,
            GraphState.envelopeSamples};
}

bool Comparing() {
    return DisplaySettings.compareMode == 1;
}

} // namespace

void ComputePlotGeometry(int clientWidth, int clientHeight) {
    PlotGeometry = PlotGeometryOf(clientWidth, clientHeight);
}

CaptionTexts MakeCaptionTexts() {
    return MakeCaptionTexts(EmParameters, GraphState.graphKind, DisplaySettings.ctfKind,
                            DisplaySettings.scherzerFocus == 1, GraphState.fixedInverseFrequency);
}

void BuildCaptionTexts() {
    GraphState.firstCaption = MakeCaptionTexts();
}

void DrawCaption(HDC dc) {
    // Stored even when the first graph's caption is the one drawn below.
    GraphState.currentCaption = MakeCaptionTexts();
    const bool comparing = Comparing();
    // A compare takes precedence over a zoom: the first caption is drawn just when zoomBusy is 1
    // and no compare is running.
    const CaptionTexts& shown =
        !comparing && zoomBusy == 1 ? GraphState.firstCaption : GraphState.currentCaption;
    DrawCaption(dc, WindowLayout(), comparing, shown);
}

void DrawPlotFrame(HDC dc) {
    const bool markerSet = MarkerState.leftMarkerSet == 1 || MarkerState.rightMarkerSet == 1;
    // The old marks go in and the returned ones replace them. A compare skips this step, so its
    // labels use the marks of the first graph.
    GridMarks = DrawPlotFrame(dc, PlotGeometry, PreparedGraphOf(GraphState),
                              DisplaySettings.gridGray, markerSet, GridMarks);
}

void DrawCurvesWith(HDC dc, const CurvePens& pens, bool mirroredEnvelope) {
    DrawSampledCurves(dc, PlotGeometry, PreparedGraphOf(GraphState), DisplaySettings.valueScale,
                      LastSamples(), pens, mirroredEnvelope);
}

void DrawCurves(HDC dc) {
    DrawCurvesWith(dc, WindowCurvePens(Comparing()));
}

void DrawAxisLabels(HDC dc) {
    DrawAxisLabels(dc, WindowLayout(), PreparedGraphOf(GraphState), LastSamples(), GridMarks);
}
