// The CTF over defocus and frequency at once: which defocus transfers which spacing, with
// which sign. Column i of W stands for g = gHigh * i / (W - 1), from 0 at the left edge to
// gHigh at the right; row j of H, counted from the top, for
// df = dfLow + (dfHigh - dfLow) * (H - 1 - j) / (H - 1), dfHigh in the top row and dfLow in
// the bottom one (a single column or row stands for 0 or dfLow). Each value is T of the
// linear display, envelope included (-2..2), as DivergingColour colours it: the map shows the
// sign, which the squared display has not.
#pragma once

#include <optional>
#include <vector>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/graph_kinds.h"

// Sizes of at least 1 pixel; the caller refuses others.
struct DefocusMapLayout {
    int width = 800;
    int height = 600;
    double gHigh = 0;  // nm^-1
    double dfLow = 0;  // nm
    double dfHigh = 0; // nm
};

struct DefocusMap {
    int width = 0;
    int height = 0;
    std::vector<double> values;    // T, row by row, row 0 at the top
    std::vector<double> envelopes; // |T| at most: the envelope of the linear display, likewise
};

double DefocusMapFrequency(const DefocusMapLayout& layout, int column);
double DefocusMapDefocus(const DefocusMapLayout& layout, int row);
// The row nearest to the defocus (the Scherzer defocus, to mark it), none outside the range.
std::optional<int> DefocusMapRow(const DefocusMapLayout& layout, double df);

DefocusMap ComputeDefocusMap(const CtfCoefficients& c, const CtfExtension& extension, CtfKind kind,
                             const DefocusMapLayout& layout);
