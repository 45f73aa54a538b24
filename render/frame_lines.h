// The line kinds of the frame and grid, all in the grid colour.
#pragma once

#include "gdi/win_gdi.h"
#include "render/plot_geometry.h"

struct FramePens {
    HDC dc;
    HPEN solid;
    HPEN dashed;
    HPEN dotted;
    PlotGeometryRecord plot; // where the lines go
};

FramePens CreateFramePens(HDC dc, int gridGray, const PlotGeometryRecord& plot);
void DeleteFramePens(const FramePens& pens);
// A vertical line from plotTop to plotBottom at the truncated x.
void FullLine(const FramePens& pens, HPEN pen, double x);
// A solid tick rising from plotBottom at the truncated x.
void Tick(const FramePens& pens, double x, int length);
// The solid and dotted horizontal lines across the plot, the same for both graph kinds.
void DrawHorizontalLines(const FramePens& pens);
