#include "render/plot_geometry.h"

PlotGeometryRecord PlotGeometry;

namespace {

void SetLength(PlotLength& length, double real) {
    length.real = real;
    length.pixel = static_cast<int>(real);
}

} // namespace

void ComputePlotGeometry(int clientWidth, int clientHeight) {
    const double w = clientWidth;
    const double h = clientHeight;
    SetLength(PlotGeometry.plotLeft, 0.1 * w);
    SetLength(PlotGeometry.plotRight, 0.9 * w);
    SetLength(PlotGeometry.plotCentreX, 0.5 * w);
    SetLength(PlotGeometry.plotTop, 0.166 * h);
    SetLength(PlotGeometry.plotBottom, 0.7 * h);
    SetLength(PlotGeometry.zeroLineY, 0.433 * h);
    SetLength(PlotGeometry.halfHeight, 0.267 * h);
    SetLength(PlotGeometry.lowerEdgeY, 0.9 * h);
}
