/*
 * Computes the CTF at one frequency and defocus with amplitude contrast, phase shift, B-factor and
 * specimen thickness. The extension is first turned into two weights, which combine the sine and
 * cosine of chi; the result is multiplied by the envelopes and, for the squared display, squared
 * and damped by the thickness. An extension that does not reach the curves is handed to
 * EvaluateCtf instead. Nothing is kept between calls, so a loop can work out the weights once and
 * pass them in.
 */
#include "ctf/extended_evaluation.h"

#include <cmath>
#include <numbers>

double BFactorEnvelope(double bFactor, double g) {
    return std::exp(-(bFactor / 100) * g * g / 4);
}

PhaseWeights ExtendedPhaseWeights(const CtfExtension& extension) {
    // phi = quarter * 90 + rest, the rest within 45 degrees: exact, like the turns above.
    const double degrees = PhaseShiftDegrees(extension);
    // For 100 degrees the rest is 10 and the quarter 1, so the sine becomes cos(10) and the cosine
    // -sin(10). The mask also folds negative turns: -90 gives quarter -1, which becomes 3, hence
    // sine -1 and cosine 0.
    const double rest = std::remainder(degrees, 90.0);
    const int quarter = static_cast<int>(std::lround((degrees - rest) / 90)) & 3;
    // An angle, not a term of the fitted model: the full double pi.
    const double s = std::sin(rest * std::numbers::pi / 180);
    const double c = std::cos(rest * std::numbers::pi / 180);
    const double sines[4] = {s, c, -s, -c};
    const double cosines[4] = {c, -s, -c, s};
    const double sinPhi = sines[quarter];
    const double cosPhi = cosines[quarter];
    // cos and sin of phi + asin W, with cos(asin W) = sqrt(1 - W^2).
    const double w = extension.amplitudeContrast;
    // W must lie within -1 to 1, or the root is NaN. W = 0.6 with phi = 0 gives the weights 0.8
    // and 0.6.
    const double root = std::sqrt(1 - w * w);
    return {root * cosPhi - w * sinPhi, root * sinPhi + w * cosPhi};
}

double ExtendedPhaseSine(double chi, const PhaseWeights& weights) {
    return weights.sineWeight * std::sin(chi) - weights.cosineWeight * std::cos(chi);
}

CtfPoint EvaluateExtendedCtf(const CtfCoefficients& c, const CtfExtension& extension, double g,
                             double df, CtfKind kind, ValueScale scale) {
    if (!ExtendsCurves(extension)) return EvaluateCtf(c, g, df, kind, scale);
    return EvaluateExtendedCtf(c, extension, ExtendedPhaseWeights(extension), g, df, kind, scale);
}

CtfPoint EvaluateExtendedCtf(const CtfCoefficients& c, const CtfExtension& extension,
                             const PhaseWeights& weights, double g, double df, CtfKind kind,
                             ValueScale scale) {
    // Tested again because loops call this overload directly; the weights are then ignored.
    if (!ExtendsCurves(extension)) return EvaluateCtf(c, g, df, kind, scale);

    const CtfTerms t = EvaluateCtfTerms(c, g, df);
    const double s = kind == CtfKind::Phase ? ExtendedPhaseSine(t.chi, weights) : std::cos(t.chi);
    const double envelope = t.ej * t.ed * BFactorEnvelope(extension.bFactor, g);
    // The linear display returns before the thickness is looked at.
    if (scale == ValueScale::Linear) return {envelope, envelope * s};
    const double squared = envelope * envelope;
    if (extension.thickness == 0) return {squared, squared * s * s};
    const double xi = std::numbers::pi * c.wavelength * g * g * extension.thickness;
    return {squared, squared * ThicknessSquare(s, xi)};
}

double ThicknessSquare(double s, double xi) {
    // Keeps 0 / 0 out of the sinc. As xi grows the sinc tends to 0 and the result to 1/2, whatever
    // s is.
    if (xi == 0) return s * s;
    const double sinc = std::sin(xi) / xi;
    return (1 - sinc) / 2 + sinc * s * s;
}

double PhaseCtfValue(const PhaseCtfModel& model, double g, double df) {
    const double chi = PhaseShiftChi(model.wavelength, model.csNm, g, df);
    // Only W and phi are filled in; the other extension fields keep their defaults.
    CtfExtension extension;
    extension.amplitudeContrast = model.amplitudeContrast;
    extension.phaseShift = model.phaseShiftDegrees;
    if (!ExtendsCurves(extension)) return std::sin(chi);
    return ExtendedPhaseSine(chi, ExtendedPhaseWeights(extension));
}
