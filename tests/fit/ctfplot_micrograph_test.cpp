// The fit on micrographs that ctfplot simulates: a different specimen (amorphous carbon, a
// weak phase object) and the window's envelopes, read back from ctfplot's MRC file.
#include "fit/ctf_fit.h"
#include "fit/tile_power.h"
#include "image/image_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct Case {
    const char* name;
    double kv, pixelA, meanNm, astigmatismNm, angleDeg, phaseDeg;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case Cases[] = {
    {"0.8 um, no astigmatism", 300, 1.0, 800, 0, 0, 0},
    {"2 um, 80 nm at 40 deg", 300, 1.0, 2000, 80, 40, 0},
    {"3 um, 120 nm at 120 deg, 200 kV, 1.5 A", 200, 1.5, 3000, 120, 120, 0},
    {"phase plate 90 deg, 1.2 um, 60 nm at 75 deg", 300, 1.2, 1200, 60, 75, 90},
};

class CtfplotMicrograph : public testing::TestWithParam<Case> {};

TEST_P(CtfplotMicrograph, FitsWhatCtfplotSimulated) {
    const Case& c = GetParam();
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("fit_ctfplot_" + std::to_string(getpid()) + ".mrc");
    // A field-emission gun's envelopes, so that the rings reach the fitted band's end.
    const std::string command =
        std::string(CTFPLOT) + " --quiet --micrograph " + file.string() + " --voltage " +
        std::to_string(c.kv) + " --cs 2.7 --amplitude-contrast 0.07" +
        " --alpha 0.02 --de 0.5 --defocus " + std::to_string(c.meanNm) + " --astigmatism " +
        std::to_string(c.astigmatismNm) + " --astigmatism-angle " + std::to_string(c.angleDeg) +
        " --phase-shift " + std::to_string(c.phaseDeg) + " --pixel-size " +
        std::to_string(c.pixelA) + " --dose 30 --specimen-contrast 0.2 --seed 5";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ImageFileContents read = ReadImageFile(file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(read.error, "");
    ASSERT_NEAR(read.image.pixelSizeA, c.pixelA, 1e-4);

    FitSettings settings;
    settings.pixelSizeNm = read.image.pixelSizeA / 10;
    settings.voltageKv = c.kv;
    settings.searchPhaseShift = c.phaseDeg != 0;
    const FitResult r = FitCtf(ComputePowerSpectrum(read.image, settings.box), settings);
    const double mean = (r.defocusUNm + r.defocusVNm) / 2;
    const double astigmatism = r.defocusUNm - r.defocusVNm;
    std::printf("%s: mean %.1f nm (%+.2f), astigmatism %.1f nm (%+.2f), angle %.1f deg, phase "
                "%.1f deg, score %.3f, resolution %.2f nm\n",
                c.name, mean, mean - c.meanNm, astigmatism, astigmatism - c.astigmatismNm,
                r.angleDeg, r.phaseShiftDeg, r.score, r.resolutionNm);
    EXPECT_NEAR(mean, c.meanNm, std::max(5.0, 0.005 * c.meanNm));
    EXPECT_NEAR(astigmatism, c.astigmatismNm, 10);
    if (c.astigmatismNm >= 30) {
        double off = std::fmod(std::fabs(r.angleDeg - c.angleDeg), 180);
        EXPECT_LE(std::min(off, 180 - off), 3);
    }
    if (c.phaseDeg != 0) {
        double off = std::fmod(std::fabs(r.phaseShiftDeg - c.phaseDeg), 180);
        EXPECT_LE(std::min(off, 180 - off), 5);
    }
    EXPECT_TRUE(r.confident);
}

INSTANTIATE_TEST_SUITE_P(Ctfplot, CtfplotMicrograph, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// ctfplot's start-up illumination angle damps the rings of 3 um to a hundredth within a few
// of them: under so steep an envelope the tiles' blur moves every ring outwards, which pulled
// the mean defocus 0.14 % low. Noiseless, so that only that bias is left (and the 0.03 % of
// ctfplot's rounded wavelength constant).
TEST(CtfplotMicrograph, SteepCoherenceEnvelopeLeavesNoDefocusBias) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("fit_envelope_" + std::to_string(getpid()) + ".mrc");
    const std::string command = std::string(CTFPLOT) + " --quiet --micrograph " + file.string() +
                                " --eo 300 --cs 2.7 --defocus 3000 --amplitude-contrast 0.07" +
                                " --size 2048x2048 --pixel-size 1.0 --dose 0 --seed 5";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ImageFileContents read = ReadImageFile(file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(read.error, "");

    FitSettings settings;
    settings.pixelSizeNm = read.image.pixelSizeA / 10;
    settings.voltageKv = 300;
    const FitResult r = FitCtf(ComputePowerSpectrum(read.image, settings.box), settings);
    EXPECT_NEAR((r.defocusUNm + r.defocusVNm) / 2, 3000, 0.0006 * 3000);
}

} // namespace
