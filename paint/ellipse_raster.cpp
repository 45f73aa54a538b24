#include "paint/ellipse_raster.h"

#include <algorithm>
#include <cmath>

#include "paint/ellipse_tables.h"

namespace {

std::vector<EllipseRow> Measured(const PixelRect& box, int width, int height) {
    const SmallEllipse& shape = smallEllipses[(height - 1) * smallEllipseLargest + (width - 1)];
    std::vector<EllipseRow> rows;
    for (int i = 0; i < shape.rowCount; ++i) {
        const EllipseRun& run = smallEllipseRows[shape.firstRow + i];
        rows.push_back({box.top + run.y, box.left + run.leftStart, run.leftLength,
                        box.left + run.rightStart, run.rightLength, box.left + run.fillStart,
                        run.fillLength});
    }
    return rows;
}

// The points of one quadrant, from the top of the ellipse to its widest row, as offsets
// from the centre; half-pixel ones where a side of the box has an even length.
std::vector<std::pair<double, double>> Quadrant(int width, int height) {
    const double a = (width - 1) / 2.0, b = (height - 1) / 2.0;
    const auto beyond = [&](double x, double y) {
        return b * b * x * x + a * a * y * y > a * a * b * b;
    };
    double x = width % 2 == 0 ? 0.5 : 0, y = b;
    const double lowest = height % 2 == 0 ? 0.5 : 0;
    std::vector<std::pair<double, double>> points;
    // Where the outline is flatter than 45 degrees it steps across, else down.
    while (b * b * x < a * a * y && y >= lowest) {
        points.emplace_back(x, y);
        if (beyond(x + 1, y - 0.5)) y -= 1;
        x += 1;
    }
    while (y >= lowest) {
        points.emplace_back(x, y);
        if (!beyond(x + 0.5, y - 1)) x += 1;
        y -= 1;
    }
    return points;
}

std::vector<EllipseRow> Midpoint(const PixelRect& box, int width, int height) {
    // The outline's leftmost and innermost column of each row's left half.
    std::vector<int> outer(std::size_t(height), width), inner(std::size_t(height), -1);
    const double centreX = (width - 1) / 2.0, centreY = (height - 1) / 2.0;
    for (const auto& [dx, dy] : Quadrant(width, height))
        for (const double sy : {-dy, dy}) {
            const int x = int(std::lround(centreX - dx)), y = int(std::lround(centreY + sy));
            outer[std::size_t(y)] = std::min(outer[std::size_t(y)], x);
            inner[std::size_t(y)] = std::max(inner[std::size_t(y)], x);
        }
    std::vector<EllipseRow> rows;
    for (int y = 0; y < height; ++y) {
        const int left = outer[std::size_t(y)], length = inner[std::size_t(y)] - left + 1;
        const int right = width - 1 - inner[std::size_t(y)]; // the mirror of the left run
        if (right < left + length) {
            rows.push_back({box.top + y, box.left + left, width - 2 * left, 0, 0, 0, 0});
            continue;
        }
        rows.push_back({box.top + y, box.left + left, length, box.left + right, length,
                        box.left + left + length, right - left - length});
    }
    return rows;
}

} // namespace

std::vector<EllipseRow> RasteriseEllipse(const PixelRect& box) {
    const int width = box.right - box.left, height = box.bottom - box.top;
    if (width <= 0 || height <= 0) return {};
    if (width <= smallEllipseLargest && height <= smallEllipseLargest)
        return Measured(box, width, height);
    return Midpoint(box, width, height);
}
