// The CTF eight points at a time on AVX-512, with lane_math.h's exp, sin and cos: the same
// operations in the same order as EvaluateExtendedCtf, so the same doubles. Call only where
// the processor has AVX-512F and AVX-512DQ.
#pragma once

#include <cstddef>

#include "python/curve_points.h"

// True when lane_math.h gives the running C library's exp, sin and cos on a sample of
// arguments spread over the ranges it follows: the library is the one it was written after.
bool LaneMathIsTheLibrarys();

// The first n - n % 8 points as EvaluatePoints gives them, when g and df each are read in a row
// or repeat one value (strides 1 or 0: a broadcast's last axis); none otherwise.
struct LanesDone {
    std::ptrdiff_t count; // n - n % 8, or 0
    bool finite;          // every g and df of them finite
};
LanesDone EvaluateLanes(const CurvePoints& curve, StridedValues g, StridedValues df,
                        std::ptrdiff_t n, double* envelope, double* ctf);
