/*
 * Writes the numbers along the right side of a graph and below it. DrawAxisLabels gathers its
 * arguments in a Labels, sets the text colours once in the device context, and then draws the
 * value labels and those of the one horizontal axis the graph has. The positions come from the
 * grid marks, so the marks must already be filled for this same graph. The background is opaque,
 * so where two labels overlap the later one covers the earlier.
 */
#include "render/axis_labels.h"

#include <string>

#include "ctf/decimal_rounding.h"
#include "ctf/number_text.h"
#include "render/pixel.h"

namespace {

void Label(HDC dc, int x, int y, double value) {
    const std::string text = FormatGeneral(value, 6);
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// A label is written 5 pixels left of the line it names.
void LabelAt(HDC dc, double lineX, int y, double value) {
    Label(dc, TruncatePixel(lineX) - 5, y, value);
}

// What the labels of one graph read.
struct Labels {
    // Apart from the device context these are references, so a Labels must not outlive the call
    // that made it.
    HDC dc;
    const PlotLayout& layout;
    const PlotGeometryRecord& plot;
    const PreparedGraph& graph;
    const GraphSamples& samples;
    const GridMarksRecord& marks;

    int UpperRow() const { return plot.plotBottom.pixel + 10; }
    int LowerRow() const { return plot.plotBottom.pixel + 25; }
};

void DrawValueLabels(const Labels& l) {
    HDC dc = l.dc;
    const PlotGeometryRecord& plot = l.plot;
    const int x = plot.plotRight.pixel + 5;
    // The distance between neighbouring labels, 0.1375 of the client height with the fraction
    // dropped: 82 pixels for a height of 600. The labels go out from the zero line, which carries
    // the middle value; a range of 0 to 4 reads 0, 1, 2, 3, 4 from below.
    const int s = static_cast<int>(l.layout.clientHeight * 11 * 0.0125);
    const int y0 = plot.zeroLineY.pixel;
    const double top = l.graph.valueTop;
    const double bottom = l.graph.valueBottom;
    Label(dc, x, y0 + 2 * s - 10, bottom);
    Label(dc, x, y0 + s - 8, bottom + (top - bottom) * 0.25);
    Label(dc, x, y0 - 6, (top + bottom) * 0.5);
    Label(dc, x, y0 - s - 6, bottom + (top - bottom) * 3 * 0.25);
    Label(dc, x, y0 - 2 * s - 4, top);
}

// Two ellipse outlines side by side; the hollow brush keeps the second from covering the
// first.
void DrawInfinitySign(const Labels& l) {
    HDC dc = l.dc;
    const int left = l.plot.plotLeft.pixel;
    const int bottom = l.plot.plotBottom.pixel;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ previousPen = SelectObject(dc, pen);
    HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, left - 5, bottom + 28, left + 1, bottom + 38);
    Ellipse(dc, left, bottom + 28, left + 6, bottom + 38);
    // The old brush and pen go back first, because GDI does not delete a pen that is still
    // selected. The stock brush needs no deletion.
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    DeleteObject(pen);
}

void DrawLeftEndLabel(const Labels& l) {
    const PlotGeometryRecord& plot = l.plot;
    const GridMarksRecord& marks = l.marks;
    // A lower end of 0 has no finite inverse, so the sign replaces the number and the division
    // below is not reached.
    if (l.graph.gLow == 0) {
        DrawInfinitySign(l);
        return;
    }
    const double value = 1 / l.graph.gLow;
    // The count is tested before decadeX[0] is read, since there may be no decade. A long number
    // also moves down: a lower end of 0.00004 gives 25000, which is over the limit of 20000.
    const int count = marks.decadeCount;
    // Out of the way of crowded decade labels near the left edge.
    const bool lowerRow =
        count >= 3 || (count >= 1 && plot.plotLeft.real + 35 >= marks.decadeX[0]) || value >= 20000;
    Label(l.dc, plot.plotLeft.pixel - 5, lowerRow ? l.LowerRow() : l.UpperRow(), value);
}

void DrawInverseFrequencyLabels(const Labels& l) {
    HDC dc = l.dc;
    const PlotGeometryRecord& plot = l.plot;
    const GridMarksRecord& marks = l.marks;
    const int upperRow = l.UpperRow();
    Label(dc, plot.plotRight.pixel - 5, upperRow, l.graph.gHighInverse);
    const int last = marks.decadeCount - 1;
    // Names the last two decades at most. With one decade the loop runs once, and with none last
    // is -1 and it does not run.
    for (int entry = last; entry >= 0 && entry >= last - 1; --entry)
        LabelAt(dc, marks.decadeX[entry], upperRow, 1 / marks.decadeFrequency[entry]);
    DrawLeftEndLabel(l);
    if (marks.gridStop != 2 && plot.plotLeft.real < marks.fineLabelX) {
        // The 0.2/f line of the decade whose fine lines were drawn.
        const int exponent = DecimalExponent(l.graph.gHighInverse);
        // Built as decimal text, so the result is read as 2 times a power of ten without the error
        // of a computed power. An exponent of -1 gives "2e-1", or "2e0" when gridStop is 0.
        const double value =
            ReadNumber("2e" + std::to_string(marks.gridStop == 0 ? exponent + 1 : exponent));
        LabelAt(dc, marks.fineLabelX, upperRow, value);
    }
    // At least three decades are needed for last - 2 to be a valid index. In that case
    // DrawLeftEndLabel has used the lower row, so this place in the upper row is free.
    if (marks.gridStop == 0 && last >= 2)
        Label(dc, plot.plotLeft.pixel, upperRow, 1 / marks.decadeFrequency[last - 2]);
}

void DrawDefocusLabels(const Labels& l) {
    HDC dc = l.dc;
    const PlotGeometryRecord& plot = l.plot;
    const GridMarksRecord& marks = l.marks;
    const double zeroX = marks.defocusZeroX;
    const double step = marks.defocusStep;
    // Pixels per labelled step, with ten tenths as the whole defocus range: a plot 500 wide with a
    // tenth of 20 and a step of 50 gives 125.
    const double dx = (plot.plotRight.real - plot.plotLeft.real) * step / (10 * marks.defocusTenth);
    const int row = l.UpperRow();
    Label(dc, plot.plotRight.pixel - 5, row, l.samples.end);
    Label(dc, plot.plotLeft.pixel - 5, row, l.samples.start);
    // Lines named by their count of steps from DF = 0.
    auto stepLabel = [&](int steps) { LabelAt(dc, zeroX + steps * dx, row, steps * step); };
    // With DF = 0 off the plot, two lines are named by counting steps from it, to the right here
    // and as negative counts in the last branch.
    if (zeroX < plot.plotLeft.real) {
        stepLabel(marks.ticksRight - 2);
        stepLabel(marks.ticksRight - 4);
    } else if (l.graph.dfLow < 0 && 0 < l.graph.dfHigh) {
        Label(dc, TruncatePixel(zeroX) - 3, row, 0);
        // The second label goes to the side of zero with more room: two steps right if zero lies
        // in the left half, else two steps left.
        stepLabel(zeroX <= plot.plotCentreX.real + 1 ? 2 : -2);
    } else if (zeroX > plot.plotRight.real) {
        stepLabel(-(marks.ticksLeft - 2));
        stepLabel(-(marks.ticksLeft - 4));
    }
}

} // namespace

void DrawAxisLabels(HDC dc, const PlotLayout& layout, const PreparedGraph& graph,
                    const GraphSamples& samples, const GridMarksRecord& marks) {
    const Labels labels{dc, layout, layout.plot, graph, samples, marks};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    TextOut(dc, layout.plot.plotCentreX.pixel - 10, layout.plot.plotBottom.pixel + 25, "(nm)", 4);
    DrawValueLabels(labels);
    if (graph.graphKind == GraphKind::InverseFrequency) {
        DrawInverseFrequencyLabels(labels);
    } else {
        DrawDefocusLabels(labels);
    }
}
