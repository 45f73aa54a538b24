// The small ellipses as tools/make_ellipse_tables measured them: for each box of up to
// smallEllipseLargest pixels a side, its rows of outline runs and fill run, from the box's
// top left corner.
#pragma once

#include <cstdint>

struct EllipseRun {
    std::int8_t y;
    std::int8_t leftStart, leftLength, rightStart, rightLength;
    std::int8_t fillStart, fillLength;
};

struct SmallEllipse {
    std::uint16_t firstRow;
    std::uint8_t rowCount;
};

extern const int smallEllipseLargest;
// Row by row of heights, then widths: the box w x h is entry (h - 1) * largest + (w - 1).
extern const SmallEllipse smallEllipses[];
extern const EllipseRun* const smallEllipseRows;
