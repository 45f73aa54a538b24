// The value labels on the right and the G^-1 or DF labels under the plot.
#pragma once

#include "ctf/prepared_graph.h"
#include "gdi/win_gdi.h"
#include "render/grid_marks.h"
#include "render/plot_geometry.h"

// At the lines the frame left in the marks; the DF graph names the ends of the samples.
void DrawAxisLabels(HDC dc, const PlotLayout& layout, const PreparedGraph& graph,
                    const GraphSamples& samples, const GridMarksRecord& marks);
