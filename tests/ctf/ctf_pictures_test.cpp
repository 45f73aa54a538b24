// The Thon picture and the defocus map as data: their pixel conventions, their symmetry and
// the rings where the 1-D curve has its zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "ctf/colour_levels.h"
#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/defocus_map.h"
#include "ctf/em_parameters.h"
#include "ctf/extended_sampling.h"
#include "ctf/graph_state.h"
#include "ctf/thon_picture.h"
#include "tests/ctf/default_coefficients.h"

namespace {

// A value f becomes f * 255 with halves going up: 0.5 gives 127.5 and so 128, and 0.49 / 255 stays
// at 0. NaN has no nearest level and is expected to come out as 0.
TEST(ByteLevel, RoundsToTheNearestLevelAndClampsAtBothEnds) {
    const struct {
        double f;
        int level;
    } cases[] = {{0, 0},          {1, 255},           {0.5, 128},          {0.5 / 255, 1},
                 {0.49 / 255, 0}, {254.5 / 255, 255}, {254.49 / 255, 254}, {-3, 0},
                 {7, 255},        {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ByteLevel(c.f), c.level) << c.f;
}

// Two of the channels fall together as t leaves 0: at t = -1 red and green are 255 * (1 - 1/2) =
// 127.5, rounded to 128, and at -0.5 they are 191.25, rounded to 191. NaN maps to white, the
// colour of zero, not to an end of the scale.
TEST(DivergingColour, BlueThroughWhiteToRedLinearlyOverMinusTwoToTwo) {
    const struct {
        double t;
        Rgb colour;
    } cases[] = {
        {-2, {0, 0, 255}},       {-7, {0, 0, 255}},
        {-1, {128, 128, 255}},   {-0.5, {191, 191, 255}},
        {0, {255, 255, 255}},    {1, {255, 128, 128}},
        {2, {255, 0, 0}},        {9, {255, 0, 0}},
        {1e-9, {255, 255, 255}}, {std::nan(""), {255, 255, 255}},
    };
    for (const auto& c : cases) {
        const Rgb colour = DivergingColour(c.t);
        EXPECT_EQ(colour, c.colour)
            << c.t << ": " << int(colour.r) << ' ' << int(colour.g) << ' ' << int(colour.b);
    }
}

// One pixel spans 2 * gEdge / min(width, height), and its frequency is taken at its centre. For 8
// x 4 with gEdge 1 that is 0.5 per pixel, so column 0 lies at (0.5 - 4) * 0.5 = -1.75, beyond
// gEdge, while row 0 lies at (2 - 0.5) * 0.5 = 0.75. Only odd sizes have a pixel exactly at zero
// frequency.
TEST(ThonPixelFrequency, CentresAtTheMiddleWithYUpAndTheEdgeFrequencyAtTheNearerEdges) {
    const struct {
        int width, height;
        double gEdge;
        int column, row;
        double gx, gy;
    } cases[] = {
        {4, 4, 2, 0, 0, -1.5, 1.5},   {4, 4, 2, 3, 3, 1.5, -1.5},   {4, 4, 2, 2, 1, 0.5, 0.5},
        {5, 5, 2.5, 2, 2, 0, 0},      {5, 5, 2.5, 4, 2, 2, 0},      {5, 5, 2.5, 2, 0, 0, 2},
        {8, 4, 1, 0, 0, -1.75, 0.75}, {8, 4, 1, 7, 3, 1.75, -0.75},
    };
    for (const auto& c : cases) {
        const FrequencyPoint f = ThonPixelFrequency({c.width, c.height, c.gEdge}, c.column, c.row);
        EXPECT_DOUBLE_EQ(f.gx, c.gx)
            << c.width << 'x' << c.height << " (" << c.column << ',' << c.row << ')';
        EXPECT_DOUBLE_EQ(f.gy, c.gy)
            << c.width << 'x' << c.height << " (" << c.column << ',' << c.row << ')';
    }
}

// Pixels are stored row by row with row 0 at the top. The index is not checked, so callers keep
// column and row inside the picture.
int Grey(const GreyPicture& p, int column, int row) {
    return p.grey[row * p.width + column];
}

TEST(ThonPicture, WithoutAstigmatismEveryPixelEqualsItsMirrorsAndItsQuarterTurns) {
    CtfExtension extended;
    extended.amplitudeContrast = 0.07;
    extended.phaseShift = 40;
    extended.bFactor = 30;
    extended.astigmatismAngle = 25; // no astigmatism to turn
    const struct {
        int size;
        CtfExtension extension;
        // Even and odd sizes both occur, because the centre falls between pixels in one case and
        // on a pixel in the other.
        CtfKind kind;
    } cases[] = {
        {96, {}, CtfKind::Phase}, {97, extended, CtfKind::Phase}, {64, {}, CtfKind::Amplitude}};
    for (const auto& c : cases) {
        const GreyPicture p = ComputeThonPicture(DefaultCoefficients(), c.extension, c.kind, 300,
                                                 {c.size, c.size, 3});
        // The size must hold before the loops below index the pixels.
        ASSERT_EQ(p.grey.size(), static_cast<std::size_t>(c.size * c.size));
        int darkest = 255;
        int brightest = 0;
        for (int row = 0; row < c.size; ++row) {
            for (int column = 0; column < c.size; ++column) {
                const int v = Grey(p, column, row);
                darkest = std::min(darkest, v);
                brightest = std::max(brightest, v);
                ASSERT_EQ(v, Grey(p, c.size - 1 - column, row)) << column << ',' << row;
                ASSERT_EQ(v, Grey(p, column, c.size - 1 - row)) << column << ',' << row;
                // The quarter turn sends (column, row) to (row, size - 1 - column), which stays in
                // the picture only because it is square.
                ASSERT_EQ(v, Grey(p, row, c.size - 1 - column)) << column << ',' << row;
            }
        }
        // A flat picture would be symmetric too: this one has dark rings between bright ones.
        EXPECT_LT(darkest, 8);
        EXPECT_GT(brightest, 160);
    }
    // A picture that is not square has no quarter turns, so here each pixel is compared with the
    // one opposite through the centre.
    const GreyPicture wide =
        ComputeThonPicture(DefaultCoefficients(), {}, CtfKind::Phase, 300, {80, 50, 3});
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 80; ++column)
            ASSERT_EQ(Grey(wide, column, row), Grey(wide, 79 - column, 49 - row));
}

// With 5 x 5 pixels the middle one, (2, 2), has its centre exactly at zero frequency, since 2 +
// 0.5 = 5 / 2.
TEST(ThonPicture, ZeroFrequencyIsTheFullScaleOfTheSquaredCtf) {
    const GreyPicture phase =
        ComputeThonPicture(DefaultCoefficients(), {}, CtfKind::Phase, 60, {5, 5, 2});
    const GreyPicture amplitude =
        ComputeThonPicture(DefaultCoefficients(), {}, CtfKind::Amplitude, 60, {5, 5, 2});
    EXPECT_EQ(Grey(phase, 2, 2), 0);       // sin(0)
    EXPECT_EQ(Grey(amplitude, 2, 2), 255); // T*T = 4
}

// The zeros g > 0 of the 1-D phase CTF at defocus df, from sign changes of the evaluated
// curve refined by bisection.
std::vector<double> CurveZeros(double df, double gTo) {
    const CtfCoefficients c = DefaultCoefficients();
    const auto s = [&](double g) {
        return EvaluateCtf(c, g, df, CtfKind::Phase, ValueScale::Linear).ctf > 0;
    };
    std::vector<double> zeros;
    const int steps = 20000;
    // The scan starts at i = 1 because the phase CTF is itself zero at g = 0, which is not a ring.
    // A step is gTo / 20000, or 1e-4 for gTo = 2; two zeros inside one step would cancel and go
    // unseen.
    for (int i = 1; i < steps; ++i) {
        double a = gTo * i / steps;
        double b = gTo * (i + 1) / steps;
        if (s(a) == s(b)) continue;
        const bool atA = s(a);
        // The midpoint replaces whichever end has the same sign, so a and b keep enclosing the
        // zero. A hundred halvings go past the precision of a double.
        for (int k = 0; k < 100; ++k)
            (s((a + b) / 2) == atA ? a : b) = (a + b) / 2;
        zeros.push_back((a + b) / 2);
    }
    return zeros;
}

// The rings met along a ray from the centre at the given azimuth (degrees, counter-clockwise
// as the picture is seen), as the pixel radii of the darkest runs between brighter pixels.
std::vector<double> RingRadii(const GreyPicture& p, double azimuth) {
    // One centre serves both axes, so the picture must be square.
    const double centre = p.width / 2.0;
    const double a = azimuth * std::numbers::pi / 180;
    std::vector<int> grey;
    std::vector<double> radius;
    // Stopping a pixel short of the edge keeps column and row in range at every azimuth. Steps of
    // a quarter pixel often land in the same pixel again.
    for (double r = 0; r < centre - 1; r += 0.25) {
        const int column = static_cast<int>(std::floor(centre + r * std::cos(a)));
        const int row = static_cast<int>(std::floor(centre - r * std::sin(a)));
        // The radius kept is that of the pixel's centre, where its grey was computed, not the r
        // that led to it.
        const double x = column + 0.5 - centre;
        const double y = centre - (row + 0.5);
        const double pixelRadius = std::sqrt(x * x + y * y);
        // The same pixel gives exactly the same radius, so comparing doubles with == is enough. A
        // different pixel at an equal radius straight after it is skipped too.
        if (!radius.empty() && pixelRadius == radius.back()) continue;
        grey.push_back(Grey(p, column, row));
        radius.push_back(pixelRadius);
    }
    std::vector<double> rings;
    // Each pass takes one run of equal greys, from i to end. Greys 0 40 9 9 30 give one ring,
    // midway between the radii of the two 9s. The dark centre and a run that reaches the end of
    // the ray have no brighter pixel on one side and do not count.
    for (std::size_t i = 1; i < grey.size();) {
        std::size_t end = i;
        while (end + 1 < grey.size() && grey[end + 1] == grey[i])
            ++end;
        if (end + 1 < grey.size() && grey[i - 1] > grey[i] && grey[end + 1] > grey[i])
            rings.push_back((radius[i] + radius[end]) / 2);
        i = end + 1;
    }
    return rings;
}

TEST(ThonPicture, RingsLieWithinAPixelOfTheZerosOfTheCurve) {
    const int size = 257;
    const double gEdge = 2;
    const double perPixel = gEdge / (size / 2.0);
    const GreyPicture p =
        ComputeThonPicture(DefaultCoefficients(), {}, CtfKind::Phase, 600, {size, size, gEdge});
    std::vector<double> expected;
    // Zeros within 3 pixels of the edge are left out, since the ray stops early and a ring needs a
    // brighter pixel outside it.
    for (double g : CurveZeros(600, gEdge))
        if (g / perPixel < size / 2.0 - 3) expected.push_back(g / perPixel);
    ASSERT_GE(expected.size(), 5u);
    for (double azimuth : {0.0, 90.0, 180.0, 270.0, 45.0}) {
        const std::vector<double> rings = RingRadii(p, azimuth);
        // Rings and zeros are paired by index from the centre outwards, so a missing or false ring
        // shifts all the later pairs. Extra rings at the far end are allowed because the ray
        // reaches beyond the last expected zero.
        ASSERT_GE(rings.size(), expected.size()) << azimuth;
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(rings[k], expected[k], 1.0) << "ring " << k << " at " << azimuth;
    }
}

TEST(ThonPicture, WithAstigmatismTheRingsAlongTheAngleAndAcrossItAreThoseOfItsTwoDefoci) {
    const int size = 257;
    const double gEdge = 2;
    const double perPixel = gEdge / (size / 2.0);
    const double df = 600;
    CtfExtension astigmatic;
    astigmatic.astigmatism = 300;
    astigmatic.astigmatismAngle = 30;
    const GreyPicture p = ComputeThonPicture(DefaultCoefficients(), astigmatic, CtfKind::Phase, df,
                                             {size, size, gEdge});
    // Opposite azimuths share a defocus: 30 and 210 degrees lie along the astigmatism at 750 nm,
    // 120 and -60 across it at 450 nm.
    const struct {
        double azimuth, defocus;
    } rays[] = {{30, df + 150}, {210, df + 150}, {120, df - 150}, {-60, df - 150}};
    const std::vector<double> along = CurveZeros(df + 150, gEdge);
    const std::vector<double> across = CurveZeros(df - 150, gEdge);
    // The two defoci put the same ring several pixels apart, so a swapped angle would show.
    ASSERT_GT((across[1] - along[1]) / perPixel, 8);
    for (const auto& ray : rays) {
        const std::vector<double> rings = RingRadii(p, ray.azimuth);
        const std::vector<double> zeros = CurveZeros(ray.defocus, gEdge);
        int compared = 0;
        for (std::size_t k = 0; k < zeros.size() && k < rings.size(); ++k) {
            // The zeros ascend, so the first one too near the edge ends the comparison.
            if (zeros[k] / perPixel > size / 2.0 - 3) break;
            EXPECT_NEAR(rings[k], zeros[k] / perPixel, 1.0)
                << "ring " << k << " at " << ray.azimuth << " degrees";
            ++compared;
        }
        // The loop also ends when the rings run out, so without this count a ray with few or no
        // rings would pass.
        EXPECT_GE(compared, 4) << ray.azimuth;
    }
}

// The defocus varies as the mean plus half the astigmatism times cos(2 * (azimuth - angle)). With
// 40 nm at 30 degrees around 100 nm, that gives 120 along the angle, 80 across it and 100 + 20 *
// cos(60 degrees) = 110 along x.
TEST(AzimuthDefocus, IsTheMeanPlusHalfTheAstigmatismAlongTheAngle) {
    CtfExtension e;
    e.astigmatism = 40;
    e.astigmatismAngle = 30;
    const double a = std::numbers::pi / 6;
    EXPECT_NEAR(AzimuthDefocus(e, 100, std::cos(a), std::sin(a)), 120, 1e-12);
    EXPECT_NEAR(AzimuthDefocus(e, 100, -std::sin(a), std::cos(a)), 80, 1e-12);
    EXPECT_NEAR(AzimuthDefocus(e, 100, 1, 0), 100 + 20 * std::cos(-2 * a), 1e-12);
    // The direction (0.3, 0.4) is not of unit length; without astigmatism the mean must come back
    // exactly.
    EXPECT_EQ(AzimuthDefocus(CtfExtension{}, 100, 0.3, 0.4), 100);
}

TEST(DefocusMap, ColumnsRunFromZeroToTheHighestFrequencyAndRowsFromDfmaxDownToDfmin) {
    // The first and last pixel centres lie on the ends of the ranges, so the steps divide by one
    // less than the size: 4 / 80 = 0.05 per column and 6000 / 400 = 15 nm per row.
    const DefocusMapLayout layout{81, 401, 4, -3000, 3000};
    EXPECT_EQ(DefocusMapFrequency(layout, 0), 0);
    EXPECT_EQ(DefocusMapFrequency(layout, 20), 1);
    EXPECT_EQ(DefocusMapFrequency(layout, 80), 4);
    EXPECT_EQ(DefocusMapDefocus(layout, 0), 3000);
    EXPECT_EQ(DefocusMapDefocus(layout, 200), 0);
    EXPECT_EQ(DefocusMapDefocus(layout, 400), -3000);
    EXPECT_EQ(DefocusMapRow(layout, 3000), 0);
    EXPECT_EQ(DefocusMapRow(layout, -3000), 400);
    EXPECT_EQ(DefocusMapRow(layout, 65.8212), 196); // 3065.8 / 15 = 204.4 rows up
    // 3000.5 is within half a row of row 0 but outside the range, so it gets no row instead of
    // being rounded to the nearest.
    EXPECT_FALSE(DefocusMapRow(layout, 3000.5).has_value());
    EXPECT_FALSE(DefocusMapRow(layout, -3001).has_value());
}

} // namespace
