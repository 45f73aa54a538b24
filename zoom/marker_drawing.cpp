/*
 * Draws the readout rows and marker lines straight onto the window, at positions taken from
 * PlotGeometry, which callers must have brought up to date. Nothing drawn is remembered here, so
 * erasing text means passing the same string again with the erase colour.
 */
#include "zoom/marker_drawing.h"

#include "graph/graph_drawing.h"

void DrawReadoutText(HWND mainWindow, ReadoutRow row, const std::string& text, COLORREF colour) {
    const int x = PlotGeometry.plotRight.pixel - 20;
    // With the plot's bottom at pixel 400 the rows start at 455 and 471, inside the box that
    // DrawPositionBox draws from 435 to 491.
    const int y = PlotGeometry.plotBottom.pixel + (row == ReadoutRow::First ? 55 : 71);
    HDC dc = GetDC(mainWindow);
    SetTextColor(dc, colour);
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
    ReleaseDC(mainWindow, dc);
}

namespace {

void DrawLine(HWND mainWindow, int x1, int y1, int x2, int y2, COLORREF colour) {
    HDC dc = GetDC(mainWindow);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, previous);
    DeleteObject(pen);
    ReleaseDC(mainWindow, dc);
}

} // namespace

void DrawVerticalMarker(HWND mainWindow, int x, COLORREF colour) {
    // The inset of 3 keeps the line off the plot's edges.
    DrawLine(mainWindow, x, PlotGeometry.plotTop.pixel + 3, x, PlotGeometry.plotBottom.pixel - 3,
             colour);
}

void DrawHorizontalMarker(HWND mainWindow, int y, COLORREF colour) {
    DrawLine(mainWindow, PlotGeometry.plotLeft.pixel + 3, y, PlotGeometry.plotRight.pixel - 3, y,
             colour);
}
