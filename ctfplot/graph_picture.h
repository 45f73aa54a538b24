// The graph drawn as the window draws it, on a memory bitmap the size of the window's
// client area (the 21-pixel band above the graph area included), on Qt's offscreen
// platform, so that no display is ever needed.
#pragma once

#include <span>
#include <string>

#include "ctf/ctf_extension.h"
#include "ctfplot/curve_legend.h"
#include "ctfplot/plot_request.h"
#include "graph/compute_and_draw.h"
#include "platform/platform.h"

class GraphPicture {
  public:
    // A graph area of width x height pixels, to be written in the format; throws Refusal
    // when memory does not allow it.
    GraphPicture(int width, int height, PictureFormat format);
    ~GraphPicture();
    GraphPicture(const GraphPicture&) = delete;
    GraphPicture& operator=(const GraphPicture&) = delete;

    // The prepared curve, as ComputeAndDrawGraph draws it: a first curve on the white
    // area, a compared one over the first graph, in the look given. A captionTail follows
    // the second line of the curve's caption.
    void Draw(bool comparing, const CtfExtension& extension, const CurveLook& look,
              const std::string& captionTail);
    // The entries in a row under the caption, in their colours, wrapped at the plot's right.
    void DrawLegend(std::span<const LegendEntry> entries);
    // The bytes of the 16-colour bitmap file that Save As writes of this graph area; throws
    // Refusal when memory does not allow it.
    std::string BmpBytes();
    // The graph area's pixels as a lossless PNG.
    std::string PngBytes() const;

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
};
