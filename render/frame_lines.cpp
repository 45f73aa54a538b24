/*
 * Makes the grid's three pens in one grey, draws vertical lines, ticks and horizontal lines with
 * them, and deletes them at the end. Each line function selects the pen it needs and leaves it
 * selected, so between CreateFramePens and DeleteFramePens they can be called in any order.
 */
#include "render/frame_lines.h"

#include "render/pixel.h"
#include "render/plot_geometry.h"

FramePens CreateFramePens(HDC dc, int gridGray, const PlotGeometryRecord& plot) {
    const COLORREF colour = RGB(gridGray, gridGray, gridGray);
    return {dc, CreatePen(PS_SOLID, 1, colour), CreatePen(PS_DASH, 1, colour),
            CreatePen(PS_DOT, 1, colour), plot};
}

void DeleteFramePens(const FramePens& pens) {
    // GDI must not delete a pen that is still selected, so a stock pen displaces the last one used
    // first.
    SelectObject(pens.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pens.solid);
    DeleteObject(pens.dashed);
    DeleteObject(pens.dotted);
}

void FullLine(const FramePens& pens, HPEN pen, double x) {
    const int column = TruncatePixel(x);
    SelectObject(pens.dc, pen);
    MoveToEx(pens.dc, column, pens.plot.plotTop.pixel, nullptr);
    LineTo(pens.dc, column, pens.plot.plotBottom.pixel);
}

void Tick(const FramePens& pens, double x, int length) {
    const int bottom = pens.plot.plotBottom.pixel;
    const int column = TruncatePixel(x);
    SelectObject(pens.dc, pens.solid);
    MoveToEx(pens.dc, column, bottom, nullptr);
    // LineTo leaves out its end point, so the tick covers exactly length pixels.
    LineTo(pens.dc, column, bottom - length);
}

namespace {

void HorizontalLine(const FramePens& pens, HPEN pen, double y) {
    const int row = TruncatePixel(y);
    SelectObject(pens.dc, pen);
    MoveToEx(pens.dc, pens.plot.plotLeft.pixel, row, nullptr);
    LineTo(pens.dc, pens.plot.plotRight.pixel, row);
}

} // namespace

void DrawHorizontalLines(const FramePens& pens) {
    const double top = pens.plot.plotTop.real;
    const double height = pens.plot.plotBottom.real - top;
    for (int i = 0; i <= 4; ++i)
        HorizontalLine(pens, pens.solid, top + i * height / 4);
    // Dotted lines halve the bands between the solid ones: with top 100 and height 400, solid rows
    // are 100, 200, ..., 500 and dotted rows 150, 250, 350, 450.
    for (int i = 0; i <= 3; ++i)
        HorizontalLine(pens, pens.dotted, top + height * 0.125 + i * height * 0.25);
}
