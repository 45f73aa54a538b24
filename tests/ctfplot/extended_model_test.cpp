// The extended model through the built ctfplot: its options reach the samples, the readouts
// and the two pictures, and with every value at zero nothing changes.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/defocus_map.h"
#include "ctf/em_parameters.h"
#include "tests/ctf/area_mean.h"
#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;

double JsonNumber(const std::string& json, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(json, match, std::regex("\"" + key + "\": ([-0-9.e+]+)"))) {
        ADD_FAILURE() << key << " missing in " << json;
        return 0;
    }
    return std::stod(match[1]);
}

double FirstZeroNm(const Arguments& arguments) {
    Arguments all = {"--json", "-"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return JsonNumber(RunOk(FreshFolder(), all).out, "first_zero_nm");
}

QImage Picture(const fs::path& folder, const std::string& name) {
    QImage image(QString::fromStdString((folder / name).string()));
    EXPECT_FALSE(image.isNull()) << name;
    return image;
}

// Every output of a run, read back.
std::vector<std::string> AllOutputs(const Arguments& extra) {
    const fs::path folder = FreshFolder();
    Arguments arguments = {"-o", "g.png", "--csv", "s.csv", "--json", "r.json"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const std::string lines = RunOk(folder, arguments).out;
    Arguments bmp = {"-o", "g.bmp", "--quiet"};
    bmp.insert(bmp.end(), extra.begin(), extra.end());
    RunOk(folder, bmp);
    std::vector<std::string> outputs{lines};
    for (const char* name : {"g.png", "s.csv", "r.json", "g.bmp"})
        outputs.push_back(ReadFile(folder / name));
    return outputs;
}

TEST(ExtendedModel, AtZeroEveryOutputIsThePlainModelsByteForByte) {
    const Arguments zeros = {"--amplitude-contrast", "0", "--phase-shift", "0",
                             "--b-factor",           "0", "--astigmatism", "0",
                             "--astigmatism-angle",  "0"};
    for (const Arguments& graph : {Arguments{}, Arguments{"--graph", "df", "--square"}}) {
        Arguments extended = graph;
        extended.insert(extended.end(), zeros.begin(), zeros.end());
        EXPECT_EQ(AllOutputs(graph), AllOutputs(extended)) << (graph.empty() ? "g" : "df");
    }
}

TEST(ExtendedModel, AtZeroTheSamplesAtTwoAndFivePerNmAreTheKnownOnes) {
    const auto rows =
        CsvSamples({"--amplitude-contrast", "0", "--phase-shift", "0", "--b-factor", "0"});
    ASSERT_EQ(rows.size(), 401u);
    EXPECT_NEAR(rows[80][2], 2 * 0.99289748, 2e-8);
    EXPECT_NEAR(rows[80][3], -1.9617623, 2e-7);
    EXPECT_NEAR(rows[200][2], 2 * 0.67932895, 2e-8);
    EXPECT_NEAR(rows[200][3], 2 * 0.30709537, 2e-8);
}

TEST(ExtendedModel, UnderfocusPositiveAPlus90DegreePlateGivesMinusTheAmplitudeCtf) {
    for (const char* graph : {"g", "df"}) {
        const auto shifted = CsvSamples({"--graph", graph, "--phase-shift", "90"});
        const auto amplitude = CsvSamples({"--graph", graph, "--amplitude"});
        ASSERT_EQ(shifted.size(), amplitude.size());
        const std::size_t ctf = shifted[0].size() - 1;
        for (std::size_t i = 0; i < shifted.size(); ++i) {
            EXPECT_EQ(shifted[i][ctf - 1], amplitude[i][ctf - 1]) << graph << ' ' << i;
            EXPECT_EQ(shifted[i][ctf], -amplitude[i][ctf]) << graph << ' ' << i;
        }
    }
}

TEST(ExtendedModel, UnderfocusPositiveAmplitudeContrastAddsToThePhaseContrast) {
    // Worked by hand from S = sin(chi - asin W): the first zero lies at chi = asin W - pi
    // where chi falls that far (1500 nm at 300 kV), else at chi = asin W past chi's return
    // to 0 (Scherzer); at g = 0, T = -2 W.
    EXPECT_NEAR(FirstZeroNm({"--eo", "300", "--cs", "2.7", "--defocus", "1500",
                             "--amplitude-contrast", "0.1"}),
                1.7453, 1e-4);
    EXPECT_NEAR(FirstZeroNm({"--scherzer", "--amplitude-contrast", "0.07"}), 0.23846, 1e-5);
    const auto rows = CsvSamples({"--amplitude-contrast", "0.07", "--defocus", "1500"});
    ASSERT_EQ(rows[0][0], 0);
    EXPECT_EQ(rows[0][3], -0.14);
    // A +90 degree plate at focus: T = -2 at low g.
    const auto plate = CsvSamples({"--phase-shift", "90", "--defocus", "0"});
    EXPECT_EQ(plate[0][3], -2);
    EXPECT_NEAR(plate[4][3], -2, 1e-6); // g = 0.1 nm^-1
}

TEST(ExtendedModel, ABFactorOf100SquareAngstromAt2PerNmDampsTheEnvelopeByExpMinusOne) {
    for (const bool square : {false, true}) {
        const Arguments scale = {square ? "--square" : "--linear"};
        Arguments damped = scale;
        damped.insert(damped.end(), {"--b-factor", "100"});
        const auto plain = CsvSamples(scale);
        const auto rows = CsvSamples(damped);
        ASSERT_NEAR(rows[80][0], 2, 1e-12);
        const double factor = std::exp(square ? -2.0 : -1.0); // the squared display holds Eb^2
        EXPECT_NEAR(rows[80][2] / plain[80][2], factor, 1e-12);
        EXPECT_NEAR(rows[80][3] / plain[80][3], factor, 1e-12);
    }
}

TEST(ExtendedModel, TheReadoutsEchoTheValuesAndTakeTheExtensionIntoAccount) {
    const fs::path folder = FreshFolder();
    const std::string json =
        RunOk(folder, {"--json", "-", "--b-factor", "200", "--amplitude-contrast", "0.07",
                       "--astigmatism", "30", "--astigmatism-angle", "45"})
            .out;
    EXPECT_EQ(JsonNumber(json, "amplitude_contrast"), 0.07);
    EXPECT_EQ(JsonNumber(json, "phase_shift_deg"), 0);
    EXPECT_EQ(JsonNumber(json, "b_factor_a2"), 200);
    EXPECT_EQ(JsonNumber(json, "astigmatism_nm"), 30);
    EXPECT_EQ(JsonNumber(json, "astigmatism_angle_deg"), 45);
    EXPECT_NE(json.find("\"one_d_defocus\": \"mean\""), std::string::npos);
    // At 60 nm chi dips to -0.6 pi only: with W the zero comes where chi = +asin(W), after
    // chi has turned back through 0, at a higher frequency.
    EXPECT_LT(JsonNumber(json, "first_zero_nm"), FirstZeroNm({}));
    // The B-factor brings the limit in; it is where the full envelope is exp(-2).
    EXPECT_GT(JsonNumber(json, "information_limit_nm"),
              JsonNumber(RunOk(folder, {"--json", "-"}).out, "information_limit_nm"));
}

TEST(ExtendedModel, ACompareCurveMayHaveItsOwnBFactor) {
    const auto rows = CsvSamples({"--then", "--b-factor", "100"});
    EXPECT_NEAR(rows[80][4] / rows[80][2], std::exp(-1.0), 1e-12);
}

// The pixel radius of frequency g on a Thon picture of 512 x 512 at the default 1/Gmax of
// 10 nm^-1: pixel centres lie at k + 1/2 from the middle.
constexpr int ThonSide = 512;
constexpr double PixelsPerFrequency = ThonSide / 2 / 10.0;

// The darkest pixel's distance from the middle along a ray from it, at most 3 pixels from
// the expected radius.
double DarkestNear(const QImage& image, double expected, int dx, int dy) {
    int best = -1, bestGrey = 256;
    for (int k = int(expected) - 3; k <= int(expected) + 3; ++k) {
        const int column = dx > 0 ? ThonSide / 2 + k : ThonSide / 2 + (dx < 0 ? -1 - k : 0);
        const int row = dy > 0 ? ThonSide / 2 - 1 - k : (dy < 0 ? ThonSide / 2 + k : ThonSide / 2);
        const int grey = qGray(image.pixel(column, row));
        if (grey < bestGrey) {
            bestGrey = grey;
            best = k;
        }
    }
    EXPECT_LT(bestGrey, 8);
    return best + 0.5;
}

TEST(ThonPicture, ItsFirstRingLiesAtTheFirstZeroOfTheCurveAndIsRound) {
    const fs::path folder = FreshFolder();
    RunOk(folder, {"--thon", "thon.png", "--quiet"});
    const QImage image = Picture(folder, "thon.png");
    ASSERT_EQ(image.size(), QSize(ThonSide, ThonSide));
    const double radius = PixelsPerFrequency / FirstZeroNm({});
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        EXPECT_NEAR(DarkestNear(image, radius, dx, dy), radius, 1) << dx << ',' << dy;
    EXPECT_EQ(image, image.mirrored(true, false));
    EXPECT_EQ(image, image.mirrored(false, true));
    EXPECT_EQ(image, image.transformed(QTransform().rotate(90)));
}

TEST(ThonPicture, WithAstigmatismTheRingAlongTheAngleIsThatOfTheLargerDefocus) {
    // Along the angle the defocus is df + DZ/2, across it df - DZ/2. At 80 nm chi passes -pi
    // before it turns back, so the larger defocus has the nearer first ring: the ellipse's
    // long axis lies across the angle.
    const fs::path folder = FreshFolder();
    RunOk(folder, {"--thon", "thon.png", "--quiet", "--defocus", "60", "--astigmatism", "40",
                   "--astigmatism-angle", "90"});
    const QImage image = Picture(folder, "thon.png");
    const double along = PixelsPerFrequency / FirstZeroNm({"--defocus", "80"});
    const double across = PixelsPerFrequency / FirstZeroNm({"--defocus", "40"});
    ASSERT_GT(across - along, 10);
    EXPECT_NEAR(DarkestNear(image, along, 0, 1), along, 1);
    EXPECT_NEAR(DarkestNear(image, along, 0, -1), along, 1);
    EXPECT_NEAR(DarkestNear(image, across, 1, 0), across, 1);
    EXPECT_NEAR(DarkestNear(image, across, -1, 0), across, 1);
}

TEST(DefocusMap, AColumnIsTheAreaMeanOfTheCtfOverEachPixelWithinOneColourLevel) {
    // With a 401 x 401 map area (the picture less its 120 x 68 pixels of axes), column i is
    // g = 10 i / 400 and row j df = 3000 - 15 j. At 2 nm^-1 a point sample would do nearly as
    // well; at 5 and 6.25 chi moves by more than pi from one row to the next, and point
    // samples alias there. (Further right the Scherzer line's label covers the map.)
    const fs::path folder = FreshFolder();
    RunOk(folder, {"--map", "map.png", "--size", "521x469", "--quiet"});
    const QImage image = Picture(folder, "map.png");
    const CtfCoefficients c = DeriveCtfCoefficients(EmParametersRecord{});
    const DefocusMapLayout layout{401, 401, 10, -3000, 3000};
    for (int column : {80, 200, 250}) {
        int compared = 0;
        for (int j = 0; j < 401; ++j) {
            const QColor pixel = image.pixelColor(64 + column, 24 + j);
            // A zero line or the Scherzer line leaves no colour of the map's own.
            const bool mapColour = (pixel.red() == 255 && pixel.green() == pixel.blue()) ||
                                   (pixel.blue() == 255 && pixel.red() == pixel.green());
            if (!mapColour) continue;
            ++compared;
            const double t = MidpointAreaMean(c, CtfExtension{}, layout, column, j);
            const int fading = int(std::floor(255 * (1 - std::fabs(t) / 2) + 0.5));
            EXPECT_NEAR(pixel.red(), t < 0 ? fading : 255, 1) << column << ' ' << j;
            EXPECT_NEAR(pixel.green(), fading, 1) << column << ' ' << j;
            EXPECT_NEAR(pixel.blue(), t < 0 ? 255 : fading, 1) << column << ' ' << j;
        }
        EXPECT_GT(compared, 330) << column; // all but the zero lines and the Scherzer line
    }
}

TEST(DefocusMap, TakesBothRangesWhicheverGraphIsDrawn) {
    const fs::path folder = FreshFolder();
    RunOk(folder,
          {"--map", "g.png", "--quiet", "--gmax", "0.2", "--dfmin", "-1000", "--dfmax", "1000"});
    RunOk(folder, {"--graph", "df", "--map", "df.png", "--quiet", "--gmax", "0.2", "--dfmin",
                   "-1000", "--dfmax", "1000"});
    EXPECT_EQ(Picture(folder, "g.png"), Picture(folder, "df.png"));
    RunOk(folder, {"--graph", "df", "--map", "wide.png", "--quiet"});
    EXPECT_NE(Picture(folder, "g.png"), Picture(folder, "wide.png"));
    EXPECT_EQ(Picture(folder, "wide.png").size(), QSize(800, 600));
}

} // namespace
