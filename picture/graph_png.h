// The window's graph of one curve as a PNG file, from the graph's inputs as values: the entry
// for a program that wants the picture and nothing else of the window.
#pragma once

#include <string>

#include "ctf/ctf_extension.h"
#include "ctf/em_parameters.h"
#include "ctf/graph_kinds.h"

struct GraphInputs {
    EmParametersRecord parameters; // the texts as typed into the dialog, and their readings
    GraphKind graphKind = GraphKind::InverseFrequency;
    CtfKind ctfKind = CtfKind::Phase;
    ValueScale valueScale = ValueScale::Linear;
    bool scherzerFocus = false; // the G^-1 graph at the Scherzer defocus of Eo and Cs
    bool darkGrid = false;
    bool absolute = false; // |T| over the upper half of the linear scale
    CtfExtension extension;
};

// The PNG bytes of a graph area of width x height pixels, as the window shows it; empty
// when memory does not allow it. The inputs must pass GraphValuesRefusal (ctf/graph_rules.h).
std::string GraphPng(const GraphInputs& inputs, int width, int height);
