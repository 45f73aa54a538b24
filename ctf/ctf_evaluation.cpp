/*
 * Evaluates the CTF model in two stages. DeriveCtfCoefficients brings the microscope parameters to
 * nm, and EvaluateCtf then works from those coefficients, combining the envelopes and chi that
 * EvaluateCtfTerms returns. ScherzerDefocus needs no coefficients and takes eo and cs directly.
 */
#include "ctf/ctf_evaluation.h"

#include <cmath>

CtfCoefficients DeriveCtfCoefficients(const EmParametersRecord& parameters) {
    const double eo = parameters.eo;
    CtfCoefficients c;
    // With eo = 200 the root is taken of 200 + 39.12, which gives 0.002507 nm.
    c.wavelength = 0.03877 / std::sqrt(eo + eo * (eo * 0.000978));
    c.q0 = parameters.alpha / (c.wavelength * 1000);
    c.csNm = parameters.cs * 1000000;
    const double h = parameters.dIOverI * 1000000;
    const double v = parameters.dVOverV * 1000000;
    const double e = parameters.dE * 1000 / eo;
    // cc needs no conversion of its own here: h, v and e already carry the factor 1000000 that cs
    // gets above.
    c.focusSpread = std::sqrt(4 * h * h + v * v + e * e) * parameters.cc;
    return c;
}

double ScherzerDefocus(double eo, double cs) {
    return std::sqrt(cs * 0.03877) * 1200 / std::pow(eo + eo * eo * 0.000978, 0.25);
}

double PhaseShiftChi(double wavelength, double csNm, double g, double df) {
    const double lambda = wavelength;
    const double g2 = g * g;
    return ModelPi * (0.5 * csNm * (lambda * lambda) * lambda * (g2 * g2) - df * lambda * g2);
}

CtfTerms EvaluateCtfTerms(const CtfCoefficients& c, double g, double df) {
    const double lambda = c.wavelength;
    const double lambda2 = lambda * lambda;
    const double q02 = c.q0 * c.q0;
    const double delta2 = c.focusSpread * c.focusSpread;
    const double g2 = g * g;
    const double g4 = g2 * g2;
    const double pi2 = ModelPi * ModelPi;

    // At least 1, so the divisions by d below are always defined.
    const double d = 1 + pi2 * lambda2 * q02 * delta2 * g2;
    // Proportional to chi's slope along g divided by g: where it is 0, chi is stationary and ej is
    // 1.
    const double aberration = c.csNm * lambda2 * g2 - df;
    const double ej = std::exp(-pi2 * q02 * aberration * aberration * lambda2 * g2 / d);
    const double ed = std::exp(-pi2 * lambda2 * delta2 * g4 / (4 * d));
    return {ej, ed, PhaseShiftChi(c.wavelength, c.csNm, g, df)};
}

CtfPoint EvaluateCtf(const CtfCoefficients& c, double g, double df, CtfKind kind,
                     ValueScale scale) {
    const CtfTerms t = EvaluateCtfTerms(c, g, df);
    const double s = kind == CtfKind::Phase ? std::sin(t.chi) : std::cos(t.chi);

    // The factor 2 of T = 2 E S is left out. With ej * ed = 0.5 and s = 0.6 the linear value is
    // 0.3 and the squared one 0.09; PlottedValueFactor turns these into 0.6 and 0.36.
    if (scale == ValueScale::Linear) return {t.ej * t.ed, t.ej * t.ed * s};
    const double envelope = t.ej * t.ej * t.ed * t.ed;
    return {envelope, envelope * s * s};
}
