// The fit recovers what an independent simulation put into a micrograph, over the range of
// defocus, astigmatism, phase plate, dose, pixel size and voltage that data sets have, and
// says when a micrograph holds no rings.
#include "fit/ctf_fit.h"
#include "fit/tile_power.h"
#include "micrograph_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    double kv, pixelA, uNm, vNm, angleDeg, phaseDeg, dose;
    int box;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Of two angles of a period, the distance.
double AngleApart(double a, double b, double period) {
    double d = std::fmod(std::fabs(a - b), period);
    return std::min(d, period - d);
}

FitSettings SettingsFor(const Case& c) {
    FitSettings settings;
    settings.pixelSizeNm = c.pixelA / 10;
    settings.voltageKv = c.kv;
    settings.box = c.box;
    settings.searchPhaseShift = c.phaseDeg != 0;
    return settings;
}

FitResult Fit(const Case& c, unsigned seed) {
    Simulation s;
    s.pixelSizeA = c.pixelA;
    s.voltageKv = c.kv;
    s.defocusUNm = c.uNm;
    s.defocusVNm = c.vNm;
    s.angleDeg = c.angleDeg;
    s.phaseShiftDeg = c.phaseDeg;
    s.dosePerA2 = c.dose;
    s.seed = seed;
    return FitCtf(ComputePowerSpectrum(SimulateMicrograph(s), c.box, 0), SettingsFor(c));
}

// One row a micrograph; the printed line is the row of the accuracy table.
const Case Cases[] = {
    {"0.5 um, no astigmatism", 300, 1.0, 500, 500, 0, 0, 30, 512},
    {"0.5 um, 50 nm at 30 deg", 300, 1.0, 525, 475, 30, 0, 30, 512},
    {"1 um, 200 nm at 150 deg, 200 kV", 200, 1.0, 1100, 900, 150, 0, 40, 512},
    {"1.5 um, 30 nm at 80 deg, dose 10", 300, 1.0, 1515, 1485, 80, 0, 10, 512},
    {"2 um, 100 nm at 60 deg, 0.8 A", 300, 0.8, 2050, 1950, 60, 0, 40, 512},
    {"2.5 um, 60 nm at 105 deg, 2 A, dose 60", 300, 2.0, 2530, 2470, 105, 0, 60, 512},
    {"3 um, 200 nm at 0 deg, 1.3 A, 200 kV", 200, 1.3, 3100, 2900, 0, 0, 20, 512},
    {"4 um, no astigmatism", 300, 1.0, 4000, 4000, 0, 0, 30, 512},
    {"4 um, 150 nm at 135 deg, dose 10", 300, 1.0, 4075, 3925, 135, 0, 10, 512},
    {"phase plate 90 deg, 0.6 um", 300, 1.0, 600, 600, 0, 90, 30, 512},
    {"phase plate 90 deg, 1 um, 80 nm at 45 deg, 200 kV", 200, 1.2, 1040, 960, 45, 90, 40, 512},
    {"phase plate 90 deg, 3 um, 40 nm at 170 deg, 1.6 A", 300, 1.6, 3020, 2980, 170, 90, 50, 512},
    {"box 256, 1.5 um, 120 nm at 20 deg", 300, 1.0, 1560, 1440, 20, 0, 30, 256},
    // Beyond the usual: the default restraint must leave a strong astigmatism alone.
    {"3 um, 400 nm at 120 deg", 300, 1.0, 3200, 2800, 120, 0, 30, 512},
};

class CtfFitAccuracy : public testing::TestWithParam<Case> {};

TEST_P(CtfFitAccuracy, RecoversDefocusAstigmatismAngleAndPhase) {
    const Case& c = GetParam();
    const FitResult r = Fit(c, 11);
    const double mean = (c.uNm + c.vNm) / 2, astigmatism = c.uNm - c.vNm;
    const double fittedMean = (r.defocusUNm + r.defocusVNm) / 2;
    const double fittedAstigmatism = r.defocusUNm - r.defocusVNm;
    const double defocusTolerance = std::max(5.0, 0.005 * mean);
    std::printf("%s: mean %.1f nm (%+.2f), astigmatism %.1f nm (%+.2f), angle %.1f deg "
                "(%.2f off), phase %.1f deg, score %.3f, resolution %.2f nm\n",
                c.name, fittedMean, fittedMean - mean, fittedAstigmatism,
                fittedAstigmatism - astigmatism, r.angleDeg,
                astigmatism >= 30 ? AngleApart(r.angleDeg, c.angleDeg, 180) : 0.0, r.phaseShiftDeg,
                r.score, r.resolutionNm);
    EXPECT_NEAR(r.defocusUNm, c.uNm, defocusTolerance);
    EXPECT_NEAR(r.defocusVNm, c.vNm, defocusTolerance);
    EXPECT_NEAR(fittedAstigmatism, astigmatism, 10);
    if (astigmatism >= 30) {
        EXPECT_LE(AngleApart(r.angleDeg, c.angleDeg, 180), 3);
    }
    if (c.phaseDeg != 0) {
        EXPECT_LE(AngleApart(r.phaseShiftDeg, c.phaseDeg, 180), 5);
    }
    EXPECT_TRUE(r.confident);
    EXPECT_GE(r.defocusUNm, r.defocusVNm);
}

INSTANTIATE_TEST_SUITE_P(SimulatedMicrographs, CtfFitAccuracy, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Pure noise, with and without a phase search, at both boxes: far more trial models than
// in any one fit of a micrograph with rings, and none of them may pass for a fit.
TEST(CtfFitNoise, PureNoiseGivesALowScoreAndNoConfidentDefocus) {
    unsigned seed = 0;
    for (int box : {256, 512})
        for (bool phase : {false, true}) {
            Simulation s;
            s.phaseContrast = 0;
            s.seed = ++seed;
            Case c{"noise", 300, 1.0, 0, 0, 0, phase ? 90.0 : 0.0, 30, box};
            FitResult r =
                FitCtf(ComputePowerSpectrum(SimulateMicrograph(s), box, 0), SettingsFor(c));
            EXPECT_FALSE(r.confident) << "box " << box << " seed " << seed << " score " << r.score;
            EXPECT_LT(r.score, 0.2) << "box " << box << " seed " << seed;
        }
}

// Rings that fade into the noise: the fit may lose them, but then it must say so. A
// confident defocus is a right one at every contrast.
class CtfFitWeakRings : public testing::TestWithParam<double> {};

TEST_P(CtfFitWeakRings, IsConfidentOnlyWhenRight) {
    for (double mean : {800.0, 2500.0, 4000.0}) {
        Simulation s;
        s.defocusUNm = mean + 20;
        s.defocusVNm = mean - 20;
        s.angleDeg = 30;
        s.dosePerA2 = 10;
        s.phaseContrast = GetParam();
        FitSettings settings;
        settings.pixelSizeNm = s.pixelSizeA / 10;
        FitResult r =
            FitCtf(ComputePowerSpectrum(SimulateMicrograph(s), settings.box, 0), settings);
        double fitted = (r.defocusUNm + r.defocusVNm) / 2;
        std::printf("contrast %.2f, %.0f nm: mean %.1f, astigmatism %.1f, score %.3f, "
                    "resolution %.2f nm, %s\n",
                    GetParam(), mean, fitted, r.defocusUNm - r.defocusVNm, r.score, r.resolutionNm,
                    r.confident ? "confident" : "not confident");
        // Only the defocus: how well rings that end at 1 nm fix a small astigmatism is a
        // matter of their reach, not of confidence.
        if (r.confident) {
            EXPECT_NEAR(fitted, mean, 0.005 * mean) << mean;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PhaseContrast, CtfFitWeakRings, testing::Values(0.02, 0.03, 0.04, 0.05),
                         [](const testing::TestParamInfo<double>& info) {
                             return "rms_phase_" + std::to_string(int(info.param * 100 + 0.5)) +
                                    "_hundredths";
                         });

} // namespace
