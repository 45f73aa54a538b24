// The pictures of a transform through the built ctfplot: the point-spread function, the
// simulated micrograph and the spectrum of an image file, against the 1-D zeros and the
// file's header.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstring>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;

QImage Grey(const fs::path& file) {
    QImage image(QString::fromStdString(file.string()));
    EXPECT_FALSE(image.isNull()) << file;
    return image.convertToFormat(QImage::Format_Grayscale8);
}

double JsonNumber(const std::string& json, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(json, match, std::regex("\"" + key + "\": ([-0-9.e+]+)")))
        return std::nan("");
    return std::stod(match[1]);
}

// The MRC header's words: the size, the mode, the sampling and the cell.
struct MrcWords {
    std::int32_t nx, ny, nz, mode, mx, my;
    float cellX, cellY;
};

MrcWords ReadMrcWords(const std::string& bytes) {
    MrcWords w{};
    EXPECT_GE(bytes.size(), 1024u);
    if (bytes.size() < 1024) return w;
    std::memcpy(&w.nx, bytes.data(), 4);
    std::memcpy(&w.ny, bytes.data() + 4, 4);
    std::memcpy(&w.nz, bytes.data() + 8, 4);
    std::memcpy(&w.mode, bytes.data() + 12, 4);
    std::memcpy(&w.mx, bytes.data() + 28, 4);
    std::memcpy(&w.my, bytes.data() + 32, 4);
    std::memcpy(&w.cellX, bytes.data() + 40, 4);
    std::memcpy(&w.cellY, bytes.data() + 44, 4);
    return w;
}

std::vector<float> MrcPixels(const std::string& bytes, const MrcWords& w) {
    std::vector<float> pixels(std::size_t(w.nx) * w.ny);
    EXPECT_EQ(bytes.size(), 1024 + pixels.size() * 4);
    if (bytes.size() == 1024 + pixels.size() * 4)
        std::memcpy(pixels.data(), bytes.data() + 1024, pixels.size() * 4);
    return pixels;
}

// The defocus zeros of S = sin(chi) for W = 0: chi = pi (Cs l^3 g^4 / 2 - df l g^2) = -n pi.
double ZeroFrequency(double lambda, double csNm, double df, int n) {
    // Cs l^3 g^4 / 2 - df l g^2 + n = 0 in u = g^2, the smaller root.
    const double a = csNm * lambda * lambda * lambda / 2;
    const double b = -df * lambda;
    const double u = (-b - std::sqrt(b * b - 4 * a * n)) / (2 * a);
    return std::sqrt(u);
}

// The grey at a point between pixels, interpolated.
double GreyAt(const QImage& image, double x, double y) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const auto at = [&](int i, int j) { return double(qGray(image.pixel(i, j))); };
    return (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
           fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
}

// The radius, in pixels, of the darkest point along a ray from the spectrum's zero frequency
// (column box/2, row box/2 - 1; +gy upwards) within 4 pixels of the one expected. The grey is
// averaged over an arc of +-8 degrees about the ray, for a random specimen's spectrum is
// speckled.
double DarkestRadius(const QImage& image, double expected, double angleDegrees) {
    const double c = image.width() / 2.0;
    const double r0 = image.height() / 2.0 - 1;
    double best = 0, bestGrey = 1e9;
    for (double r = expected - 4; r <= expected + 4; r += 0.05) {
        double grey = 0;
        for (int k = -8; k <= 8; ++k) {
            const double a = (angleDegrees + k) * std::numbers::pi / 180;
            grey += GreyAt(image, c + r * std::cos(a), r0 - r * std::sin(a));
        }
        if (grey < bestGrey) {
            bestGrey = grey;
            best = r;
        }
    }
    return best;
}

constexpr int Box = 512;
constexpr double PixelNm = 0.1;
constexpr double CsNm = 1.2e6;

double Lambda() {
    return JsonNumber(RunOk(FreshFolder(), {"--json", "-"}).out, "wavelength_nm");
}

// The spectrum of a noiseless simulated micrograph at 1 A, drawn without a model: 49 tiles.
QImage SpectrumOfMicrograph(const fs::path& folder, const Arguments& values) {
    Arguments simulate = {"--quiet", "--micrograph", "m.mrc", "--size", "2048x2048"};
    simulate.insert(simulate.end(), values.begin(), values.end());
    RunOk(folder, simulate);
    RunOk(folder, {"--quiet", "--spectrum", "m.mrc", "s.png"});
    return Grey(folder / "s.png");
}

} // namespace

TEST(PointSpread, OfACtfWithoutAberrationIsADelta) {
    // No Cs, no defocus and no envelope: the amplitude CTF is 1 everywhere, and the phase CTF
    // shifted by 90 degrees -1: a point of either sign and nothing else.
    const Arguments none = {"--cs", "0", "--defocus", "0", "--cc",   "0",
                            "--de", "0", "--dv-v",    "0", "--di-i", "0"};
    for (const auto& [kind, centre] :
         {std::pair{Arguments{"--amplitude"}, 255}, {Arguments{"--phase-shift", "90"}, 1}}) {
        const fs::path folder = FreshFolder();
        Arguments arguments = {"--quiet", "--psf", "psf.png", "--size", "64x48"};
        arguments.insert(arguments.end(), none.begin(), none.end());
        arguments.insert(arguments.end(), kind.begin(), kind.end());
        RunOk(folder, arguments);
        const QImage psf = Grey(folder / "psf.png");
        ASSERT_EQ(psf.size(), QSize(64, 48));
        for (int y = 0; y < psf.height(); ++y)
            for (int x = 0; x < psf.width(); ++x)
                ASSERT_EQ(qGray(psf.pixel(x, y)), x == 32 && y == 24 ? centre : 128)
                    << kind.front() << ' ' << x << ',' << y;
    }
}

TEST(PointSpread, IsCentredAndSymmetricWithoutAstigmatism) {
    const fs::path folder = FreshFolder();
    RunOk(folder, {"--quiet", "--psf", "psf.png"});
    const QImage psf = Grey(folder / "psf.png");
    ASSERT_EQ(psf.size(), QSize(512, 512));
    // Mirrored about the centre pixel (256, 256): offsets +-d hold the same grey.
    int differing = 0;
    for (int d = 1; d < 200; ++d) {
        differing += std::abs(qGray(psf.pixel(256 + d, 256)) - qGray(psf.pixel(256 - d, 256))) > 1;
        differing += std::abs(qGray(psf.pixel(256, 256 + d)) - qGray(psf.pixel(256 - d, 256))) > 1;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(qGray(psf.pixel(256, 256)), 128);
}

TEST(Micrograph, ItsSpectrumHasRoundRingsAtTheZerosOfTheCurve) {
    const fs::path folder = FreshFolder();
    const QImage spectrum = SpectrumOfMicrograph(folder, {"--defocus", "500"});
    ASSERT_EQ(spectrum.size(), QSize(Box, Box));
    const double lambda = Lambda();
    for (int n = 1; n <= 3; ++n) {
        const double expected = ZeroFrequency(lambda, CsNm, 500, n) * Box * PixelNm;
        for (double angle : {0.0, 45.0, 90.0, 135.0, 200.0, 290.0})
            EXPECT_NEAR(DarkestRadius(spectrum, expected, angle), expected, 1)
                << "zero " << n << " at " << angle;
    }
}

TEST(Micrograph, WithAstigmatismItsRingsAreEllipsesWithTheLargerDefocusAlongTheAngle) {
    // Along 30 degrees the defocus is 600 nm, across it 400 nm: the nearer rings lie along the
    // angle, counter-clockwise from +x with +y upwards as an MRC file is shown.
    const fs::path folder = FreshFolder();
    const QImage spectrum = SpectrumOfMicrograph(
        folder, {"--defocus", "500", "--astigmatism", "200", "--astigmatism-angle", "30"});
    const double lambda = Lambda();
    for (int n = 1; n <= 2; ++n) {
        const double along = ZeroFrequency(lambda, CsNm, 600, n) * Box * PixelNm;
        const double across = ZeroFrequency(lambda, CsNm, 400, n) * Box * PixelNm;
        ASSERT_GT(across - along, 5);
        for (double angle : {30.0, 210.0})
            EXPECT_NEAR(DarkestRadius(spectrum, along, angle), along, 1) << n << ' ' << angle;
        for (double angle : {120.0, 300.0})
            EXPECT_NEAR(DarkestRadius(spectrum, across, angle), across, 1) << n << ' ' << angle;
    }
}

TEST(Micrograph, CarriesItsPixelSizeAndTheSeedGivesTheSameSpecimen) {
    const fs::path folder = FreshFolder();
    RunOk(folder,
          {"--quiet", "--micrograph", "a.mrc", "--size", "128x96", "--pixel-size", "0.25nm"});
    RunOk(folder, {"--quiet", "--micrograph", "b.mrc", "--size", "128x96", "--pixel-size", "2.5"});
    RunOk(folder, {"--quiet", "--micrograph", "c.mrc", "--size", "128x96", "--pixel-size", "2.5",
                   "--seed", "2"});
    const std::string a = ReadFile(folder / "a.mrc");
    const MrcWords words = ReadMrcWords(a);
    EXPECT_EQ(words.nx, 128);
    EXPECT_EQ(words.ny, 96);
    EXPECT_EQ(words.nz, 1);
    EXPECT_EQ(words.mode, 2);
    EXPECT_FLOAT_EQ(words.cellX / float(words.mx), 2.5f);
    EXPECT_FLOAT_EQ(words.cellY / float(words.my), 2.5f);
    EXPECT_EQ(a, ReadFile(folder / "b.mrc"));
    EXPECT_NE(a, ReadFile(folder / "c.mrc"));
    // Noiseless, the intensity about the unscattered beam's 1, its rms set by the contrast.
    const std::vector<float> pixels = MrcPixels(a, words);
    double sum = 0, squares = 0;
    for (float p : pixels) {
        sum += p;
        squares += double(p) * p;
    }
    const double mean = sum / double(pixels.size());
    EXPECT_NEAR(mean, 1, 1e-4);
    EXPECT_GT(squares / double(pixels.size()) - mean * mean, 0);
}

TEST(Micrograph, CountsElectronsAtTheDose) {
    const fs::path folder = FreshFolder();
    RunOk(folder, {"--quiet", "--micrograph", "m.mrc", "--size", "256x256", "--pixel-size", "2",
                   "--dose", "30"});
    const std::string bytes = ReadFile(folder / "m.mrc");
    const std::vector<float> pixels = MrcPixels(bytes, ReadMrcWords(bytes));
    double sum = 0, squares = 0;
    for (float p : pixels) {
        ASSERT_EQ(p, std::floor(p));
        ASSERT_GE(p, 0);
        sum += p;
        squares += double(p) * p;
    }
    const double mean = sum / double(pixels.size());
    // 30 e/A^2 on 4 A^2; the variance is the Poisson one and the specimen's contrast.
    EXPECT_NEAR(mean, 120, 0.5);
    EXPECT_GT(squares / double(pixels.size()) - mean * mean, 120 * 0.9);
}

TEST(Micrograph, OfAGivenSpecimenIsThatSpecimenTransferred) {
    // A specimen with one point: the micrograph is the point-spread function's contrast
    // about 1, the same at any contrast scale up to the factor.
    const fs::path folder = FreshFolder();
    RunOk(folder, {"--quiet", "--micrograph", "carbon.mrc", "--size", "64x64"});
    RunOk(folder, {"--quiet", "--micrograph", "a.mrc", "--specimen", "carbon.mrc"});
    RunOk(folder, {"--quiet", "--micrograph", "b.mrc", "--specimen", "carbon.mrc",
                   "--specimen-contrast", "0.2"});
    const std::string a = ReadFile(folder / "a.mrc");
    const std::string b = ReadFile(folder / "b.mrc");
    const std::vector<float> pa = MrcPixels(a, ReadMrcWords(a));
    const std::vector<float> pb = MrcPixels(b, ReadMrcWords(b));
    ASSERT_EQ(pa.size(), pb.size());
    ASSERT_EQ(pa.size(), 64u * 64u);
    for (std::size_t i = 0; i < pa.size(); ++i)
        ASSERT_NEAR(pb[i] - 1, 2 * (pa[i] - 1), 1e-5) << i;
}

TEST(Micrograph, AsTiffItHoldsTheSamePixelsAsTheMrcFile) {
    // Their spectra, which read every pixel, are the same picture.
    const fs::path folder = FreshFolder();
    for (const char* name : {"m.mrc", "m.tif"})
        RunOk(folder, {"--quiet", "--micrograph", name, "--size", "256x192", "--defocus", "300"});
    RunOk(folder, {"--quiet", "--spectrum", "m.mrc", "a.png", "--box", "128"});
    RunOk(folder, {"--quiet", "--spectrum", "m.tif", "b.png", "--box", "128"});
    EXPECT_EQ(ReadFile(folder / "a.png"), ReadFile(folder / "b.png"));
}

TEST(Micrograph, ThroughAThickSpecimenItsRingsFadeAtTheFirstNode) {
    // At 2 A the spectrum's 256-pixel tiles step 1/51.2 nm^-1; the node xi = pi lies at
    // g = 1.5 nm^-1 for t = 1 / (lambda g^2). Averaged round each circle (the specimen's speckle
    // averages out), the rings there keep their depth without the thickness and lose it with.
    const double lambda = Lambda();
    const double g = 1.5;
    const double radius = g * 256 * 0.2;
    const auto ringDepth = [&](const Arguments& extra) {
        const fs::path folder = FreshFolder();
        Arguments simulate = {"--quiet", "--micrograph", "m.mrc",
                              "--size",  "768x768",      "--pixel-size",
                              "2",       "--defocus",    "500"};
        simulate.insert(simulate.end(), extra.begin(), extra.end());
        RunOk(folder, simulate);
        RunOk(folder, {"--quiet", "--spectrum", "m.mrc", "s.png", "--box", "256"});
        const QImage spectrum = Grey(folder / "s.png");
        double lowest = 1e9, highest = -1e9;
        for (double r = radius - 7; r <= radius + 7; r += 1) {
            double sum = 0;
            int count = 0;
            for (int y = 0; y < 256; ++y)
                for (int x = 128; x < 256; ++x) { // the right half: the data, not the model
                    const double d = std::hypot(x - 128.0, y - 127.0);
                    if (std::fabs(d - r) < 0.5) {
                        sum += qGray(spectrum.pixel(x, y));
                        ++count;
                    }
                }
            lowest = std::min(lowest, sum / count);
            highest = std::max(highest, sum / count);
        }
        return highest - lowest;
    };
    const double thin = ringDepth({});
    const double thick = ringDepth({"--thickness", std::to_string(1 / (lambda * g * g))});
    EXPECT_GT(thin, 40);
    EXPECT_LT(thick, thin / 4);
}
