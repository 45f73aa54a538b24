// The extended model: the limits of its options, its value at one point and its 401 samples,
// which stay the plain model's bit for bit while the extension is off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/curve_sampling.h"
#include "ctf/em_parameters.h"
#include "ctf/extended_evaluation.h"
#include "ctf/extended_sampling.h"
#include "ctf/extension_rules.h"
#include "ctf/graph_state.h"
#include "tests/ctf/default_coefficients.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Crossing this list with Scales covers the four combinations of kind and scale, so a branch taken
// for just one of them cannot slip past the bit-for-bit tests below.
constexpr CtfKind Kinds[] = {CtfKind::Phase, CtfKind::Amplitude};
constexpr ValueScale Scales[] = {ValueScale::Linear, ValueScale::Square};

TEST(ExtensionRules, RefusesEachValueOutsideItsRangeNamingTheOptionAndTheLimit) {
    // The amplitude contrast's upper limit is exclusive, so 1 itself is refused, while the lower
    // limits are inclusive and need a negative value to fail, even one as small as -1e-9. NaN has
    // rows of its own because every ordered comparison with it is false: a check written as "value
    // < 0 or value >= 1" would let it through.
    const struct {
        ExtensionField field;
        double value;
        const char* message;
    } cases[] = {
        {ExtensionField::AmplitudeContrast, -0.01,
         "--amplitude-contrast must be at least 0 and less than 1"},
        {ExtensionField::AmplitudeContrast, 1,
         "--amplitude-contrast must be at least 0 and less than 1"},
        {ExtensionField::AmplitudeContrast, NaN,
         "--amplitude-contrast must be at least 0 and less than 1"},
        {ExtensionField::PhaseShift, Infinity, "--phase-shift must be a finite number of degrees"},
        {ExtensionField::PhaseShift, NaN, "--phase-shift must be a finite number of degrees"},
        {ExtensionField::BFactor, -1e-9, "--b-factor must be a finite number of A^2, at least 0"},
        {ExtensionField::BFactor, Infinity,
         "--b-factor must be a finite number of A^2, at least 0"},
        {ExtensionField::Astigmatism, -5,
         "--astigmatism must be a finite number of nm, at least 0"},
        {ExtensionField::Astigmatism, Infinity,
         "--astigmatism must be a finite number of nm, at least 0"},
        {ExtensionField::AstigmatismAngle, -Infinity,
         "--astigmatism-angle must be a finite number of degrees"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckExtensionValue(c.field, c.value), c.message) << c.value;
}

TEST(ExtensionRules, AcceptsTheEdgesOfEachRange) {
    // These are the accepted neighbours of the refused values: 0 where a range starts there, and
    // 0.999999 just under the excluded 1. Angles have no bounds beyond being finite, so -720 and
    // 1e6 degrees pass here and whole turns are left to PhaseShiftDegrees.
    const struct {
        ExtensionField field;
        double value;
    } cases[] = {
        {ExtensionField::AmplitudeContrast, 0}, {ExtensionField::AmplitudeContrast, 0.999999},
        {ExtensionField::PhaseShift, -720},     {ExtensionField::PhaseShift, 1e6},
        {ExtensionField::BFactor, 0},           {ExtensionField::BFactor, 1e4},
        {ExtensionField::Astigmatism, 0},       {ExtensionField::AstigmatismAngle, -400},
    };
    // An empty message is how the check reports acceptance.
    for (const auto& c : cases)
        EXPECT_EQ(CheckExtensionValue(c.field, c.value), "") << c.value;
}

TEST(ExtensionRules, OnlyThePhaseCtfTakesTheAmplitudeContrastAndThePhaseShift) {
    EXPECT_EQ(CheckExtensionKind(ExtensionField::AmplitudeContrast, CtfKind::Amplitude),
              "--amplitude-contrast applies to the phase CTF only and cannot be used with "
              "--amplitude");
    EXPECT_EQ(CheckExtensionKind(ExtensionField::PhaseShift, CtfKind::Amplitude),
              "--phase-shift applies to the phase CTF only and cannot be used with --amplitude");
    // The cast walks the enumeration from 0 to ExtensionFieldCount - 1, so the enumerators must
    // stay contiguous from 0 and the count must follow when an option is added.
    for (int f = 0; f < ExtensionFieldCount; ++f)
        EXPECT_EQ(CheckExtensionKind(static_cast<ExtensionField>(f), CtfKind::Phase), "");
    for (ExtensionField f :
         {ExtensionField::BFactor, ExtensionField::Astigmatism, ExtensionField::AstigmatismAngle})
        EXPECT_EQ(CheckExtensionKind(f, CtfKind::Amplitude), "") << ExtensionOptionName(f);
}

TEST(CtfExtension, EachOptionNamesItsOwnField) {
    CtfExtension extension;
    // ExtensionValue returns a reference, and writing through it gives each field a different
    // non-zero number. Two options mapped to the same member would overwrite one another, and one
    // left out would keep its old value, so either mistake shows in the expectations below. The
    // numbers also pin the order of the enumerators.
    for (int f = 0; f < ExtensionFieldCount; ++f)
        ExtensionValue(extension, static_cast<ExtensionField>(f)) = f + 1;
    EXPECT_EQ(extension.amplitudeContrast, 1);
    EXPECT_EQ(extension.phaseShift, 2);
    EXPECT_EQ(extension.bFactor, 3);
    EXPECT_EQ(extension.astigmatism, 4);
    EXPECT_EQ(extension.astigmatismAngle, 5);
    EXPECT_STREQ(ExtensionOptionName(ExtensionField::AstigmatismAngle), "--astigmatism-angle");
}

TEST(CtfExtension, ThePhaseShiftLosesItsWholeTurnsExactly) {
    const struct {
        // The result is the remainder after the nearest whole number of turns, not a value from 0
        // to 360: 359.5 is nearest to one turn and gives -0.5, and -330 is nearest to minus one
        // turn and gives 30. The tiny shifts must survive untouched; adding 360 to -1e-20 and
        // taking it off again would round it to 0.
        double degrees, reduced;
    } cases[] = {{0, 0},           {90, 90},         {720, 0},          {-330, 30},
                 {-360, 0},        {359.5, -0.5},    {350, -10},        {-1e-20, -1e-20},
                 {1e-300, 1e-300}, {360e9 + 45, 45}, {-360e9 - 45, -45}};
    for (const auto& c : cases) {
        CtfExtension e;
        e.phaseShift = c.degrees;
        // Exact equality is fair here because the inputs and their remainders are all held exactly
        // by a double, even 360e9 + 45. For -360 the comparison accepts either sign of zero.
        EXPECT_EQ(PhaseShiftDegrees(e), c.reduced) << c.degrees;
    }
}

TEST(EvaluateExtendedCtf, OffItIsThePlainModelBitForBitAtTheKnownPoints) {
    const CtfCoefficients c = DefaultCoefficients();
    // The extension counts as off although the two astigmatism fields are set: the contrast, the
    // phase shift and the B factor decide whether the one-dimensional curve changes.
    CtfExtension off;
    off.astigmatism = 40; // seen only in the 2-D picture
    off.astigmatismAngle = 30;
    const struct {
        double g;
        double envelope;
        double ctf;
    } cases[] = {{2, 0.99289748, -0.98088116}, {5, 0.67932895, 0.30709537}};
    for (const auto& p : cases) {
        const CtfPoint point =
            EvaluateExtendedCtf(c, off, p.g, 60, CtfKind::Phase, ValueScale::Linear);
        // The known values carry eight decimals, so half a unit of the last one, 5e-9, is all that
        // the comparison can ask.
        EXPECT_NEAR(point.envelope, p.envelope, 5e-9);
        EXPECT_NEAR(point.ctf, p.ctf, 5e-9);
        for (CtfKind kind : Kinds) {
            for (ValueScale scale : Scales) {
                const CtfPoint plain = EvaluateCtf(c, p.g, 60, kind, scale);
                const CtfPoint extended = EvaluateExtendedCtf(c, off, p.g, 60, kind, scale);
                // Comparing bytes is stricter than ==, which takes -0.0 and 0.0 as equal. It rules
                // out an extended path that multiplies by neutral factors and so changes a last
                // bit.
                EXPECT_EQ(std::memcmp(&plain, &extended, sizeof plain), 0) << "g " << p.g;
            }
        }
    }
}

TEST(EvaluateExtendedCtf, UnderfocusPositiveAPlusQuarterTurnPlateGivesMinusTheAmplitudeCtf) {
    // S = sin(chi - phi): +90 degrees is -cos(chi), -90 is +cos(chi), exactly, so that at
    // focus the plate's contrast has the sign of an underfocus (T = -2 at low g).
    const CtfCoefficients c = DefaultCoefficients();
    // 450 and -270 degrees both reduce to 90, so they must give the same exact result as the plain
    // quarter turn.
    for (double shift : {90.0, -90.0, 450.0, -270.0}) {
        CtfExtension plate;
        plate.phaseShift = shift;
        // Rounding removes the error of pi in the sine and leaves exactly 1 or -1. At 90 degrees
        // the sine is 1 and the sign is -1, for -cos(chi); at -90 the sign is +1.
        const double sign = -std::round(std::sin(shift * std::numbers::pi / 180));
        for (double df : {0.0, 60.0}) {
            for (double g = 0; g <= 8; g += 0.37) {
                const double amplitude =
                    EvaluateCtf(c, g, df, CtfKind::Amplitude, ValueScale::Linear).ctf;
                // Equality without tolerance requires quarter turns to be handled by exchanging
                // sine and cosine. Subtracting a rounded pi / 2 from chi before taking the sine
                // could differ in the last bits.
                EXPECT_EQ(
                    EvaluateExtendedCtf(c, plate, g, df, CtfKind::Phase, ValueScale::Linear).ctf,
                    sign * amplitude)
                    << shift << " degrees, df " << df << ", g " << g;
            }
        }
    }
    CtfExtension plate;
    plate.phaseShift = 90;
    for (double g : {0.0, 0.01, 0.05}) // chi = pi' Cs lambda^3 g^4 / 2 is below 3e-7 here
        EXPECT_NEAR(2 * EvaluateExtendedCtf(c, plate, g, 0, CtfKind::Phase, ValueScale::Linear).ctf,
                    -2, 1e-6)
            << g;
}

TEST(EvaluateExtendedCtf, UnderfocusPositiveAtZeroFrequencyTIsMinusTwiceTheAmplitudeContrast) {
    // chi = 0 at g = 0, every envelope 1: S = -W, the sign of an underfocus band.
    const CtfCoefficients c = DefaultCoefficients();
    for (double w : {0.07, 0.1, 0.5, 0.999}) {
        CtfExtension contrast;
        contrast.amplitudeContrast = w;
        // The defocus enters chi multiplied by g^2, so at g = 0 none of these values may move the
        // result. With W = 0.07, for example, T stays -0.14 at -500, 0 and 1500 nm.
        for (double df : {-500.0, 0.0, 1500.0})
            EXPECT_DOUBLE_EQ(
                2 * EvaluateExtendedCtf(c, contrast, 0, df, CtfKind::Phase, ValueScale::Linear).ctf,
                -2 * w)
                << w << ' ' << df;
    }
}

TEST(EvaluateExtendedCtf, AHalfTurnPlateGivesMinusThePlainPhaseCtfExactly) {
    const CtfCoefficients c = DefaultCoefficients();
    CtfExtension plate;
    plate.phaseShift = 180;
    // sin(chi - pi) is -sin(chi), and like the quarter turns it has to come from a change of sign
    // rather than from a rounded angle, or the equality fails.
    for (double g = 0; g <= 8; g += 0.37)
        EXPECT_EQ(EvaluateExtendedCtf(c, plate, g, 60, CtfKind::Phase, ValueScale::Linear).ctf,
                  -EvaluateCtf(c, g, 60, CtfKind::Phase, ValueScale::Linear).ctf)
            << g;
}

TEST(EvaluateExtendedCtf, WholeTurnsOfThePlateChangeNothing) {
    const CtfCoefficients c = DefaultCoefficients();
    CtfExtension plate;
    plate.phaseShift = 30;
    // Each of these reduces to exactly 30 degrees. The turns must be removed while the angle is
    // still in degrees: after a conversion to radians, the rounding error of pi would be
    // multiplied by a billion turns and show in the curve.
    for (double turned : {390.0, 30 + 360 * 1e9, -330.0}) {
        CtfExtension again = plate;
        again.phaseShift = turned;
        for (double g = 0; g <= 8; g += 0.37)
            EXPECT_EQ(EvaluateExtendedCtf(c, again, g, 60, CtfKind::Phase, ValueScale::Linear).ctf,
                      EvaluateExtendedCtf(c, plate, g, 60, CtfKind::Phase, ValueScale::Linear).ctf)
                << turned << " degrees, g " << g;
    }
}

TEST(EvaluateExtendedCtf, UnderfocusPositiveAmplitudeContrastNearOneGivesMinusTheCosine) {
    // S = sqrt(1 - W^2) sin(chi) - W cos(chi) tends to -cos(chi); squared, to cos(chi)^2.
    const CtfCoefficients c = DefaultCoefficients();
    for (double w : {1.0, 0.999999}) {
        CtfExtension contrast;
        contrast.amplitudeContrast = w; // 1 is beyond the option's range, but the formula's limit
        // The sine term left out of the limit has the weight sqrt(1 - W^2): about 1.414e-3 at W =
        // 0.999999, and 0 at W = 1, where only 1e-13 remains for rounding.
        const double tolerance = std::sqrt(1 - w * w) + 1e-13;
        for (double g = 0; g <= 8; g += 0.37) {
            const double cosine =
                EvaluateCtf(c, g, -250, CtfKind::Amplitude, ValueScale::Linear).ctf;
            EXPECT_NEAR(
                EvaluateExtendedCtf(c, contrast, g, -250, CtfKind::Phase, ValueScale::Linear).ctf,
                -cosine, tolerance)
                << w << " g " << g;
            // Squaring removes the minus sign, so the squared amplitude CTF is the limit. The
            // tolerance doubles because a^2 - b^2 = (a - b)(a + b), and a + b is at most about 2
            // in size.
            EXPECT_NEAR(
                EvaluateExtendedCtf(c, contrast, g, -250, CtfKind::Phase, ValueScale::Square).ctf,
                EvaluateCtf(c, g, -250, CtfKind::Amplitude, ValueScale::Square).ctf, 2 * tolerance)
                << w << " g " << g;
        }
    }
}

TEST(EvaluateExtendedCtf, UnderfocusPositiveSubtractsThePhaseShiftAndTheAmplitudeContrast) {
    // S = sqrt(1 - W^2) sin(chi - phi) - W cos(chi - phi), its sine and cosine expanded with
    // the plain model's sin(chi) and cos(chi), which the phase and the amplitude CTF carry.
    const CtfCoefficients c = DefaultCoefficients();
    CtfExtension extension;
    extension.amplitudeContrast = 0.07;
    extension.phaseShift = 35;
    const double w = 0.07;
    const double phi = 35 * std::numbers::pi / 180;
    for (double g = 0.1; g <= 8; g += 0.41) {
        const CtfPoint sine = EvaluateCtf(c, g, 60, CtfKind::Phase, ValueScale::Linear);
        // Both plain values already contain the same envelope, E sin(chi) here and E cos(chi)
        // below, so the expansion gives E times S directly and needs no division.
        const double es = sine.ctf;
        const double ec = EvaluateCtf(c, g, 60, CtfKind::Amplitude, ValueScale::Linear).ctf;
        const double expected = std::sqrt(1 - w * w) * (es * std::cos(phi) - ec * std::sin(phi)) -
                                w * (ec * std::cos(phi) + es * std::sin(phi));
        const CtfPoint linear =
            EvaluateExtendedCtf(c, extension, g, 60, CtfKind::Phase, ValueScale::Linear);
        const CtfPoint square =
            EvaluateExtendedCtf(c, extension, g, 60, CtfKind::Phase, ValueScale::Square);
        EXPECT_NEAR(linear.ctf, expected, 1e-13) << "g " << g;
        // Neither the contrast nor the phase shift damps anything, so the envelope stays the plain
        // one; the square scale squares it together with the curve.
        EXPECT_DOUBLE_EQ(linear.envelope, sine.envelope);
        EXPECT_NEAR(square.ctf, expected * expected, 1e-13) << "g " << g;
        EXPECT_DOUBLE_EQ(square.envelope, sine.envelope * sine.envelope);
    }
}

TEST(EvaluateExtendedCtf, ABFactorOf100SquareAngstromAt2PerNmDampsTheEnvelopeByExpMinusOne) {
    const CtfCoefficients c = DefaultCoefficients();
    CtfExtension damped;
    damped.bFactor = 100;
    // B is in square angstrom and g in 1/nm, so B is divided by 100: (100 / 100) * 2^2 / 4 = 1,
    // hence exp(-1).
    EXPECT_DOUBLE_EQ(BFactorEnvelope(100, 2), std::exp(-1.0));
    for (CtfKind kind : Kinds) {
        const CtfPoint plain = EvaluateCtf(c, 2, 60, kind, ValueScale::Linear);
        const CtfPoint linear = EvaluateExtendedCtf(c, damped, 2, 60, kind, ValueScale::Linear);
        const CtfPoint square = EvaluateExtendedCtf(c, damped, 2, 60, kind, ValueScale::Square);
        EXPECT_NEAR(linear.envelope / plain.envelope, std::exp(-1.0), 1e-15);
        // The ratio needs a plain value well away from 0. At g = 2 and 60 nm the phase CTF is
        // about -0.981 under an envelope of 0.993, which leaves a cosine of about 0.155 in size
        // for the amplitude CTF.
        EXPECT_NEAR(linear.ctf / plain.ctf, std::exp(-1.0), 1e-15);
        // The square scale squares the whole product, the B factor's envelope included, so the
        // damping becomes exp(-2).
        EXPECT_NEAR(square.envelope / (plain.envelope * plain.envelope), std::exp(-2.0), 1e-15);
        EXPECT_NEAR(square.ctf / (plain.ctf * plain.ctf), std::exp(-2.0), 1e-15);
    }
}

TEST(PhaseCtfValue, IsTheSThatTheExtendedEvaluationCarriesBitForBit) {
    const struct {
        double eo, cs, w, phi, g, df;
    } cases[] = {
        {200, 1.2, 0, 0, 2, 60},        {200, 1.2, 0, 0, 5, 60},    {300, 2.7, 0.1, 0, 0.6, 1500},
        {300, 2.7, 0.07, 35, 1.3, 900}, {300, 0.01, 0, 90, 3.1, 0}, {120, 2, 0.5, -200, 0.8, -400},
    };
    for (const auto& z : cases) {
        EmParametersRecord p;
        p.eo = z.eo;
        p.cs = z.cs;
        const CtfCoefficients c = DeriveCtfCoefficients(p);
        CtfExtension e;
        e.amplitudeContrast = z.w;
        e.phaseShift = z.phi;
        // The members are filled by position: wavelength and Cs both in nm, hence the factor 1e6
        // on a Cs given in mm, then the contrast, then the phase shift still in degrees.
        const PhaseCtfModel model{c.wavelength, z.cs * 1e6, z.w, z.phi};
        const CtfPoint point =
            EvaluateExtendedCtf(c, e, z.g, z.df, CtfKind::Phase, ValueScale::Linear);
        const double s = PhaseCtfValue(model, z.g, z.df);
        // For this to hold to the last bit, the evaluation must form its CTF as the finished
        // envelope times the finished S. Multiplying in another order can round differently.
        EXPECT_EQ(point.envelope * s, point.ctf) << z.w << ' ' << z.phi << ' ' << z.g;
        // The same S, from its own sum of angles, to the last bits.
        const double lambda = c.wavelength;
        // chi is scaled by ModelPi, while the phase shift below is converted with
        // std::numbers::pi. Keep each constant in its place, as the tolerance is only 1e-14.
        const double chi = ModelPi * (0.5 * z.cs * 1e6 * std::pow(lambda, 3) * std::pow(z.g, 4) -
                                      z.df * lambda * z.g * z.g);
        // The two-term form of S folds into one sine because W = sin(asin W) and sqrt(1 - W^2) =
        // cos(asin W).
        EXPECT_NEAR(s, std::sin(chi - z.phi * std::numbers::pi / 180 - std::asin(z.w)), 1e-14);
        if (z.w == 0 && z.phi == 0) {
            EXPECT_EQ(point.ctf, EvaluateCtf(c, z.g, z.df, CtfKind::Phase, ValueScale::Linear).ctf);
        }
    }
}

// The samplers take their ranges from the global GraphState and write their samples back into it,
// so these tests share state and a second sampling overwrites the first.
class ExtendedSampling : public testing::Test {
  protected:
    void SetUp() override {
        // Starting from a fresh record keeps settings and samples of an earlier test out of the
        // next one; the fields below must be set after it.
        GraphState = GraphStateRecord{};
        GraphState.coefficients = DefaultCoefficients();
        GraphState.defocus = 60;
        GraphState.gLow = 0;
        // With 401 samples, 0 to 10 gives a frequency step of 0.025, and the defocus range of 6000
        // nm gives a step of 15. The tests below rely on both numbers.
        GraphState.gHigh = 10;
        GraphState.fixedFrequency = 1.25;
        GraphState.dfLow = -3000;
        GraphState.dfHigh = 3000;
    }

    // The members are all doubles, which leaves no padding between them, so a memcmp over the
    // whole struct compares values only.
    struct Samples {
        std::array<double, SampleCount> ctf;
        std::array<double, SampleCount> envelope;
        double start, end;
    };
    // Returns copies of the arrays, which is what lets a test keep the plain curve while the
    // extended one is sampled over it.
    static Samples Taken() {
        return {GraphState.ctfSamples, GraphState.envelopeSamples, GraphState.sampleStart,
                GraphState.sampleEnd};
    }
};

TEST_F(ExtendedSampling, OffTheSamplesAreThePlainOnesBitForBitInBothGraphKinds) {
    CtfExtension off;
    off.astigmatism = 120;
    off.astigmatismAngle = -15;
    for (GraphKind graph : {GraphKind::InverseFrequency, GraphKind::Defocus}) {
        GraphState.graphKind = graph;
        for (CtfKind kind : Kinds) {
            for (ValueScale scale : Scales) {
                SampleCurve(kind, scale);
                const Samples plain = Taken();
                // NaN wipes the plain curve from the shared arrays. Without this, an extended
                // sampler that wrote nothing would still match the samples left by the plain one.
                GraphState.ctfSamples.fill(NaN);
                GraphState.envelopeSamples.fill(NaN);
                SampleExtendedCurve(off, kind, scale);
                const Samples extended = Taken();
                EXPECT_EQ(std::memcmp(&plain, &extended, sizeof plain), 0)
                    << static_cast<int>(graph) << static_cast<int>(kind) << static_cast<int>(scale);
            }
        }
    }
}

TEST_F(ExtendedSampling, ABFactorDampsEachSampleByEbAtItsFrequency) {
    CtfExtension damped;
    damped.bFactor = 60;
    GraphState.graphKind = GraphKind::InverseFrequency;
    SampleCurve(CtfKind::Phase, ValueScale::Square);
    const Samples plain = Taken();
    SampleExtendedCurve(damped, CtfKind::Phase, ValueScale::Square);
    for (int i = 0; i < SampleCount; ++i) {
        // 0.6 is the B factor of 60 divided by 100, and 0.025 * i is the sample's frequency.
        // Sample 80 lies at g = 2, so eb = exp(-0.6), about 0.549, and the square scale applies it
        // twice, giving about 0.301.
        const double eb = std::exp(-0.6 * (0.025 * i) * (0.025 * i) / 4);
        EXPECT_NEAR(GraphState.envelopeSamples[i], plain.envelope[i] * eb * eb, 1e-13) << i;
        EXPECT_NEAR(GraphState.ctfSamples[i], plain.ctf[i] * eb * eb, 1e-13) << i;
    }

    GraphState.graphKind = GraphKind::Defocus;
    SampleCurve(CtfKind::Amplitude, ValueScale::Linear);
    const Samples across = Taken();
    SampleExtendedCurve(damped, CtfKind::Amplitude, ValueScale::Linear);
    // Along the defocus axis the frequency stays at 1.25, so a single factor of about 0.791 serves
    // every sample, applied once because the scale is linear.
    const double eb = std::exp(-0.6 * 1.25 * 1.25 / 4);
    for (int i = 0; i < SampleCount; ++i)
        EXPECT_NEAR(GraphState.ctfSamples[i], across.ctf[i] * eb, 1e-13) << i;
}

TEST_F(ExtendedSampling, APhasePlateShiftsTheSamplesOfADefocusCurve) {
    // At a fixed frequency chi falls linearly with the defocus, so S = sin(chi - phi) equals
    // the plain curve at a defocus of phi / (pi' lambda g^2) more: the curve moves along its
    // axis, sample by sample.
    GraphState.graphKind = GraphKind::Defocus;
    GraphState.fixedFrequency = 1;
    const double lambda = GraphState.coefficients.wavelength;
    const double step = 15;
    // At g = 1 a defocus change of 60 nm, four steps of 15, turns chi by ModelPi * lambda * 60,
    // about 0.47 rad or 27 degrees. A whole number of steps makes shifted samples fall on sample
    // positions.
    const double phi = ModelPi * lambda * step * 4; // four samples, in radians
    CtfExtension plate;
    plate.phaseShift = phi * 180 / std::numbers::pi;
    SampleExtendedCurve(plate, CtfKind::Phase, ValueScale::Linear);
    const Samples shifted = Taken();
    // The last four samples are left out because their partners would lie past the end of the
    // curve.
    for (int i = 0; i + 4 < SampleCount; ++i) {
        // The envelope also depends on the defocus and does not move with the phase plate, so it
        // is divided out on both sides and only the sines are compared. Sample 0, at -3000 nm, is
        // matched with the plain model at -2940 nm.
        const double sine = shifted.ctf[i] / shifted.envelope[i];
        const CtfPoint later = EvaluateCtf(GraphState.coefficients, 1, -3000 + (i + 4) * step,
                                           CtfKind::Phase, ValueScale::Linear);
        EXPECT_NEAR(sine, later.ctf / later.envelope, 1e-9) << i;
    }
}

} // namespace
