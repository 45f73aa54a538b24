/*
 * Fills the envelope and CTF of one run of points, in blocks of eight through EvaluateLanes when
 * asked, then one at a time for the rest.
 */
#include "python/curve_points.h"

#include <cmath>

#include "python/ctf_lanes.h"

bool LanesUsable() {
    // The order of the tests matters: the library comparison runs only after both processor
    // features are found.
    static const bool usable = __builtin_cpu_supports("avx512f") &&
                               __builtin_cpu_supports("avx512dq") && LaneMathIsTheLibrarys();
    return usable;
}

bool EvaluatePoints(const CurvePoints& curve, StridedValues g, StridedValues df, std::ptrdiff_t n,
                    double* envelope, double* ctf, bool lanes) {
    const LanesDone done =
        lanes ? EvaluateLanes(curve, g, df, n, envelope, ctf) : LanesDone{0, true};
    bool finite = done.finite;
    // With n = 21 and strides of 1 the lanes can do 16 points, leaving 16 to 20 here; with a
    // stride of 2 all 21 are done here.
    for (std::ptrdiff_t i = done.count; i < n; ++i) {
        const double gi = g.data[i * g.stride];
        const double dfi = df.data[i * df.stride];
        finite = finite && std::isfinite(gi) && std::isfinite(dfi);
        // ctfplot's CSV: the sample of the point, times the display's factor.
        const CtfPoint point = EvaluateExtendedCtf(curve.coefficients, curve.extension,
                                                   curve.weights, gi, dfi, curve.kind, curve.scale);
        envelope[i] = curve.factor * point.envelope;
        ctf[i] = curve.factor * (curve.absolute ? std::fabs(point.ctf) : point.ctf);
    }
    return finite;
}
