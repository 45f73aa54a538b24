// How a one-pixel line becomes pixels: Bresenham's rule, the end point never painted, and
// the dash and dot patterns of the pen styles counted along the line.
#pragma once

#include <cstdlib>

enum class LineStyle { Solid, Dash, Dot, None };

constexpr int dashOn = 18, dashPeriod = 24;
constexpr int dotOn = 3, dotPeriod = 6;

// Whether the pattern paints its pixel number `index`.
constexpr bool PatternOn(LineStyle style, int index) {
    switch (style) {
    case LineStyle::Dash: return index % dashPeriod < dashOn;
    case LineStyle::Dot: return index % dotPeriod < dotOn;
    case LineStyle::None: return false;
    case LineStyle::Solid: return true;
    }
    return true;
}

// Visits the pixels from (x0, y0) towards (x1, y1) in drawing order, the end point left out.
template <class Visit> void ForEachLinePixel(int x0, int y0, int x1, int y1, Visit visit) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    const int steps = dx > -dy ? dx : -dy;
    int error = dx + dy;
    int x = x0, y = y0;
    for (int i = 0; i < steps; ++i) {
        visit(x, y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}
