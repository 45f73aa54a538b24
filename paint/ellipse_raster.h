// How an ellipse inscribed in a box of pixels becomes pixels: row by row, a left and a right
// run of outline and a run of fill, which covers the outline where they meet. Boxes of up
// to 16 pixels a side are drawn as measured from the window's former drawing; larger ones
// by the midpoint rule, one pixel wide and mirrored in both axes, filled between.
#pragma once

#include <vector>

#include "paint/surface.h"

struct EllipseRow {
    int y;
    int leftStart, leftLength, rightStart, rightLength;
    int fillStart, fillLength;
};

std::vector<EllipseRow> RasteriseEllipse(const PixelRect& box);
