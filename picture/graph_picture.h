// A graph drawn as the window draws it, on a memory bitmap the size of the window's client
// area (the 21-pixel band above the graph area included), with no window system: for the
// command-line program and any other program that wants the window's picture.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ctf/em_parameters.h"
#include "ctf/prepared_graph.h"
#include "gdi/win_gdi.h"
#include "render/curves.h"
#include "render/grid_marks.h"
#include "render/plot_geometry.h"

// The band of the icon bar above the graph area, which the picture leaves white.
constexpr int GraphPictureBand = 21;

// One curve as the picture draws it: the values it was computed from and its samples.
struct PictureCurve {
    const EmParametersRecord& parameters; // the texts go into the caption
    const PreparedGraph& graph;
    const GraphSamples& samples; // as plotted: |T| for an absolute look
    CtfKind ctfKind = CtfKind::Phase;
    ValueScale valueScale = ValueScale::Linear;
    bool scherzerFocus = false;
};

// How a curve is drawn beyond what the window shows; the default is the window's.
struct CurveLook {
    bool absolute = false;         // |T| over the linear scale, no mirrored envelope
    bool caption = true;           // a curve beyond the compared one has a legend entry instead
    std::optional<CurvePens> pens; // else the window's pens of the compare mode
};

struct LegendEntry {
    std::string text;
    COLORREF colour;
};

class GraphPicture {
  public:
    // A graph area of width x height pixels on a white picture; null when memory does not
    // allow it.
    static std::unique_ptr<GraphPicture> Create(int width, int height, bool darkGrid);
    ~GraphPicture();
    GraphPicture(const GraphPicture&) = delete;
    GraphPicture& operator=(const GraphPicture&) = delete;

    // The curve as the window's compute-and-draw draws it: a first curve with the frame and
    // grid of a new graph, a compared one over the first graph. A captionTail follows the
    // second line of the curve's caption. A curve whose CTF samples are all 0 is not drawn.
    void Draw(const PictureCurve& curve, bool compared, const CurveLook& look,
              const std::string& captionTail = {});
    // The entries in a row under the caption, in their colours, wrapped at the plot's right.
    void DrawLegend(std::span<const LegendEntry> entries);

    // The graph area's pixels, band excluded, as the 16-colour bitmap file that the
    // window's Save As writes; empty when memory does not allow it.
    std::string BmpBytes() const;
    // The graph area's pixels as a lossless PNG file.
    std::string PngBytes() const;

  private:
    GraphPicture(int width, int height, bool darkGrid, HDC dc, HBITMAP bitmap);

    int width_;
    int height_;
    int gridGray_;
    PlotLayout layout_;
    GridMarksRecord marks_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previousBitmap_;
};
