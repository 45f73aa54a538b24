#include "ctf/information_limit.h"

#include <cmath>
#include <vector>

#include "ctf/quadratic_roots.h"

namespace {

// p3 u^3 + p2 u^2 + p1 u + p0: the exponent's numerator less twice its denominator, so
// P(u) >= 0 exactly where the envelope is at most exp(-2). P(0) = -2.
struct Cubic {
    double p3, p2, p1, p0;
    double operator()(double u) const { return ((p3 * u + p2) * u + p1) * u + p0; }
};

Cubic EnvelopeCubic(const CtfCoefficients& c, const CtfExtension& extension, double df) {
    const double lambda2 = c.wavelength * c.wavelength;
    const double pi2 = ModelPi * ModelPi;
    const double k = pi2 * lambda2 * c.q0 * c.q0;
    const double s = c.csNm * lambda2;
    const double delta2 = c.focusSpread * c.focusSpread;
    const double m = pi2 * lambda2 * delta2 / 4;
    const double l = k * delta2;
    const double beta = extension.bFactor / 400;
    return {k * s * s, -2 * k * s * df + m + beta * l, k * df * df + beta - 2 * l, -2};
}

// The one root of P in [low, high], where P rises monotonically from below 0 to at least 0.
double Bisect(const Cubic& p, double low, double high) {
    for (;;) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high) return high;
        (p(middle) >= 0 ? high : low) = middle;
    }
}

bool RisesWithoutBound(const Cubic& p) {
    if (p.p3 != 0) return p.p3 > 0;
    if (p.p2 != 0) return p.p2 > 0;
    return p.p1 > 0;
}

} // namespace

std::optional<double> InformationLimitFrequency(const CtfCoefficients& c,
                                                const CtfExtension& extension, double df) {
    const Cubic p = EnvelopeCubic(c, extension, df);
    // P is monotonic between its turning points, so the first end at which it is not
    // negative closes the interval holding the first root.
    std::vector<double> ends;
    const QuadraticRoots turns = SolveQuadratic(3 * p.p3, 2 * p.p2, p.p1);
    for (int i = 0; i < turns.count; ++i)
        if (turns.root[i] > 0) ends.push_back(turns.root[i]);
    double low = 0;
    for (double end : ends) {
        if (p(end) >= 0) return std::sqrt(Bisect(p, low, end));
        low = end;
    }
    if (!RisesWithoutBound(p)) return std::nullopt;
    double high = low > 0 ? 2 * low : 1;
    while (p(high) < 0 && std::isfinite(high))
        high *= 2;
    if (!std::isfinite(high)) return std::nullopt;
    return std::sqrt(Bisect(p, low, high));
}
