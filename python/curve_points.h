// The CTF at many (g, defocus) points of one curve, each the doubles of ctfplot's CSV: point
// by point through the ctf library, or eight at a time where ctf_lanes.h gives the same.
#pragma once

#include <cstddef>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/extended_evaluation.h"
#include "ctf/graph_kinds.h"

// What the points of one call share.
struct CurvePoints {
    CtfCoefficients coefficients;
    CtfExtension extension;
    PhaseWeights weights;
    CtfKind kind = CtfKind::Phase;
    ValueScale scale = ValueScale::Linear;
    bool absolute = false;
    double factor = 1; // the display's: the CSV's T is 2 E S, or its square
};

// The values data[i * stride]; a stride of 0 repeats one value.
struct StridedValues {
    const double* data;
    std::ptrdiff_t stride;
};

// True where EvaluatePoints may take eight points at a time (see LaneMathIsTheLibrarys);
// worked out once.
bool LanesUsable();

// envelope[i] and ctf[i] at (g[i], df[i]) for i < n. False when a g or df is NaN or infinite.
bool EvaluatePoints(const CurvePoints& curve, StridedValues g, StridedValues df, std::ptrdiff_t n,
                    double* envelope, double* ctf, bool lanes);
