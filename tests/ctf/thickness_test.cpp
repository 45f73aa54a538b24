// The specimen thickness's modulation of the squared CTF, against its formula at worked
// points: 1/2 (1 - sinc(xi) cos 2a) with xi = pi lambda g^2 t, computed here from chi.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/extended_evaluation.h"
#include "tests/ctf/default_coefficients.h"

namespace {

constexpr double Pi = std::numbers::pi;

// The averaged square written from the argument a of S = sin(a) itself.
double Averaged(double a, double xi) {
    const double sinc = xi == 0 ? 1 : std::sin(xi) / xi;
    return 0.5 * (1 - sinc * std::cos(2 * a));
}

} // namespace

TEST(Thickness, EqualsTheFormulaAtWorkedPointsAndIsOneHalfAtItsFirstNode) {
    const struct {
        double a;
        double xi;
        double expected;
    } points[] = {
        {0.3, 0, std::sin(0.3) * std::sin(0.3)},                     // no thickness: S^2
        {Pi / 2, Pi / 2, 0.5 * (1 + 2 / Pi)},                        // a crest, sinc = 2/pi
        {0, Pi / 2, 0.5 * (1 - 2 / Pi)},                             // a zero no longer dark
        {1.1, Pi, 0.5},                                              // the first node: flat grey
        {0.4, 3 * Pi / 2, 0.5 * (1 + 2 / (3 * Pi) * std::cos(0.8))}, // past it, inverted
    };
    for (const auto& p : points) {
        EXPECT_NEAR(ThicknessSquare(std::sin(p.a), p.xi), p.expected, 1e-15) << p.a << ' ' << p.xi;
        EXPECT_NEAR(ThicknessSquare(std::sin(p.a), p.xi), Averaged(p.a, p.xi), 1e-15);
    }
}

TEST(Thickness, ReachesTheSquaredCtfWithTheExtendedModelsArgument) {
    const CtfCoefficients c = DefaultCoefficients();
    CtfExtension extension;
    extension.amplitudeContrast = 0.1;
    extension.phaseShift = 30;
    extension.thickness = 80;
    for (double g : {0.5, 1.5, 2.0, 3.7}) {
        const double df = 60;
        const CtfTerms t = EvaluateCtfTerms(c, g, df);
        // S = sin(chi - phi - asin W): a is that argument.
        const double a = t.chi - 30 * Pi / 180 - std::asin(0.1);
        const double xi = Pi * c.wavelength * g * g * 80;
        const CtfPoint point =
            EvaluateExtendedCtf(c, extension, g, df, CtfKind::Phase, ValueScale::Square);
        EXPECT_NEAR(point.ctf / point.envelope, Averaged(a, xi), 1e-12) << g;
        // The envelope is the plain one: thickness damps no amplitude of its own.
        CtfExtension thin = extension;
        thin.thickness = 0;
        EXPECT_EQ(point.envelope,
                  EvaluateExtendedCtf(c, thin, g, df, CtfKind::Phase, ValueScale::Square).envelope);
    }
}
