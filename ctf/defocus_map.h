// The CTF over defocus and frequency at once: which defocus transfers which spacing, with
// which sign. Column i of W stands for g = gHigh * i / (W - 1), from 0 at the left edge to
// gHigh at the right; row j of H, counted from the top, for
// df = dfLow + (dfHigh - dfLow) * (H - 1 - j) / (H - 1), dfHigh in the top row and dfLow in
// the bottom one (a single column or row stands for 0 or dfLow). A pixel covers the
// rectangle of one column's and one row's step about that point, and its value is the mean
// of T of the linear display (envelope included, -2..2) over that area, as DivergingColour
// colours it: the map shows the sign, which the squared display has not, and fringes finer
// than a pixel fade to their mean instead of drawing false patterns.
//
// The mean is taken over sub-cells, each exact for a phase linear across it: chi is linear in
// df, so the mean of any sinusoid of chi over a cell of height D at a frequency g is its
// centre value times sinc(pi' lambda g^2 D / 2), and along g the same holds with chi's rate
// there. The cells are made small enough that chi's curvature and the envelope's change
// across one do not count.
#pragma once

#include <cstdint>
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
    std::vector<double> values; // the mean T of each pixel, row by row, row 0 at the top
    // How strongly a zero line covers the pixel, 0 (none) to 255: a pixel through which a
    // zero of the drawn CTF passes, within half a pixel of its centre. The lines fade out
    // where they crowd (full at 5 pixels apart, none at 2) and where the envelope leaves
    // little to transfer (full at 2E = 0.3, none at 0.1).
    std::vector<std::uint8_t> zeroLines;
};

double DefocusMapFrequency(const DefocusMapLayout& layout, int column);
double DefocusMapDefocus(const DefocusMapLayout& layout, int row);
// The row nearest to the defocus (the Scherzer defocus, to mark it), none outside the range.
std::optional<int> DefocusMapRow(const DefocusMapLayout& layout, double df);

DefocusMap ComputeDefocusMap(const CtfCoefficients& c, const CtfExtension& extension, CtfKind kind,
                             const DefocusMapLayout& layout);
