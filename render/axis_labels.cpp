#include "render/axis_labels.h"

#include <string>

#include "ctf/decimal_rounding.h"
#include "ctf/graph_state.h"
#include "ctf/number_text.h"
#include "render/grid_marks.h"
#include "render/pixel.h"
#include "render/plot_geometry.h"
#include "state/shell_state.h"

namespace {

void Label(HDC dc, int x, int y, double value) {
    const std::string text = FormatGeneral(value, 6);
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// A label is written 5 pixels left of the line it names.
void LabelAt(HDC dc, double lineX, int y, double value) {
    Label(dc, TruncatePixel(lineX) - 5, y, value);
}

int UpperRow() {
    return PlotGeometry.plotBottom.pixel + 10;
}
int LowerRow() {
    return PlotGeometry.plotBottom.pixel + 25;
}

void DrawValueLabels(HDC dc) {
    const int x = PlotGeometry.plotRight.pixel + 5;
    const int s = static_cast<int>(ShellState.clientHeight * 11 * 0.0125);
    const int y0 = PlotGeometry.zeroLineY.pixel;
    const double top = GraphState.valueTop;
    const double bottom = GraphState.valueBottom;
    Label(dc, x, y0 + 2 * s - 10, bottom);
    Label(dc, x, y0 + s - 8, bottom + (top - bottom) * 0.25);
    Label(dc, x, y0 - 6, (top + bottom) * 0.5);
    Label(dc, x, y0 - s - 6, bottom + (top - bottom) * 3 * 0.25);
    Label(dc, x, y0 - 2 * s - 4, top);
}

// Two ellipse outlines side by side; the hollow brush keeps the second from covering the
// first.
void DrawInfinitySign(HDC dc) {
    const int left = PlotGeometry.plotLeft.pixel;
    const int bottom = PlotGeometry.plotBottom.pixel;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, left - 5, bottom + 28, left + 1, bottom + 38);
    Ellipse(dc, left, bottom + 28, left + 6, bottom + 38);
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    DeleteObject(pen);
}

void DrawLeftEndLabel(HDC dc) {
    if (GraphState.gLow == 0) {
        DrawInfinitySign(dc);
        return;
    }
    const double value = 1 / GraphState.gLow;
    const int count = GridMarks.decadeCount;
    // Out of the way of crowded decade labels near the left edge.
    const bool lowerRow = count >= 3 ||
                          (count >= 1 && PlotGeometry.plotLeft.real + 35 >= GridMarks.decadeX[0]) ||
                          value >= 20000;
    Label(dc, PlotGeometry.plotLeft.pixel - 5, lowerRow ? LowerRow() : UpperRow(), value);
}

void DrawInverseFrequencyLabels(HDC dc) {
    Label(dc, PlotGeometry.plotRight.pixel - 5, UpperRow(), GraphState.gHighInverse);
    const int last = GridMarks.decadeCount - 1;
    for (int entry = last; entry >= 0 && entry >= last - 1; --entry)
        LabelAt(dc, GridMarks.decadeX[entry], UpperRow(), 1 / GridMarks.decadeFrequency[entry]);
    DrawLeftEndLabel(dc);
    if (GridMarks.gridStop != 2 && PlotGeometry.plotLeft.real < GridMarks.fineLabelX) {
        // The 0.2/f line of the decade whose fine lines were drawn.
        const int exponent = DecimalExponent(GraphState.gHighInverse);
        const double value =
            ReadNumber("2e" + std::to_string(GridMarks.gridStop == 0 ? exponent + 1 : exponent));
        LabelAt(dc, GridMarks.fineLabelX, UpperRow(), value);
    }
    if (GridMarks.gridStop == 0 && last >= 2)
        Label(dc, PlotGeometry.plotLeft.pixel, UpperRow(), 1 / GridMarks.decadeFrequency[last - 2]);
}

void DrawDefocusLabels(HDC dc) {
    const double zeroX = GridMarks.defocusZeroX;
    const double step = GridMarks.defocusStep;
    const double dx = (PlotGeometry.plotRight.real - PlotGeometry.plotLeft.real) * step /
                      (10 * GridMarks.defocusTenth);
    const int row = UpperRow();
    Label(dc, PlotGeometry.plotRight.pixel - 5, row, GraphState.sampleEnd);
    Label(dc, PlotGeometry.plotLeft.pixel - 5, row, GraphState.sampleStart);
    // Lines named by their count of steps from DF = 0.
    auto stepLabel = [&](int steps) { LabelAt(dc, zeroX + steps * dx, row, steps * step); };
    if (zeroX < PlotGeometry.plotLeft.real) {
        stepLabel(GridMarks.ticksRight - 2);
        stepLabel(GridMarks.ticksRight - 4);
    } else if (GraphState.dfLow < 0 && 0 < GraphState.dfHigh) {
        Label(dc, TruncatePixel(zeroX) - 3, row, 0);
        stepLabel(zeroX <= PlotGeometry.plotCentreX.real + 1 ? 2 : -2);
    } else if (zeroX > PlotGeometry.plotRight.real) {
        stepLabel(-(GridMarks.ticksLeft - 2));
        stepLabel(-(GridMarks.ticksLeft - 4));
    }
}

} // namespace

void DrawAxisLabels(HDC dc) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    TextOut(dc, PlotGeometry.plotCentreX.pixel - 10, PlotGeometry.plotBottom.pixel + 25, "(nm)", 4);
    DrawValueLabels(dc);
    if (GraphState.graphKind == GraphKind::InverseFrequency) {
        DrawInverseFrequencyLabels(dc);
    } else {
        DrawDefocusLabels(dc);
    }
}
