#include "ctf/readouts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// chi = ModelPi * x with x = a * g^4 - b * g^2 (a = Cs lambda^3 / 2, b = DF lambda); sin and
// cos see the true pi, so the CTF is zero where x is a multiple of this step.
constexpr double ZeroStep = std::numbers::pi / ModelPi;

// Where the zeros of the kind lie in x: offset + k * ZeroStep for every integer k.
double ZeroOffset(CtfKind kind) {
    return kind == CtfKind::Phase ? 0 : 0.5 * ZeroStep;
}

// The positive roots u of a u^2 - b u = t, in the form that keeps their digits.
std::vector<double> PositiveRoots(double a, double b, double t) {
    std::vector<double> roots;
    if (a == 0) {
        if (b != 0) roots.push_back(-t / b);
    } else {
        const double discriminant = b * b + 4 * a * t;
        if (discriminant < 0) return {};
        const double q = 0.5 * (b + std::copysign(std::sqrt(discriminant), b));
        roots.push_back(q / a);
        if (q != 0) roots.push_back(-t / q);
    }
    std::erase_if(roots, [](double u) { return !(u > 0) || !std::isfinite(u); });
    return roots;
}

double Envelope(const CtfCoefficients& c, double g, double defocus) {
    return EvaluateCtf(c, g, defocus, CtfKind::Phase, ValueScale::Linear).envelope;
}

} // namespace

std::optional<double> FirstZeroFrequency(const CtfCoefficients& c, double defocus, CtfKind kind) {
    const double lambda = c.wavelength;
    const double a = 0.5 * c.csNm * lambda * lambda * lambda;
    const double b = defocus * lambda;
    // x starts at 0 for g = 0; before it meets any other zero it has to reach the nearest
    // zero on either side of 0, or come back to 0 itself.
    const double offset = ZeroOffset(kind);
    const double nearest[] = {offset - ZeroStep, offset, offset + ZeroStep};
    std::optional<double> first;
    for (double t : nearest)
        for (double u : PositiveRoots(a, b, t))
            if (!first || u < *first) first = u;
    if (!first) return std::nullopt;
    return std::sqrt(*first);
}

std::optional<double> InformationLimitFrequency(const CtfCoefficients& c, double defocus) {
    const double limit = std::exp(-2.0);
    auto below = [&](double g) { return Envelope(c, g, defocus) <= limit; };
    double high = 1;
    while (!below(high)) {
        high *= 2;
        if (high > 1e6) return std::nullopt;
    }
    // The envelope need not fall steadily (Ej comes back to 1 where Cs lambda^2 g^2 = DF),
    // so the first fall is looked for on a fine grid before it is narrowed down.
    constexpr int Steps = 4096;
    double low = 0;
    for (int i = 1; i <= Steps; ++i) {
        const double g = high * i / Steps;
        if (below(g)) {
            high = g;
            break;
        }
        low = g;
    }
    for (;;) {
        const double middle = 0.5 * (low + high);
        if (middle <= low || middle >= high) return high;
        (below(middle) ? high : low) = middle;
    }
}

ZeroDefoci ZeroDefociAt(const CtfCoefficients& c, double g, double dfLow, double dfHigh,
                        CtfKind kind, std::size_t limit) {
    ZeroDefoci zeros;
    const double lambda = c.wavelength;
    const double u = g * g;
    const double slope = lambda * u; // x falls by this for each nm of defocus
    if (!(slope > 0) || !(dfLow <= dfHigh)) return zeros;
    const double start = 0.5 * c.csNm * lambda * lambda * lambda * u * u;
    const double offset = ZeroOffset(kind);
    // x runs from xHigh at dfLow down to xLow at dfHigh; k counts the zeros in x.
    const double xHigh = start - dfLow * slope;
    const double xLow = start - dfHigh * slope;
    const double kHigh = std::floor((xHigh - offset) / ZeroStep);
    const double kLow = std::ceil((xLow - offset) / ZeroStep);
    if (!std::isfinite(kHigh - kLow) || kHigh < kLow) return zeros;
    zeros.count = static_cast<long long>(kHigh - kLow) + 1;
    for (double k = kHigh; k >= kLow && zeros.defoci.size() < limit; --k) {
        const double df = (start - (offset + k * ZeroStep)) / slope;
        if (df >= dfLow && df <= dfHigh) zeros.defoci.push_back(df);
    }
    return zeros;
}
