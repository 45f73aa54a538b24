// The defocus map's pixels as area means of the CTF, against a plain midpoint average over
// each pixel that shares nothing with the map's closed forms, and its zero lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "ctf/colour_levels.h"
#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/ctf_zeros.h"
#include "ctf/defocus_map.h"
#include "ctf/em_parameters.h"
#include "ctf/extended_evaluation.h"
#include "tests/ctf/area_mean.h"
#include "tests/ctf/default_coefficients.h"

namespace {

// 801 columns up to 8 nm^-1 (0.01 apart), 401 rows over -3000..3000 nm (15 apart).
constexpr DefocusMapLayout Layout{801, 401, 8, -3000, 3000};

int LevelsApart(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(DefocusMap, APixelIsTheMeanOfTheCtfOverItsAreaWithinOneColourLevel) {
    CtfExtension extended;
    extended.amplitudeContrast = 0.07;
    extended.phaseShift = 20;
    extended.bFactor = 30;
    const CtfCoefficients c = DefaultCoefficients();
    for (const CtfExtension& e : {CtfExtension{}, extended}) {
        const DefocusMap map = ComputeDefocusMap(c, e, CtfKind::Phase, Layout);
        ASSERT_EQ(map.values.size(), 801u * 401u);
        // 1 nm^-1 is drawn within a level by point samples too; from 3 on, where chi moves
        // by pi and more from one row to the next, point samples alias into false fringes.
        for (int column : {100, 300, 450, 600, 800}) {
            const double g = DefocusMapFrequency(Layout, column);
            int aliased = 0;
            for (int row = 0; row < Layout.height; ++row) {
                const double mean = MidpointAreaMean(c, e, Layout, column, row);
                const Rgb expected = DivergingColour(mean);
                EXPECT_LE(LevelsApart(DivergingColour(map.values[row * 801 + column]), expected), 1)
                    << "g " << g << " row " << row << ": mean " << mean << ", map "
                    << map.values[row * 801 + column];
                const double point =
                    2 * EvaluateExtendedCtf(c, e, g, DefocusMapDefocus(Layout, row), CtfKind::Phase,
                                            ValueScale::Linear)
                            .ctf;
                aliased += LevelsApart(DivergingColour(point), expected) > 1;
            }
            if (g >= 3 && g <= 6) {
                EXPECT_GT(aliased, 20) << "point samples alias at g " << g;
            }
        }
    }
}

CtfCoefficients WithoutIlluminationAngle() {
    EmParametersRecord p;
    p.alpha = 0; // Ej = 1: the lines fade by their spacing alone
    return DeriveCtfCoefficients(p);
}

// Whether S takes both signs (or 0) over the pixel's area, on a 9 x 9 grid.
bool ZeroWithin(const CtfCoefficients& c, const CtfExtension& e, int column, int row) {
    const double g0 = DefocusMapFrequency(Layout, column);
    const double df0 = DefocusMapDefocus(Layout, row);
    bool negative = false, positive = false;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            const double t =
                EvaluateExtendedCtf(c, e, g0 + 0.01 * (i / 8.0 - 0.5), df0 + 15 * (j / 8.0 - 0.5),
                                    CtfKind::Phase, ValueScale::Linear)
                    .ctf;
            negative |= t <= 0;
            positive |= t >= 0;
        }
    return negative && positive;
}

TEST(DefocusMap, ZeroLinesCoverTheResolvableZerosAndOnlyPixelsAZeroCrosses) {
    const CtfCoefficients c = WithoutIlluminationAngle();
    CtfExtension e;
    e.amplitudeContrast = 0.1;
    const DefocusMap map = ComputeDefocusMap(c, e, CtfKind::Phase, Layout);
    for (int column : {70, 100, 150}) {
        // 0.7 to 1.5 nm^-1: the zeros lie 27 rows apart at least, and up to 1500 nm at
        // least 8 columns apart along g.
        const double g = DefocusMapFrequency(Layout, column);
        const ZeroDefocusList zeros = ZeroDefoci(c, e, CtfKind::Phase, g, -1500, 1500, 1000);
        ASSERT_GE(zeros.defoci.size(), 3u);
        for (double df : zeros.defoci)
            EXPECT_EQ(map.zeroLines[*DefocusMapRow(Layout, df) * 801 + column], 255)
                << "g " << g << " zero at " << df;
        int covered = 0;
        for (int row = 0; row < Layout.height; ++row) {
            if (map.zeroLines[row * 801 + column] == 0) continue;
            ++covered;
            EXPECT_TRUE(ZeroWithin(c, e, column, row)) << "g " << g << " row " << row;
        }
        EXPECT_GE(covered, int(zeros.defoci.size()));
    }
}

TEST(DefocusMap, ZeroLinesFadeWhereTheyCrowdInsteadOfStopping) {
    // Along df the zeros lie 1 / (lambda g^2) apart: 5 rows of 15 nm at 2.3 nm^-1, 2 rows at
    // 3.65. The strongest line of a column falls from full to none across that band.
    const CtfCoefficients c = WithoutIlluminationAngle();
    const DefocusMap map = ComputeDefocusMap(c, CtfExtension{}, CtfKind::Phase, Layout);
    const auto strongest = [&](int column) {
        int most = 0;
        for (int row = 0; row < Layout.height; ++row)
            most = std::max<int>(most, map.zeroLines[row * 801 + column]);
        return most;
    };
    EXPECT_EQ(strongest(200), 255);
    EXPECT_EQ(strongest(400), 0);
    int previous = 255, between = 0;
    for (int column = 200; column <= 400; column += 5) {
        const int most = strongest(column);
        EXPECT_LE(most, previous + 8) << DefocusMapFrequency(Layout, column); // rounding only
        between += most > 20 && most < 235;
        previous = most;
    }
    EXPECT_GE(between, 10) << "the lines fade over a band of columns";
}

} // namespace
