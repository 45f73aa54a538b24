#include "render/plot_frame.h"

#include "ctf/graph_state.h"
#include "render/frame_lines.h"
#include "render/grids.h"
#include "state/display_settings.h"

void DrawPlotFrame(HDC dc) {
    const FramePens pens = CreateFramePens(dc, DisplaySettings.gridGray);
    if (GraphState.graphKind == GraphKind::InverseFrequency) {
        DrawInverseFrequencyGrid(pens);
    } else {
        DrawDefocusGrid(pens);
    }
    DrawHorizontalLines(pens);
    DeleteFramePens(pens);
}
