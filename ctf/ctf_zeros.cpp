#include "ctf/ctf_zeros.h"

#include <cmath>
#include <numbers>

#include "ctf/phase_resolution.h"
#include "ctf/quadratic_roots.h"

namespace {

// chi = pi' x reaches a multiple of the true pi at multiples of this step in x.
constexpr double ZeroStep = std::numbers::pi / ModelPi;

// (k + n) pi / pi': the value of a u^2 - df lambda u at which chi = (k + n) pi.
double ZeroTarget(double k, double n) {
    return (k + n) * ZeroStep;
}

} // namespace

double ZeroOffsetHalfTurns(const CtfExtension& extension, CtfKind kind) {
    if (kind == CtfKind::Amplitude) return 0.5;
    // In degrees, so that 180 gives exactly one half turn.
    return std::remainder(PhaseShiftDegrees(extension), 180.0) / 180 +
           std::asin(extension.amplitudeContrast) / std::numbers::pi;
}

std::optional<double> FirstZeroFrequency(const CtfCoefficients& c, const CtfExtension& extension,
                                         CtfKind kind, double df) {
    const double lambda = c.wavelength;
    const double a = 0.5 * c.csNm * lambda * lambda * lambda;
    const double b = df * lambda;
    const double n = ZeroOffsetHalfTurns(extension, kind);
    // chi / pi - n starts at -n. With b > 0 chi first falls (towards the k just below -n,
    // reached only if the parabola's minimum lies that low, else it turns and rises to the
    // next one); otherwise it rises to the k just above.
    const double firstK = b > 0 ? std::ceil(-n) - 1 : std::floor(-n) + 1;
    for (double k : {firstK, firstK + 1}) {
        const QuadraticRoots roots = SolveQuadratic(a, -b, -ZeroTarget(k, n));
        for (int i = 0; i < roots.count; ++i)
            if (roots.root[i] > 0 && std::isfinite(roots.root[i])) return std::sqrt(roots.root[i]);
    }
    return std::nullopt;
}

ZeroDefocusList ZeroDefoci(const CtfCoefficients& c, const CtfExtension& extension, CtfKind kind,
                           double g, double dfLow, double dfHigh, std::size_t limit) {
    ZeroDefocusList list;
    const double lambda = c.wavelength;
    const double u = g * g;
    const double slope = lambda * u;
    if (!(slope > 0)) return list;
    const double au2 = 0.5 * c.csNm * lambda * lambda * lambda * u * u;
    const double n = ZeroOffsetHalfTurns(extension, kind);
    // chi / pi - n, which is k at a zero, falls as the defocus grows: the highest k is at
    // dfLow.
    const auto halfTurns = [&](double df) {
        return ModelPi * (au2 - df * slope) / std::numbers::pi - n;
    };
    // From one k beyond dfLow upwards: the ends' k are only rounded values, so the range
    // decides, and the loop ends at the first zero past dfHigh.
    const double kHigh = std::floor(halfTurns(dfLow)) + 1;
    const auto zeroAt = [&](double k) { return (au2 - ZeroTarget(k, n)) / slope; };
    // The zeros not listed, from k down: their last k is the one nearest dfHigh.
    const auto countFrom = [&](double k) {
        double last = std::ceil(halfTurns(dfHigh));
        while (zeroAt(last) > dfHigh)
            ++last;
        while (zeroAt(last - 1) <= dfHigh)
            --last;
        return k < last ? 0LL : static_cast<long long>(k - last) + 1;
    };
    // Beyond 2^52 half turns the zeros are no longer apart in doubles (nor is --k a step):
    // none can be listed, and no count is exact.
    if (!(std::fabs(kHigh) < ResolvedHalfTurns) ||
        !(std::fabs(halfTurns(dfHigh)) < ResolvedHalfTurns)) {
        list.complete = false;
        list.countable = false;
        return list;
    }
    for (double k = kHigh;; --k) {
        const double df = zeroAt(k);
        if (!(df <= dfHigh)) break;
        if (df < dfLow) continue;
        if (list.defoci.size() == limit) {
            list.complete = false;
            list.count = static_cast<long long>(list.defoci.size()) + countFrom(k);
            return list;
        }
        list.defoci.push_back(df);
    }
    list.count = static_cast<long long>(list.defoci.size());
    return list;
}
