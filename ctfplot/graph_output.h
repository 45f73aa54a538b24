// The graph of a run: each curve sampled from the graph state its set-up prepared, drawn on
// the window's picture when the run writes one.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "ctf/ctf_extension.h"
#include "ctf/prepared_graph.h"
#include "ctfplot/plot_request.h"
#include "picture/graph_picture.h"

class GraphOutput {
  public:
    // Checks that the picture of the request fits in memory before anything is drawn;
    // throws Refusal.
    static void CheckPictureMemory(const PlotRequest& request);
    // The picture starts once the first curve's values are known to be sound. Throws
    // Refusal when memory does not allow it.
    void StartPicture(const PlotRequest& request);
    bool HasPicture() const { return picture_ != nullptr; }

    // The samples of the curve just set up (|T| for --abs), drawn as the window draws it.
    // Warns when its CTF is all zero.
    GraphSamples AddCurve(const PlotRequest& request, std::size_t index,
                          const CtfExtension& extension);
    void DrawLegend(std::span<const LegendEntry> entries);
    // The picture's file in the format of the request. Throws Refusal.
    std::string PictureBytes(const PlotRequest& request) const;

  private:
    std::unique_ptr<GraphPicture> picture_;
};
