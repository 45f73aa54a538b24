#include "ctf/extended_evaluation.h"

#include <cmath>
#include <numbers>

double BFactorEnvelope(double bFactor, double g) {
    return std::exp(-(bFactor / 100) * g * g / 4);
}

double PhaseShiftRadians(const CtfExtension& extension) {
    // An angle, not a term of the fitted model: the full double pi.
    return PhaseShiftDegrees(extension) * std::numbers::pi / 180;
}

CtfPoint EvaluateExtendedCtf(const CtfCoefficients& c, const CtfExtension& extension, double g,
                             double df, CtfKind kind, ValueScale scale) {
    if (!ExtendsCurves(extension)) return EvaluateCtf(c, g, df, kind, scale);

    const CtfTerms t = EvaluateCtfTerms(c, g, df);
    double s = std::cos(t.chi);
    if (kind == CtfKind::Phase) {
        const double w = extension.amplitudeContrast;
        const double shifted = t.chi + PhaseShiftRadians(extension);
        s = std::sqrt(1 - w * w) * std::sin(shifted) + w * std::cos(shifted);
    }
    const double envelope = t.ej * t.ed * BFactorEnvelope(extension.bFactor, g);
    if (scale == ValueScale::Linear) return {envelope, envelope * s};
    const double squared = envelope * envelope;
    return {squared, squared * s * s};
}
