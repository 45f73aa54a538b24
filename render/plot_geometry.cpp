/*
 * Scales fixed fractions of the client size into plot coordinates, each kept as a real and a
 * truncated value.
 */
#include "render/plot_geometry.h"

namespace {

PlotLength Length(double real) {
    return {real, static_cast<int>(real)};
}

} // namespace

PlotGeometryRecord PlotGeometryOf(int clientWidth, int clientHeight) {
    const double w = clientWidth;
    const double h = clientHeight;
    PlotGeometryRecord plot;
    plot.plotLeft = Length(0.1 * w);
    plot.plotRight = Length(0.9 * w);
    plot.plotCentreX = Length(0.5 * w);
    plot.plotTop = Length(0.166 * h);
    plot.plotBottom = Length(0.7 * h);
    // Midway between top and bottom: 0.433 - 0.267 = 0.166 and 0.433 + 0.267 = 0.7. Pixels are
    // truncated separately and can differ by one: at height 100, 43 - 26 = 17 but plotTop is 16.
    plot.zeroLineY = Length(0.433 * h);
    plot.halfHeight = Length(0.267 * h);
    plot.lowerEdgeY = Length(0.9 * h);
    return plot;
}

PlotLayout PlotLayoutOf(int clientWidth, int clientHeight, int screenWidth) {
    return {PlotGeometryOf(clientWidth, clientHeight), clientWidth, clientHeight, screenWidth};
}
