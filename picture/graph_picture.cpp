/*
 * Paints a graph into a bitmap held by a memory DC and hands out the rows below the top band as a
 * BMP or PNG file. Create acquires the GDI objects and the destructor releases them. The first
 * Draw must be an uncompared one: it lays down the frame and stores the grid marks that the axis
 * labels of later, compared curves reuse. The legend and the file bytes build on whatever has been
 * drawn so far.
 */
#include "picture/graph_picture.h"

#include <algorithm>
#include <new>

#include "gdi/bitmap_pixels.h"
#include "image/png_encoder.h"
#include "paint/four_bit_bmp.h"
#include "render/axis_labels.h"
#include "render/caption.h"
#include "render/grid_gray.h"
#include "render/plot_frame.h"

namespace {

// The screen the default window is laid out for; the caption's place depends on it.
constexpr int ScreenWidth = 1280;

} // namespace

std::unique_ptr<GraphPicture> GraphPicture::Create(int width, int height, bool darkGrid) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC because in GDI a fresh memory DC holds a monochrome bitmap, and one
    // compatible with that would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height + GraphPictureBand);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr) {
        // No object owns the DC yet, so it has to be released here.
        DeleteDC(dc);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<GraphPicture>(new GraphPicture(width, height, darkGrid, dc, bitmap));
}

// Takes ownership of dc and bitmap. The layout spans the band too: a graph area 400 pixels high is
// laid out in 421.
GraphPicture::GraphPicture(int width, int height, bool darkGrid, HDC dc, HBITMAP bitmap)
    : width_(width), height_(height), gridGray_(GridGrayOf(darkGrid ? 1 : 0)),
      layout_(PlotLayoutOf(width, height + GraphPictureBand, ScreenWidth)), dc_(dc),
      bitmap_(bitmap), previousBitmap_(SelectObject(dc, bitmap)) {
    const RECT client{0, 0, width, height + GraphPictureBand};
    FillRect(dc_, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

GraphPicture::~GraphPicture() {
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back in
    // first.
    SelectObject(dc_, previousBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void GraphPicture::Draw(const PictureCurve& curve, bool compared, const CurveLook& look,
                        const std::string& captionTail) {
    std::string line2;
    if (look.caption) {
        const CaptionTexts caption =
            MakeCaptionTexts(curve.parameters, curve.graph.graphKind, curve.ctfKind,
                             curve.scherzerFocus, curve.graph.fixedInverseFrequency);
        DrawCaption(dc_, layout_, compared, caption);
        line2 = caption.line2;
    }
    // A compared curve keeps the marks of the first graph, so its labels follow the grid already
    // on the picture.
    if (!compared) marks_ = DrawPlotFrame(dc_, layout_.plot, curve.graph, gridGray_, false, marks_);

    // Samples that are all 0 suppress only the curve; the caption, frame and labels still appear.
    if (!AllZero(curve.samples.ctf))
        DrawSampledCurves(dc_, layout_.plot, curve.graph, curve.valueScale, curve.samples,
                          look.pens.value_or(WindowCurvePens(compared)), !look.absolute);
    DrawAxisLabels(dc_, layout_, curve.graph, curve.samples, marks_);
    if (look.caption && !captionTail.empty())
        DrawCaptionTail(dc_, layout_, compared, line2, captionTail);
}

void GraphPicture::DrawLegend(std::span<const LegendEntry> entries) {
    // Where the compared curve's caption would stand, one text line further down per row.
    constexpr int BelowPlot = 70;
    constexpr int RowHeight = 15;
    constexpr const char* Gap = "   ";
    const int left = layout_.plot.plotLeft.pixel;
    const int right = layout_.plot.plotRight.pixel;
    int x = left;
    int y = layout_.plot.plotBottom.pixel + BelowPlot;
    SetBkColor(dc_, RGB(255, 255, 255));
    SetBkMode(dc_, OPAQUE);
    for (const LegendEntry& entry : entries) {
        // The gap is part of the measured text, so it also counts towards the wrap.
        const std::string text = entry.text + Gap;
        SIZE size{};
        GetTextExtentPoint32(dc_, text.c_str(), int(text.size()), &size);
        // With the plot from 60 to 400, an 80-pixel entry at x = 350 would reach 430 and moves to
        // x = 60, 15 pixels lower. An entry wider than the whole row stays at the left edge
        // instead of leaving an empty row above it.
        if (x > left && x + size.cx > right) {
            x = left;
            y += RowHeight;
        }
        SetTextColor(dc_, entry.colour);
        TextOut(dc_, x, y, text.c_str(), int(text.size()));
        x += size.cx;
    }
}

std::string GraphPicture::BmpBytes() const {
    const Surface& picture = *BitmapPixels(bitmap_);
    // A separate surface is needed because the encoder takes a whole one; its row 0 is row 21 of
    // the picture.
    Surface graphArea(width_, height_, PixelOf(255, 255, 255));
    if (graphArea.Empty()) return {};
    for (int y = 0; y < height_; ++y)
        std::copy_n(picture.Row(GraphPictureBand + y), width_, graphArea.Row(y));
    // Running out of memory while encoding is reported like a failed surface, by an empty string.
    try {
        return FourBitBmpFile(graphArea);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::string GraphPicture::PngBytes() const {
    const Surface& picture = *BitmapPixels(bitmap_);
    // The encoder fetches its rows straight from the picture, with no copy of the graph area.
    return EncodePng(width_, height_, [&](int y) { return picture.Row(GraphPictureBand + y); });
}
