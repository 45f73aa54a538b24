/*
 * Draws the vertical grid of the graph's kind, then the horizontal lines, with pens that live only
 * for this call. The marks are a copy, so the caller must keep the returned record.
 */
#include "render/plot_frame.h"

#include "render/frame_lines.h"
#include "render/grids.h"

GridMarksRecord DrawPlotFrame(HDC dc, const PlotGeometryRecord& plot, const PreparedGraph& graph,
                              int gridGray, bool markerSet, GridMarksRecord marks) {
    const FramePens pens = CreateFramePens(dc, gridGray, plot);
    if (graph.graphKind == GraphKind::InverseFrequency) {
        DrawInverseFrequencyGrid(pens, graph, markerSet, marks);
    } else {
        DrawDefocusGrid(pens, graph, marks);
    }
    DrawHorizontalLines(pens);
    DeleteFramePens(pens);
    return marks;
}
