// Inside the layer: how a one-pixel pen line becomes pixels. Lines are walked with
// Bresenham's rule and never paint their end point; dashes and dots repeat along the line
// and go on across joined segments.
#pragma once

#include <QPoint>
#include <cstdlib>

#include "platform/canvas.h"

constexpr int dashOn = 18, dashPeriod = 24;
constexpr int dotOn = 3, dotPeriod = 6;

constexpr bool PatternOn(int style, int index) {
    switch (style) {
    case PS_DASH: return index % dashPeriod < dashOn;
    case PS_DOT: return index % dotPeriod < dotOn;
    case PS_NULL: return false;
    default: return true;
    }
}

// Visits the pixels from `from` towards `to` in drawing order, the end point left out.
template <class Visit> void ForEachLinePixel(QPoint from, QPoint to, Visit visit) {
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    const int steps = dx > -dy ? dx : -dy;
    int error = dx + dy;
    QPoint at = from;
    for (int i = 0; i < steps; ++i) {
        visit(at);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.rx() += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.ry() += stepY;
        }
    }
}

// Strokes a line with the pen; phase counts the pattern on from one segment to the next.
void StrokeLine(Canvas& canvas, const Pen& pen, QPoint from, QPoint to, int& phase);
