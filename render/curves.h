// The sampled envelope and CTF, clipped to the plot band.
#pragma once

#include "ctf/prepared_graph.h"
#include "gdi/win_gdi.h"
#include "render/plot_geometry.h"

struct CurvePens {
    COLORREF envelope;
    COLORREF ctf;
    int envelopeStyle = PS_SOLID;
};

// The window's pens: the first curve's, or the darker ones of a compared curve.
CurvePens WindowCurvePens(bool compared);

// The samples over the plot on the graph's value range, in the given pens. The linear
// display mirrors the envelope below zero unless mirroredEnvelope is false (a display of |T|
// has no negative half).
void DrawSampledCurves(HDC dc, const PlotGeometryRecord& plot, const PreparedGraph& graph,
                       ValueScale scale, const GraphSamples& samples, const CurvePens& pens,
                       bool mirroredEnvelope = true);
