// The fit's fast model against the program's own extended CTF and against the physics it
// rests on.
#include "ctf/ctf_extension.h"
#include "ctf/extended_evaluation.h"
#include "ctf/thon_picture.h"
#include "fit/band_score.h"
#include "fit/fit_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(FitModel, TheWavelengthIsTheRelativisticOneToSixFigures) {
    // lambda = h c / sqrt(E (E + 2 m c^2)), E the kinetic energy, from the tables' values.
    struct Row {
        double kv, picometres;
    } rows[] = {{100, 3.70144}, {120, 3.34922}, {200, 2.50793}, {300, 1.96875}};
    for (Row r : rows)
        EXPECT_NEAR(RelativisticWavelengthNm(r.kv) * 1000, r.picometres, 5e-5) << r.kv << " kV";
}

TEST(FitModel, CosTwoPiHoldsOverTheTurnsOfAWholeSpectrum) {
    double worst = 0;
    for (double t = -300; t <= 300; t += 0.000731)
        worst = std::max(worst, std::fabs(double(CosTwoPi(float(t))) -
                                          std::cos(2 * std::numbers::pi * double(float(t)))));
    EXPECT_LT(worst, 2e-6);
}

// S^2 of the fit at a pixel equals the square of ctf/'s extended phase CTF there: the same
// sign of the phase shift and of the amplitude contrast, the same astigmatism convention.
TEST(FitModel, SquaredEqualsTheProgramsExtendedPhaseCtfAtAstigmaticPoints) {
    struct Row {
        double kv, csMm, w, phaseDeg, meanNm, uMinusVNm, angleDeg;
    } rows[] = {
        {300, 2.7, 0.07, 0, 1500, 0, 0},     {300, 2.7, 0.07, 90, 800, 120, 30},
        {200, 2.0, 0.1, 45, 3000, 200, 160}, {300, 0.01, 0, 0, 500, 40, 95},
        {120, 1.4, 0.15, 120, 2200, 80, 60},
    };
    for (const Row& r : rows) {
        const FitModelTerms terms = MakeFitModelTerms(r.kv, r.csMm, r.w);
        const double half = r.uMinusVNm / 2, angle = r.angleDeg * std::numbers::pi / 180;
        const FitModel model{r.meanNm, half * std::cos(2 * angle), half * std::sin(2 * angle),
                             r.phaseDeg * std::numbers::pi / 180};
        const ModelArgument argument = ArgumentOf(terms, model);
        const PhaseCtfModel reference{RelativisticWavelengthNm(r.kv), r.csMm * 1e6, r.w,
                                      r.phaseDeg};
        CtfExtension astigmatism;
        astigmatism.astigmatism = r.uMinusVNm;
        astigmatism.astigmatismAngle = r.angleDeg;
        for (double gx = -3; gx <= 3; gx += 0.37)
            for (double gy = -3; gy <= 3; gy += 0.41) {
                const double g2 = gx * gx + gy * gy;
                if (g2 == 0) continue;
                const double s = PhaseCtfValue(reference, std::sqrt(g2),
                                               AzimuthDefocus(astigmatism, r.meanNm, gx, gy));
                const float m = ModelAt(argument, float(g2), float((gx * gx - gy * gy) / g2),
                                        float(2 * gx * gy / g2));
                ASSERT_NEAR((1 + m) / 2, s * s, 2e-4)
                    << r.kv << " kV, phi " << r.phaseDeg << ", g (" << gx << ", " << gy << ")";
            }
    }
}

} // namespace
