#include "render/grids.h"

#include <cmath>

namespace {

// More steps than any sound range needs (the rounding to two digits keeps DF = 0 within a
// few hundred steps of the plot) mean a degenerate range, whose walk is not made.
constexpr double WalkLimit = 100000;

bool InsidePlot(const PlotGeometryRecord& plot, double x) {
    return plot.plotLeft.real <= x && x <= plot.plotRight.real;
}

} // namespace

void DrawDefocusGrid(const FramePens& pens, const PreparedGraph& graph, GridMarksRecord& marks) {
    const double left = pens.plot.plotLeft.real;
    const double right = pens.plot.plotRight.real;
    FullLine(pens, pens.solid, left);
    FullLine(pens, pens.solid, right);

    const double dfLow = graph.dfLow;
    const double dfHigh = graph.dfHigh;
    const double zeroX = (dfHigh * left - dfLow * right) / (dfHigh - dfLow);
    marks.defocusZeroX = zeroX;
    marks.defocusTenth = (dfHigh - dfLow) * 0.1;
    marks.defocusStep = RoundToSignificant(1, RoundDirection::Up, marks.defocusTenth);
    const double dx = (right - left) * marks.defocusStep / (10 * marks.defocusTenth);
    marks.ticksRight = 1;
    marks.ticksLeft = 1;
    const double steps = (std::fabs(zeroX - left) + (right - left)) / dx;
    if (!(dx > 0) || !(steps < WalkLimit)) return;

    // Positions are accumulated step by step from DF = 0, as the labels count them.
    if (zeroX < left) {
        double x = zeroX;
        while ((x += dx) <= right) {
            if (InsidePlot(pens.plot, x)) FullLine(pens, pens.solid, x);
            ++marks.ticksRight;
        }
    } else if (zeroX <= right) {
        double x = zeroX - 11 * dx;
        while ((x += dx) <= right) {
            if (InsidePlot(pens.plot, x)) FullLine(pens, pens.solid, x);
        }
    } else {
        double x = zeroX;
        while ((x -= dx) >= left) {
            if (InsidePlot(pens.plot, x)) FullLine(pens, pens.solid, x);
            ++marks.ticksLeft;
        }
    }
}
