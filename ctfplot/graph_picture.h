// The graph drawn as the window draws it, on a memory bitmap the size of the window's
// client area (the 21-pixel band above the graph area included), on Qt's offscreen
// platform, so that no display is ever needed.
#pragma once

#include <span>
#include <string>

#include "ctf/ctf_extension.h"
#include "ctfplot/curve_legend.h"
#include "graph/compute_and_draw.h"
#include "platform/platform.h"

class GraphPicture {
  public:
    // A graph area of width x height pixels; throws Refusal when memory does not allow it.
    GraphPicture(int width, int height);
    ~GraphPicture();
    GraphPicture(const GraphPicture&) = delete;
    GraphPicture& operator=(const GraphPicture&) = delete;

    // The prepared curve, as ComputeAndDrawGraph draws it: a first curve on the white
    // area, a compared one over the first graph, in the look given.
    void Draw(bool comparing, const CtfExtension& extension, const CurveLook& look);
    // The entries in a row under the caption, in their colours, wrapped at the plot's right.
    void DrawLegend(std::span<const LegendEntry> entries);
    // The 16-colour bitmap file that Save As writes of this graph area; empty when
    // written, else the reason.
    std::string WriteBmp(const std::string& path);
    // The graph area's pixels as a lossless PNG.
    std::string PngBytes() const;

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
};
