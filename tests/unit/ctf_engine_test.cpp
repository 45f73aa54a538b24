// The CTF engine: number texts, coefficients and point evaluation, rounding, range rules,
// sampling and the compare checks.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <string>

#include "app/shell_state.h"
#include "commands/display_settings.h"
#include "ctf/compare_checks.h"
#include "ctf/ctf_evaluation.h"
#include "ctf/curve_sampling.h"
#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "ctf/number_text.h"
#include "ctf/range_rules.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

struct ReadCase {
    const char* text;
    double value;
};

// Reading takes the longest leading part that forms a decimal number and ignores the rest, so
// "0x10" stops at the x and "1,5" at the comma. An exponent without digits is dropped, as in
// "5e+", and a text without any digit before the exponent, such as "+.e3", gives 0. Overflow gives
// infinity.
TEST(ReadNumber, FollowsTheAtofGrammarWithoutInfNanOrHex) {
    const ReadCase cases[] = {
        {"2e2", 200},
        {"abc", 0},
        {" -1.5e-3x", -0.0015},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
        {"1e999", Infinity},
        {"", 0},
        {".5", 0.5},
        {"5.", 5},
        {"+.e3", 0},
        {"5e", 5},
        {"5e+", 5},
        {"\t\n 7", 7},
        {"1,5", 1},
        {"-", 0},
        {"100000000.0", 1e8},
        {"0.000001", 1e-6},
        {"+3E-2", 0.03},
        {"  .", 0},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

// The view covers "12" while the buffer goes on with "345", so a reader that ignored the view's
// length would return 12345.
TEST(ReadNumber, StopsAtTheEndOfAViewWithoutATerminator) {
    const std::string text = "12345";
    EXPECT_EQ(ReadNumber(std::string_view(text).substr(0, 2)), 12);
}

// Reading stops at the first character that is not a digit, so 3.9 gives 3 with no rounding, and a
// text that does not start with a number gives 0.
TEST(ReadInteger, ReadsTheLeadingIntegerLikeAtoi) {
    const struct {
        const char* text;
        long value;
    } cases[] = {{"42", 42}, {"  -17x", -17}, {"+8", 8}, {"3.9", 3}, {"x1", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadInteger(c.text), c.value) << '"' << c.text << '"';
}

class ReadNumberUnderLocale : public testing::TestWithParam<const char*> {};

TEST_P(ReadNumberUnderLocale, ReadsAndWritesThePointWhateverTheLocale) {
    // setlocale returns null for a locale the system does not have; the test is then skipped, not
    // failed.
    if (std::setlocale(LC_ALL, GetParam()) == nullptr)
        GTEST_SKIP() << GetParam() << " is not installed (localedef -i de_DE -f UTF-8 ...)";
    // The locale really does use a decimal comma, so the C library would misread "0.2".
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(ReadNumber("0.2"), 0.2);
    EXPECT_EQ(ReadNumber("-1.5e-3"), -0.0015);
    EXPECT_EQ(FormatGeneral(65.8211997, 8), "65.8212");
    EXPECT_EQ(DecimalOf15(0.1 + 0.2), 0.3);
    // The locale belongs to the whole process, so it is set back for the tests that may follow.
    std::setlocale(LC_ALL, "C");
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, ReadNumberUnderLocale,
                         testing::Values("de_DE.UTF-8", "fr_FR.UTF-8"));

// The second number counts significant digits, and trailing zeros are dropped. Exponent form
// begins when the value needs more digits than that before the point, or lies below 0.0001: with 6
// digits 123456 stays as it is, while 1234567 becomes 1.23457e+06.
TEST(FormatGeneral, WritesLikePrintfG) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {0.1, 6, "0.1"},
        {1e-5, 6, "1e-05"},
        {1e6, 6, "1e+06"},
        {123456, 6, "123456"},
        {1234567, 6, "1.23457e+06"},
        {0.0001, 6, "0.0001"},
        {3000, 6, "3000"},
        {-2, 6, "-2"},
        {0, 6, "0"},
        {1e8, 6, "1e+08"},
        {1.0 / 3, 6, "0.333333"},
        {2.5, 6, "2.5"},
        {65.8211997, 8, "65.8212"},
        {12345678, 8, "12345678"},
        {123456789, 8, "1.2345679e+08"},
        {61.234500000000004, 10, "61.2345"},
        {0.00012345678, 8, "0.00012345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, c.digits), c.text) << c.value << " with " << c.digits;
}

// The factor 7.3 takes 25 steps from about 1e-9 to below 1e12, so both the plain and the exponent
// form are reached at each digit count, for both signs. The expected text comes from snprintf,
// which needs the decimal point of the C locale.
TEST(FormatGeneral, AgreesWithTheCLibraryAcrossMagnitudes) {
    for (int digits : {6, 8, 10, 15}) {
        for (double value = 1.2345678901234e-9; value < 1e12; value *= 7.3) {
            for (double signedValue : {value, -value}) {
                char expected[64];
                std::snprintf(expected, sizeof expected, "%.*g", digits, signedValue);
                EXPECT_EQ(FormatGeneral(signedValue, digits), expected);
            }
        }
    }
}

// The sum 0.1 + 0.2 is slightly more than 0.3 in binary, but with 15 digits it prints as 0.3, and
// the result must be the double nearest to that text. Infinity passes through unchanged.
TEST(DecimalOf15, IsTheDecimalThatPrintsWithFifteenDigits) {
    EXPECT_EQ(DecimalOf15(0.1 + 0.2), 0.3);
    EXPECT_EQ(DecimalOf15(2999.9999999999995), 3000);
    EXPECT_EQ(DecimalOf15(Infinity), Infinity);
}

// Each tolerance is half a unit in the last digit written: ten decimals for the wavelength allow
// 5e-11, seven for the focus spread 5e-8.
TEST(CtfCoefficients, OfTheDefaultMicroscope) {
    const CtfCoefficients c = DeriveCtfCoefficients(EmParametersRecord{});
    EXPECT_NEAR(c.wavelength, 0.0025071935, 5e-11);
    EXPECT_NEAR(c.q0, 0.079770469, 5e-10);
    // 1.2 mm expressed in nanometres, which has to come out exact.
    EXPECT_EQ(c.csNm, 1200000);
    EXPECT_NEAR(c.focusSpread, 4.8023432, 5e-8);
}

// With both sources of damping at zero the envelope must be exactly 1, not just close to it, at an
// arbitrary frequency and defocus.
TEST(CtfCoefficients, NoSpreadAndNoAngleLeaveNoDamping) {
    EmParametersRecord p;
    p.alpha = 0;
    p.dIOverI = p.dVOverV = p.dE = 0;
    const CtfCoefficients c = DeriveCtfCoefficients(p);
    EXPECT_EQ(c.q0, 0);
    EXPECT_EQ(c.focusSpread, 0);
    const CtfPoint point = EvaluateCtf(c, 3.7, 60, CtfKind::Phase, ValueScale::Linear);
    EXPECT_EQ(point.envelope, 1);
}

// To eight digits 65.8211997 is 65.821200, and dropping the trailing zeros leaves 65.8212.
TEST(ScherzerDefocus, OfTheDefaultMicroscopeAndItsEightDigitText) {
    const double defocus = ScherzerDefocus(200, 1.2);
    EXPECT_NEAR(defocus, 65.8211997, 5e-8);
    EXPECT_EQ(FormatGeneral(defocus, 8), "65.8212");
}

// The square scale must give the squares of the linear results. Squaring a number no larger than 1
// at most doubles its error, so the tolerance goes from 5e-9 to 1e-8.
TEST(EvaluateCtf, AtTheDefaultDefocusOf60Nm) {
    const CtfCoefficients c = DeriveCtfCoefficients(EmParametersRecord{});
    const struct {
        double g;
        double envelope;
        double ctf;
    } cases[] = {{2, 0.99289748, -0.98088116}, {5, 0.67932895, 0.30709537}};
    for (const auto& p : cases) {
        const CtfPoint linear = EvaluateCtf(c, p.g, 60, CtfKind::Phase, ValueScale::Linear);
        EXPECT_NEAR(linear.envelope, p.envelope, 5e-9) << "g " << p.g;
        EXPECT_NEAR(linear.ctf, p.ctf, 5e-9) << "g " << p.g;
        const CtfPoint square = EvaluateCtf(c, p.g, 60, CtfKind::Phase, ValueScale::Square);
        EXPECT_NEAR(square.envelope, p.envelope * p.envelope, 1e-8) << "g " << p.g;
        EXPECT_NEAR(square.ctf, p.ctf * p.ctf, 1e-8) << "g " << p.g;
    }
}

// At zero frequency there is no phase shift: its sine is 0, its cosine is 1 and nothing is damped.
// The results must be exact, since each inverse-frequency graph that starts at 0 begins with this
// point.
TEST(EvaluateCtf, AtZeroFrequencyPhaseIsZeroAndAmplitudeIsOne) {
    const CtfCoefficients c = DeriveCtfCoefficients(EmParametersRecord{});
    const CtfPoint phase = EvaluateCtf(c, 0, 60, CtfKind::Phase, ValueScale::Linear);
    const CtfPoint amplitude = EvaluateCtf(c, 0, 60, CtfKind::Amplitude, ValueScale::Linear);
    EXPECT_EQ(phase.envelope, 1);
    EXPECT_EQ(phase.ctf, 0);
    EXPECT_EQ(amplitude.ctf, 1);
}

// Up and Down refer to the magnitude, so -123.4 goes down to -120. One or two leading digits are
// kept: 1/7 is 0.1428..., which rounds up to 0.15. The sum 0.1 + 0.2 must give 0.3 and not 0.31,
// so its binary excess may not count as a further digit. At the ends of the range 1e-8 goes down
// to 0, and 123456789 keeps three digits even when one is asked for.
TEST(RoundToSignificant, RoundsTheDecimalMagnitude) {
    const struct {
        int digits;
        RoundDirection direction;
        double x;
        double result;
    } cases[] = {
        {1, RoundDirection::Down, 0.15, 0.1},     {1, RoundDirection::Up, 0.15, 0.2},
        {2, RoundDirection::Down, 1.0 / 3, 0.33}, {2, RoundDirection::Up, 1.0 / 7, 0.15},
        {1, RoundDirection::Down, 1e-8, 0},       {2, RoundDirection::Up, -3000, -3000},
        {1, RoundDirection::Down, 1234, 1000},    {1, RoundDirection::Up, 25, 30},
        {1, RoundDirection::Down, 0.3, 0.3},      {1, RoundDirection::Up, 0.3, 0.3},
        {2, RoundDirection::Up, 234.5, 240},      {2, RoundDirection::Down, 123.4, 120},
        {2, RoundDirection::Down, -123.4, -120},  {1, RoundDirection::Up, 14, 20},
        {1, RoundDirection::Up, 95, 100},         {1, RoundDirection::Down, 123456789, 123000000},
        {2, RoundDirection::Up, 0.1 + 0.2, 0.3},  {1, RoundDirection::Up, 1e-7, 1e-7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToSignificant(c.digits, c.direction, c.x), c.result)
            << c.digits << (c.direction == RoundDirection::Up ? " up " : " down ") << c.x;
}

// Program-wide records start fresh in each test's process; this fixture restores the
// defaults for the tests that change them.
class RangeRules : public testing::Test {
  protected:
    // ShellState is not reset here, so the tests that depend on graphShown set it themselves.
    void SetUp() override {
        EmParameters = EmParametersRecord{};
        GraphState = GraphStateRecord{};
        DisplaySettings = DisplaySettingsRecord{};
    }
};

TEST_F(RangeRules, DefaultInverseFrequencyRangeSamplesFromZeroToTen) {
    GraphState.graphKind = GraphKind::InverseFrequency;
    PrepareInverseFrequencyRanges();
    EXPECT_EQ(GraphState.gHighInverse, 0.1);
    // The upper frequency is the reciprocal of the rounded inverse value: 1 / 0.1 = 10.
    EXPECT_EQ(GraphState.gHigh, 10);
    EXPECT_EQ(GraphState.gLow, 0);
    EXPECT_EQ(GraphState.defocus, 60);
    EXPECT_EQ(GraphState.valueTop, 2);
    EXPECT_EQ(GraphState.valueBottom, -2);

    // SampleCurve works on the ranges that the preparation left in GraphState, so the preparation
    // has to come first.
    SampleCurve(CtfKind::Phase, ValueScale::Linear);
    EXPECT_EQ(GraphState.sampleStart, 0);
    EXPECT_EQ(GraphState.sampleEnd, 10);
    // Samples 80 and 200 lie at g = 2 and 5 (step 0.025).
    EXPECT_EQ(GraphState.ctfSamples[0], 0);
    EXPECT_NEAR(GraphState.ctfSamples[80], -0.98088116, 1e-7);
    EXPECT_NEAR(GraphState.envelopeSamples[200], 0.67932895, 1e-7);
    EXPECT_NEAR(GraphState.ctfSamples[200], 0.30709537, 1e-7);
}

TEST_F(RangeRules, DefaultDefocusRangeSamplesTheSameCurveAcrossDefocus) {
    GraphState.graphKind = GraphKind::InverseFrequency;
    PrepareInverseFrequencyRanges();
    SampleCurve(CtfKind::Phase, ValueScale::Linear);
    // Copied now, because the defocus curve sampled below goes into the same array.
    const double atG1 = GraphState.ctfSamples[40]; // g = 1 at DF = 60

    GraphState.graphKind = GraphKind::Defocus;
    PrepareDefocusRanges();
    EXPECT_EQ(GraphState.fixedFrequency, 1);
    EXPECT_EQ(GraphState.fixedInverseFrequency, 1);
    EXPECT_EQ(GraphState.dfHigh, 3000);
    EXPECT_EQ(GraphState.dfLow, -3000);
    SampleCurve(CtfKind::Phase, ValueScale::Linear);
    EXPECT_EQ(GraphState.sampleStart, -3000);
    EXPECT_EQ(GraphState.sampleEnd, 3000);
    EXPECT_NEAR(GraphState.ctfSamples[204], atG1, 1e-9); // DF = -3000 + 204 * 15 = 60
}

TEST_F(RangeRules, EndsAreRoundedOutwards) {
    // Ends are kept to two digits and move so that the range grows. For a negative upper end that
    // means a smaller magnitude: -123.4 becomes -120, while the lower end -234.5 becomes -240.
    const struct {
        double dfMax, dfMin, dfHigh, dfLow;
    } defocusCases[] = {
        {234.5, 123.4, 240, 120},
        {-123.4, -234.5, -120, -240},
        {3000, -3000, 3000, -3000},
        {0.123, -0.0456, 0.13, -0.046},
    };
    GraphState.graphKind = GraphKind::Defocus;
    for (const auto& c : defocusCases) {
        EmParameters.dfMax = c.dfMax;
        EmParameters.dfMin = c.dfMin;
        PrepareDefocusRanges();
        EXPECT_EQ(GraphState.dfHigh, c.dfHigh) << c.dfMax;
        EXPECT_EQ(GraphState.dfLow, c.dfLow) << c.dfMin;
    }

    // Frequency ends are kept to one digit. The limits are entered as inverse values, so gMax 2.5
    // goes down to 2 and gives the frequency 0.5, and gMin 30 gives 1/30 = 0.033, cut to 0.03. A
    // gMin of 1e8 gives 1e-8, which rounds down to 0.
    const struct {
        double gMax, gMin, gHighInverse, gHigh, gLow;
    } frequencyCases[] = {
        {0.15, 1e8, 0.1, 10, 0},
        {0.1, 7, 0.1, 10, 0.1},
        {2.5, 30, 2, 0.5, 0.03},
    };
    GraphState.graphKind = GraphKind::InverseFrequency;
    for (const auto& c : frequencyCases) {
        EmParameters.gMax = c.gMax;
        EmParameters.gMin = c.gMin;
        PrepareInverseFrequencyRanges();
        EXPECT_EQ(GraphState.gHighInverse, c.gHighInverse) << c.gMax;
        EXPECT_EQ(GraphState.gHigh, c.gHigh) << c.gMax;
        EXPECT_EQ(GraphState.gLow, c.gLow) << c.gMin;
    }
}

// Squaring turns the linear range of -2 to 2 into 0 to 4.
TEST_F(RangeRules, SquareScaleRunsFromZeroToFour) {
    DisplaySettings.valueScale = ValueScale::Square;
    PrepareInverseFrequencyRanges();
    EXPECT_EQ(GraphState.valueTop, 4);
    EXPECT_EQ(GraphState.valueBottom, 0);
}

// In compare mode the axes come from the first snapshot instead of the entered limits, since two
// curves can share a picture only on the same axes.
TEST_F(RangeRules, ACompareTakesTheFirstGraphsAxesAndKeepsItsOwnKind) {
    GraphState.firstSnapshot.dfHigh = 500;
    GraphState.firstSnapshot.dfLow = -100;
    GraphState.firstSnapshot.valueTop = 1;
    GraphState.firstSnapshot.valueBottom = -1.5;
    GraphState.graphKind = GraphKind::Defocus;
    DisplaySettings.compareMode = 1;
    DisplaySettings.ctfKind = CtfKind::Amplitude;
    PrepareDefocusRanges();
    EXPECT_EQ(GraphState.dfHigh, 500);
    EXPECT_EQ(GraphState.dfLow, -100);
    EXPECT_EQ(GraphState.valueTop, 1);
    EXPECT_EQ(GraphState.valueBottom, -1.5);
    // Preparing the ranges also files the current kind: as the compared one in compare mode,
    // leaving the first kind alone, and as the first one otherwise, which the end of this test
    // shows.
    EXPECT_EQ(GraphState.comparedCtfKind, CtfKind::Amplitude);
    EXPECT_EQ(GraphState.firstCtfKind, CtfKind::Phase);

    DisplaySettings.compareMode = 0;
    PrepareDefocusRanges();
    EXPECT_EQ(GraphState.dfHigh, 3000);
    EXPECT_EQ(GraphState.firstCtfKind, CtfKind::Amplitude);
}

TEST_F(RangeRules, AllZeroOnlyForPhaseWithoutAberrationOrDefocus) {
    EmParameters.alpha = 0;
    EmParameters.dIOverI = EmParameters.dVOverV = EmParameters.dE = 0;
    EmParameters.cs = 0;
    EmParameters.defocus = 0;
    PrepareInverseFrequencyRanges();
    // The amplitude curve is the cosine of a zero phase shift, so each sample is 1; the phase
    // curve, its sine, is 0 throughout.
    SampleCurve(CtfKind::Amplitude, ValueScale::Linear);
    for (double v : GraphState.ctfSamples)
        ASSERT_EQ(v, 1);
    EXPECT_FALSE(CtfSamplesAllZero());
    SampleCurve(CtfKind::Phase, ValueScale::Linear);
    EXPECT_TRUE(CtfSamplesAllZero());
    // The check has no tolerance: one sample that differs from zero, however slightly, is enough
    // for a curve.
    GraphState.ctfSamples[400] = -1e-300;
    EXPECT_FALSE(CtfSamplesAllZero());
}

// The differences are added from the last check to the first and none is taken back. Each new
// message therefore shows that its check comes before those that would still fail.
TEST_F(RangeRules, CompareChecksInTheirOrder) {
    ShellState.graphShown = 1;
    GraphState.graphKind = GraphKind::InverseFrequency;
    PrepareInverseFrequencyRanges();
    // Nothing has been drawn, so the snapshot is filled by hand with the axes just prepared; its
    // other fields keep their defaults.
    GraphState.firstSnapshot.gHigh = GraphState.gHigh;
    GraphState.firstSnapshot.gLow = GraphState.gLow;
    GraphState.firstSnapshot.valueTop = GraphState.valueTop;
    GraphState.firstSnapshot.valueBottom = GraphState.valueBottom;
    EXPECT_EQ(CompareRefusal(), nullptr);

    // A phase curve may be laid over an amplitude one; the range of the other graph kind is
    // not looked at.
    DisplaySettings.ctfKind = CtfKind::Amplitude;
    GraphState.firstSnapshot.dfHigh = 1;
    EXPECT_EQ(CompareRefusal(), nullptr);

    DisplaySettings.valueScale = ValueScale::Square;
    EXPECT_STREQ(CompareRefusal(), "Different graph mode!\nCannot compare graphs.");
    GraphState.valueBottom = 0;
    EXPECT_STREQ(CompareRefusal(), "Different vertical scale!\nCannot compare graphs.");
    GraphState.gLow = 0.01;
    EXPECT_STREQ(CompareRefusal(), "Different horizontal scale!\nCannot compare graphs.");
    GraphState.graphKind = GraphKind::Defocus;
    EXPECT_STREQ(CompareRefusal(), "Different graph kind!\nCannot compare graphs.");
    ShellState.graphShown = 0;
    EXPECT_STREQ(CompareRefusal(), "First graph NOT ready!\nCannot compare graphs.");
}

// Only the axis of the graph kind in use counts, so a differing gHigh is accepted while a dfHigh
// of 2900 against 3000 is refused.
TEST_F(RangeRules, DefocusCompareChecksTheDefocusRange) {
    ShellState.graphShown = 1;
    GraphState.graphKind = GraphState.firstSnapshot.graphKind = GraphKind::Defocus;
    GraphState.dfHigh = GraphState.firstSnapshot.dfHigh = 3000;
    GraphState.dfLow = GraphState.firstSnapshot.dfLow = -3000;
    GraphState.gHigh = 10; // the frequency range is not the axis of this graph
    EXPECT_EQ(CompareRefusal(), nullptr);
    GraphState.dfHigh = 2900;
    EXPECT_STREQ(CompareRefusal(), "Different horizontal scale!\nCannot compare graphs.");
}

// SetEmValue stores the text and the number read from it together. A text that is not a number is
// no error and gives 0.
TEST(EmParameters, TextsReadAsValues) {
    SetEmValue(EmField::Eo, "2e2");
    EXPECT_EQ(EmParameters.eoText, "2e2");
    EXPECT_EQ(EmParameters.eo, 200);
    SetEmValue(EmField::Cs, "abc");
    EXPECT_EQ(EmParameters.cs, 0);
    SetEmValue(EmField::DfMin, "-1234567.8901234");
    // The text is cut to 11 characters, and the number is read from the cut text, so what is shown
    // and what is calculated with agree.
    EXPECT_EQ(EmParameters.dfMinText, "-1234567.89");
    EXPECT_EQ(EmParameters.dfMin, -1234567.89);
    EXPECT_EQ(EmParameters.dfMaxText, "3000.0");
    // EmText gives access to the stored text itself. Writing to it must be followed by
    // RereadEmValue, which brings the number into line with the new text.
    EmText(EmField::GInverse) = "0.5";
    RereadEmValue(EmField::GInverse);
    EXPECT_EQ(EmValue(EmField::GInverse), 0.5);
}

} // namespace
