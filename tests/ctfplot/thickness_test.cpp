// The thickness through ctfplot: the square display's samples reach its first node, the Thon
// picture turns flat grey there, and every display without a thickness form refuses it.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;

// The samples of the squared display.
std::vector<std::vector<double>> Csv(Arguments arguments) {
    arguments.insert(arguments.begin(), "--square");
    return CsvSamples(arguments);
}

double Wavelength() {
    std::smatch match;
    const std::string json = RunOk(FreshFolder(), {"--json", "-"}).out;
    EXPECT_TRUE(std::regex_search(json, match, std::regex("\"wavelength_nm\": ([-0-9.e+]+)")));
    return std::stod(match[1]);
}

} // namespace

TEST(Thickness, AtItsFirstNodeTheSquaredCtfIsHalfTheEnvelopeWhateverItsUnit) {
    // Sample 80 is g = 2 nm^-1; xi = pi lambda g^2 t = pi there.
    const double t = 1 / (Wavelength() * 4);
    char nm[32], angstrom[32];
    std::snprintf(nm, sizeof nm, "%.17g", t);
    std::snprintf(angstrom, sizeof angstrom, "%.17gA", t * 10);
    for (const char* given : {nm, angstrom}) {
        const auto rows = Csv({"--thickness", given});
        ASSERT_NEAR(rows[80][0], 2, 1e-12);
        EXPECT_NEAR(rows[80][3] / rows[80][2], 0.5, 1e-9) << given;
    }
    const auto plain = Csv({});
    const auto none = Csv({"--thickness", "0um"});
    EXPECT_EQ(plain, none);
}

TEST(Thickness, OnTheThonPictureTheRingAtTheNodeIsOneGreyWhateverTheAstigmatism) {
    // With astigmatism the defocus, and so S^2, changes round the circle of g = 2 nm^-1
    // (51.2 pixels from the centre of 512 spanning +-10 nm^-1); at the node the average over
    // the depth is half the envelope at every azimuth.
    const double t = 1 / (Wavelength() * 4);
    const auto spread = [](const Arguments& extra) {
        const fs::path folder = FreshFolder();
        Arguments arguments = {"--quiet", "--thon", "thon.png", "--astigmatism", "40"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        RunOk(folder, arguments);
        const QImage image(QString::fromStdString((folder / "thon.png").string()));
        EXPECT_FALSE(image.isNull());
        int lowest = 255, highest = 0;
        for (int k = 0; k < 16; ++k) {
            const double a = k * 2 * 3.14159265358979 / 16;
            const int grey =
                qGray(image.pixel(int(256 + 51.2 * std::cos(a)), int(256 - 51.2 * std::sin(a))));
            lowest = std::min(lowest, grey);
            highest = std::max(highest, grey);
        }
        return highest - lowest;
    };
    EXPECT_GT(spread({}), 40);
    EXPECT_LE(spread({"--thickness", std::to_string(t)}), 3);
}
