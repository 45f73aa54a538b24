// The frame and grid of a new graph.
#pragma once

#include "ctf/prepared_graph.h"
#include "gdi/win_gdi.h"
#include "render/grid_marks.h"
#include "render/plot_geometry.h"

// In the grid's grey level; returns the positions it leaves for the labels. The decade walk
// of an inverse-frequency grid starts from the previous graph's marks, which it updates.
GridMarksRecord DrawPlotFrame(HDC dc, const PlotGeometryRecord& plot, const PreparedGraph& graph,
                              int gridGray, bool markerSet, GridMarksRecord marks);
