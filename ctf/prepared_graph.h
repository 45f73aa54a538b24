// One graph as values: its inputs, the axes and coefficients the range rules give them, and
// its 401 samples. The window's records are read and written through these.
#pragma once

#include <array>

#include "ctf/ctf_extension.h"
#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"

// The graph of the kind the parameters give on the scale. A compared curve (first is the
// first curve's snapshot) takes the first graph's horizontal and vertical ranges.
PreparedGraph PrepareGraph(const EmParametersRecord& parameters, GraphKind kind, ValueScale scale,
                           const CurveSnapshot* first = nullptr);

struct GraphSamples {
    double start = 0; // the horizontal value of the first and the last sample's range
    double end = 0;
    std::array<double, SampleCount> ctf{};
    std::array<double, SampleCount> envelope{};
};

// The 401 samples over the graph's horizontal range, of the extended model (the plain one,
// bit for bit, when the extension does not reach the curves).
GraphSamples SampleGraph(const PreparedGraph& graph, CtfKind kind, ValueScale scale,
                         const CtfExtension& extension = {});
// True when the largest magnitude of the CTF samples is exactly 0 (NaN samples, from a
// range of no finite width, have no magnitude).
bool AllZero(const std::array<double, SampleCount>& ctfSamples);

// The description of a drawn curve, by which a compare checks its axes.
CurveSnapshot SnapshotOf(const PreparedGraph& graph, ValueScale scale);

// The graph as the window's record holds it, and back: only the fields of its kind are
// written, as the range rules always did.
PreparedGraph PreparedGraphOf(const GraphStateRecord& state);
void StorePreparedGraph(const PreparedGraph& graph, GraphStateRecord& state);
