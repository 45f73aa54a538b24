#include "render/grids.h"

#include <cmath>

#include "ctf/graph_state.h"
#include "render/grid_marks.h"
#include "render/plot_geometry.h"

namespace {

// More steps than any sound range needs (the rounding to two digits keeps DF = 0 within a
// few hundred steps of the plot) mean a degenerate range, whose walk is not made.
constexpr double WalkLimit = 100000;

bool InsidePlot(double x) {
    return PlotGeometry.plotLeft.real <= x && x <= PlotGeometry.plotRight.real;
}

} // namespace

void DrawDefocusGrid(const FramePens& pens) {
    const double left = PlotGeometry.plotLeft.real;
    const double right = PlotGeometry.plotRight.real;
    FullLine(pens, pens.solid, left);
    FullLine(pens, pens.solid, right);

    const double dfLow = GraphState.dfLow;
    const double dfHigh = GraphState.dfHigh;
    const double zeroX = (dfHigh * left - dfLow * right) / (dfHigh - dfLow);
    GridMarks.defocusZeroX = zeroX;
    GridMarks.defocusTenth = (dfHigh - dfLow) * 0.1;
    GridMarks.defocusStep = RoundToSignificant(1, RoundDirection::Up, GridMarks.defocusTenth);
    const double dx = (right - left) * GridMarks.defocusStep / (10 * GridMarks.defocusTenth);
    GridMarks.ticksRight = 1;
    GridMarks.ticksLeft = 1;
    const double steps = (std::fabs(zeroX - left) + (right - left)) / dx;
    if (!(dx > 0) || !(steps < WalkLimit)) return;

    // Positions are accumulated step by step from DF = 0, as the labels count them.
    if (zeroX < left) {
        double x = zeroX;
        while ((x += dx) <= right) {
            if (InsidePlot(x)) FullLine(pens, pens.solid, x);
            ++GridMarks.ticksRight;
        }
    } else if (zeroX <= right) {
        double x = zeroX - 11 * dx;
        while ((x += dx) <= right) {
            if (InsidePlot(x)) FullLine(pens, pens.solid, x);
        }
    } else {
        double x = zeroX;
        while ((x -= dx) >= left) {
            if (InsidePlot(x)) FullLine(pens, pens.solid, x);
            ++GridMarks.ticksLeft;
        }
    }
}
