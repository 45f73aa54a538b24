// The mean of T over one pixel of a defocus map by the midpoint rule, the phase moving at
// most 0.1 rad from one point to the next: a plain average of the point model, to hold the
// map's closed forms against.
#pragma once

#include <cmath>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/defocus_map.h"
#include "ctf/extended_evaluation.h"

inline double MidpointAreaMean(const CtfCoefficients& c, const CtfExtension& e,
                               const DefocusMapLayout& layout, int column, int row) {
    const double dg = layout.gHigh / (layout.width - 1);
    const double ddf = (layout.dfHigh - layout.dfLow) / (layout.height - 1);
    const double g0 = DefocusMapFrequency(layout, column);
    const double df0 = DefocusMapDefocus(layout, row);
    const double lambda = c.wavelength;
    const double gFar = g0 + dg;
    const double alongG = ModelPi * (2 * c.csNm * std::pow(lambda, 3) * std::pow(gFar, 3) +
                                     2 * (std::fabs(df0) + ddf) * lambda * gFar);
    const int m = int(std::ceil(alongG * dg / 0.1)) + 1;
    const int n = int(std::ceil(ModelPi * lambda * gFar * gFar * ddf / 0.1)) + 1;
    double sum = 0;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            sum += EvaluateExtendedCtf(c, e, g0 + dg * ((i + 0.5) / m - 0.5),
                                       df0 + ddf * ((j + 0.5) / n - 0.5), CtfKind::Phase,
                                       ValueScale::Linear)
                       .ctf;
    return 2 * sum / (m * n);
}
