// The parts of a fit that ctffit draws and writes: the rotational averages, the per-ring
// agreement and the diagnostic spectrum, laid out as their comments say.
#include "fit/ctf_fit.h"
#include "fit/tile_power.h"
#include "micrograph_simulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return ab / std::sqrt(aa * bb);
}

class CtfFitOutputs : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        Simulation s;
        s.defocusUNm = 1850;
        s.defocusVNm = 1750;
        s.angleDeg = 60;
        settings.pixelSizeNm = s.pixelSizeA / 10;
        spectrum = ComputePowerSpectrum(SimulateMicrograph(s), settings.box, 0);
        result = FitCtf(spectrum, settings);
    }
    static FitSettings settings;
    static PowerSpectrum spectrum;
    static FitResult result;
};
FitSettings CtfFitOutputs::settings;
PowerSpectrum CtfFitOutputs::spectrum;
FitResult CtfFitOutputs::result;

TEST_F(CtfFitOutputs, TheAveragesRunFromZeroToNyquistAndAgreeInsideTheBand) {
    const std::size_t n = std::size_t(settings.box / 2 + 1);
    ASSERT_EQ(result.frequencyPerNm.size(), n);
    ASSERT_EQ(result.measuredAverage.size(), n);
    ASSERT_EQ(result.modelAverage.size(), n);
    ASSERT_EQ(result.ringAgreement.size(), n);
    EXPECT_DOUBLE_EQ(result.frequencyPerNm.back(), 1 / (2 * settings.pixelSizeNm));
    // Nothing inside the low-resolution limit: 3 nm is bin 17 of a 512 box at 0.1 nm.
    for (std::size_t k = 0; k < 17; ++k) {
        EXPECT_EQ(result.measuredAverage[k], 0.0) << k;
        EXPECT_EQ(result.modelAverage[k], 0.0) << k;
    }
    std::vector<double> measured(result.measuredAverage.begin() + 18,
                                 result.measuredAverage.begin() + 100);
    std::vector<double> model(result.modelAverage.begin() + 18, result.modelAverage.begin() + 100);
    EXPECT_GT(Correlation(measured, model), 0.8);
    // The rings agree out to the fit resolution and the agreement there passes the threshold.
    const std::size_t last =
        std::size_t(std::lround(1 / (result.resolutionNm * result.frequencyPerNm[1])));
    EXPECT_GE(result.ringAgreement[last], RingAgreementThreshold);
    EXPECT_LT(result.resolutionNm, 0.6);
}

TEST_F(CtfFitOutputs, TheDiagnosticHoldsTheDataLeftAndTheModelRightAsPointMirrors) {
    const int box = settings.box, c = box / 2;
    ASSERT_EQ(result.diagnostic.size(), std::size_t(box) * box);
    auto at = [&](int kx, int ky) {
        return double(result.diagnostic[std::size_t(ky + c) * box + kx + c]);
    };
    // Zero inside the low-resolution limit.
    for (int ky = -10; ky <= 10; ++ky)
        for (int kx = -10; kx <= 10; ++kx)
            ASSERT_EQ(at(kx, ky), 0.0) << kx << "," << ky;
    // The model at (kx, ky), kx > 0, against the data at its mirror (-kx, -ky), and against the
    // data at the mirror across the y axis (-kx, ky), which with astigmatism at 60 degrees is
    // a different direction and must agree less.
    std::vector<double> model, mirrored, reflected;
    for (int ky = -c + 1; ky < c; ++ky)
        for (int kx = 1; kx < c; ++kx) {
            double r = std::hypot(kx, ky);
            if (r < 20 || r > 100) continue;
            model.push_back(at(kx, ky));
            mirrored.push_back(at(-kx, -ky));
            reflected.push_back(at(-kx, ky));
        }
    const double agree = Correlation(model, mirrored);
    EXPECT_GT(agree, 0.5);
    EXPECT_GT(agree, Correlation(model, reflected) + 0.05);
}

} // namespace
