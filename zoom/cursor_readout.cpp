/*
 * Shows the values under the mouse in two text rows below the plot, framed by a captioned box. Old
 * text is removed by drawing the same string again in the erase colour, so the strings last
 * computed are kept in MarkerState for the next call. The markers use the same two rows, which is
 * why tracking stops while either marker is set.
 */
#include "graph/graph_drawing.h"
#include "state/marker_state.h"
#include "state/shell_state.h"
#include "zoom/marker_drawing.h"
#include "zoom/markers.h"
#include "zoom/plot_position.h"

void TrackCursor(HWND mainWindow) {
    const POINT cursor = ReadCursor(mainWindow);
    if (ShellState.graphShown != 1 || MarkerState.leftMarkerSet || MarkerState.rightMarkerSet)
        return;
    RefreshPlotGeometry(mainWindow);
    // The old strings must be erased before they are replaced below; a different string would not
    // cover the same pixels.
    DrawReadoutText(mainWindow, ReadoutRow::First, MarkerState.row1Text, EraseColour);
    DrawReadoutText(mainWindow, ReadoutRow::Second, MarkerState.row2Text, EraseColour);
    std::string horizontal =
        FormatReadoutValue(HorizontalValueAt(cursor.x), ReadoutAxis::Horizontal);
    std::string vertical = FormatReadoutValue(VerticalValueAt(cursor.y), ReadoutAxis::Vertical);
    if (InsidePlot(cursor)) {
        DrawReadoutText(mainWindow, ReadoutRow::First, horizontal, TextColour);
        DrawReadoutText(mainWindow, ReadoutRow::Second, vertical, TextColour);
        MarkerState.positionBoxHidden = 0;
    } else {
        // Outside the plot no new text is drawn and the box is painted over. The new strings are
        // still stored, and erasing them on the next call does no harm.
        MarkerState.positionBoxHidden = 1;
    }
    DrawPositionBox(mainWindow);
    MarkerState.row1Text = std::move(horizontal);
    MarkerState.row2Text = std::move(vertical);
}

// Callers set positionBoxHidden first: 1 draws the same frame and caption in the erase colour,
// which removes them.
void DrawPositionBox(HWND mainWindow) {
    const bool hidden = MarkerState.positionBoxHidden == 1;
    const int left = PlotGeometry.plotRight.pixel - 30;
    const int right = ShellState.clientWidth - 5;
    const int top = PlotGeometry.plotBottom.pixel + 35;
    const int bottom = PlotGeometry.plotBottom.pixel + 91;
    HDC dc = GetDC(mainWindow);
    HPEN pen = CreatePen(PS_SOLID, 1, hidden ? EraseColour : RGB(80, 80, 80));
    HGDIOBJ previous = SelectObject(dc, pen);
    if (hidden) SetTextColor(dc, EraseColour);
    TextOut(dc, PlotGeometry.plotRight.pixel - 27, PlotGeometry.plotBottom.pixel + 38,
            "Position :", 10);
    MoveToEx(dc, left, top, nullptr);
    LineTo(dc, right, top);
    LineTo(dc, right, bottom);
    LineTo(dc, left, bottom);
    LineTo(dc, left, top);
    // GDI cannot properly delete a pen that is still selected, so the previous one goes back
    // first.
    SelectObject(dc, previous);
    DeleteObject(pen);
    ReleaseDC(mainWindow, dc);
}
