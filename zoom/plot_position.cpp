/*
 * Converts a cursor position into graph values by way of the shared PlotGeometry. Call
 * RefreshPlotGeometry first, because the inside test and both conversions use the stored geometry
 * without checking its age.
 */
#include "zoom/plot_position.h"

#include "ctf/graph_state.h"
#include "graph/graph_drawing.h"
#include "state/shell_state.h"

POINT ReadCursor(HWND mainWindow) {
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(mainWindow, &point);
    return point;
}

void RefreshPlotGeometry(HWND mainWindow) {
    // The size must be read first, as the geometry is computed from it.
    UpdateClientSize(mainWindow);
    ComputePlotGeometry(ShellState.clientWidth, ShellState.clientHeight);
}

bool InsidePlot(POINT point) {
    const PlotGeometryRecord& g = PlotGeometry;
    return g.plotLeft.pixel < point.x && point.x < g.plotRight.pixel && g.plotTop.pixel < point.y &&
           point.y < g.plotBottom.pixel;
}

double HorizontalValueAt(int x) {
    const double left = PlotGeometry.plotLeft.real;
    const double right = PlotGeometry.plotRight.real;
    // Linear between the plot's edges: with edges 100 and 500 and samples from 0 to 8, x = 200
    // gives (100 * 8 + 300 * 0) / 400 = 2.
    return ((x - left) * GraphState.sampleEnd + (right - x) * GraphState.sampleStart) /
           (right - left);
}

double VerticalValueAt(int y) {
    const double top = PlotGeometry.plotTop.real;
    const double bottom = PlotGeometry.plotBottom.real;
    return ((y - top) * GraphState.valueBottom + (bottom - y) * GraphState.valueTop) /
           (bottom - top);
}
