// Readouts of a graph: first zeros, the information limit and the zero defoci, against
// values worked out by hand and against a plain scan of the model written here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/ctf_zeros.h"
#include "ctf/em_parameters.h"
#include "ctf/information_limit.h"
#include "ctf/number_text.h"

namespace {

constexpr double Pi = 3.141592654; // the model's pi

struct Instrument {
    double eo = 200, alpha = 0.2, cs = 1.2, cc = 1.5, dI = 1e-6, dV = 2e-6, dE = 0.3;
};

CtfCoefficients CoefficientsOf(const Instrument& i) {
    EmParametersRecord p;
    p.eo = i.eo;
    p.alpha = i.alpha;
    p.cs = i.cs;
    p.cc = i.cc;
    p.dIOverI = i.dI;
    p.dVOverV = i.dV;
    p.dE = i.dE;
    return DeriveCtfCoefficients(p);
}

double Wavelength(double eo) {
    return 0.03877 / std::sqrt(eo + eo * (eo * 0.000978));
}

// The model written out again, apart from the program's evaluation.
double Chi(const CtfCoefficients& c, double g, double df) {
    const double l = c.wavelength;
    return Pi * (0.5 * c.csNm * l * l * l * std::pow(g, 4) - df * l * g * g);
}

double Envelope(const CtfCoefficients& c, double g, double df) {
    const double l = c.wavelength, q = c.q0, s = c.focusSpread;
    const double d = 1 + Pi * Pi * l * l * q * q * s * s * g * g;
    const double a = c.csNm * l * l * g * g - df;
    return std::exp(-Pi * Pi * q * q * a * a * l * l * g * g / d) *
           std::exp(-Pi * Pi * l * l * s * s * std::pow(g, 4) / (4 * d));
}

// The first g after 0 where f changes sign (or reaches its level), by a fine scan and
// bisection.
double FirstCrossing(const std::function<double(double)>& f, double step) {
    double low = step * 1e-3;
    const double sign = std::copysign(1.0, f(low));
    double high = low;
    while (std::copysign(1.0, f(high)) == sign)
        high += step;
    low = high - step;
    for (int i = 0; i < 200; ++i) {
        const double middle = 0.5 * (low + high);
        (std::copysign(1.0, f(middle)) == sign ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

TEST(FirstZero, OfTheDefaultGraphLiesWhereChiComesBackToZero) {
    const CtfCoefficients c = CoefficientsOf({});
    // At 60 nm chi never reaches -pi, so the first zero is where 0.5 Cs l^3 g^4 = 60 l g^2:
    // 1/g = l * sqrt(Cs / 120) = 100 l for Cs = 1.2e6 nm.
    const double byHand = 100 * Wavelength(200);
    const auto g = FirstZeroFrequency(c, CtfExtension{}, CtfKind::Phase, 60);
    ASSERT_TRUE(g.has_value());
    EXPECT_NEAR(1 / *g, byHand, byHand * 1e-12);
    EXPECT_NEAR(1 / *g, 0.25071935, 5e-9);
    const double scanned = FirstCrossing([&](double x) { return std::sin(Chi(c, x, 60)); }, 1e-3);
    EXPECT_NEAR(*g, scanned, scanned * 1e-9);
}

TEST(FirstZero, ScherzerPointResolutionOf200KvAnd1Point2Mm) {
    const CtfCoefficients c = CoefficientsOf({});
    const double scherzer = ReadNumber("65.8212"); // the stored 8-digit text
    // chi's minimum (-0.72 pi) stays above -pi: the zero is at g^2 = 2 DF / (Cs l^2).
    const double l = Wavelength(200);
    const double byHand = std::sqrt(1.2e6 * l * l / (2 * scherzer));
    const auto g = FirstZeroFrequency(c, CtfExtension{}, CtfKind::Phase, scherzer);
    ASSERT_TRUE(g.has_value());
    EXPECT_NEAR(1 / *g, byHand, byHand * 1e-12);
    EXPECT_NEAR(1 / *g, 0.2393760, 5e-7);
}

TEST(FirstZero, FindsTheFirstOfSeveralZerosAtALargeDefocus) {
    const CtfCoefficients c = CoefficientsOf({});
    for (double df : {-500.0, 400.0, 2000.0})
        for (CtfKind kind : {CtfKind::Phase, CtfKind::Amplitude}) {
            const auto s = [&](double x) {
                return kind == CtfKind::Phase ? std::sin(Chi(c, x, df)) : std::cos(Chi(c, x, df));
            };
            const double scanned = FirstCrossing(s, 1e-4);
            const auto g = FirstZeroFrequency(c, CtfExtension{}, kind, df);
            ASSERT_TRUE(g.has_value()) << df;
            EXPECT_NEAR(*g, scanned, scanned * 1e-9) << "DF " << df << " kind " << int(kind);
        }
}

TEST(FirstZero, OfTheAmplitudeCtfInFocusIsWhereChiIsAQuarterTurn) {
    const CtfCoefficients c = CoefficientsOf({});
    const double l = Wavelength(200);
    // 0.5 Cs l^3 g^4 * Pi = pi / 2.
    const double g4 = std::acos(-1.0) / Pi / (1.2e6 * l * l * l);
    const auto g = FirstZeroFrequency(c, CtfExtension{}, CtfKind::Amplitude, 0);
    ASSERT_TRUE(g.has_value());
    EXPECT_NEAR(*g, std::pow(g4, 0.25), 1e-12);
}

TEST(InformationLimit, OfTheTemporalEnvelopeAlone) {
    Instrument parallel;
    parallel.alpha = 0;
    const CtfCoefficients c = CoefficientsOf(parallel);
    // Ed = exp(-Pi^2 l^2 D^2 g^4 / 4) = exp(-2) at g^4 = 8 / (Pi^2 l^2 D^2).
    const double l = c.wavelength, d = c.focusSpread;
    const double byHand = std::pow(8 / (Pi * Pi * l * l * d * d), 0.25);
    const auto g = InformationLimitFrequency(c, CtfExtension{}, 60);
    ASSERT_TRUE(g.has_value());
    EXPECT_NEAR(*g, byHand, byHand * 1e-12);
}

TEST(InformationLimit, OfTheDefaultGraphAgainstAScanOfTheEnvelope) {
    const CtfCoefficients c = CoefficientsOf({});
    for (double df : {60.0, -300.0, 2000.0}) {
        const double scanned =
            FirstCrossing([&](double x) { return Envelope(c, x, df) - std::exp(-2.0); }, 1e-3);
        const auto g = InformationLimitFrequency(c, CtfExtension{}, df);
        ASSERT_TRUE(g.has_value());
        EXPECT_NEAR(*g, scanned, scanned * 1e-9) << df;
    }
}

TEST(ZeroDefoci, AreTheSignChangesOfTheCtfOverTheRangeInOrder) {
    const CtfCoefficients c = CoefficientsOf({});
    for (CtfKind kind : {CtfKind::Phase, CtfKind::Amplitude}) {
        const ZeroDefocusList zeros = ZeroDefoci(c, CtfExtension{}, kind, 1, -3000, 3000, 1000);
        const auto s = [&](double df) {
            return kind == CtfKind::Phase ? std::sin(Chi(c, 1, df)) : std::cos(Chi(c, 1, df));
        };
        int changes = 0;
        for (double df = -3000; df < 3000; df += 1)
            if ((s(df) < 0) != (s(df + 1) < 0)) ++changes;
        EXPECT_EQ(zeros.count, changes);
        ASSERT_EQ(zeros.defoci.size(), std::size_t(changes));
        for (std::size_t i = 0; i < zeros.defoci.size(); ++i) {
            EXPECT_NEAR(s(zeros.defoci[i]), 0, 1e-9) << zeros.defoci[i];
            if (i > 0) {
                EXPECT_LT(zeros.defoci[i - 1], zeros.defoci[i]);
            }
        }
    }
}

TEST(ZeroDefoci, ListsNoMoreThanAskedButCountsThemAll) {
    const CtfCoefficients c = CoefficientsOf({});
    const ZeroDefocusList zeros =
        ZeroDefoci(c, CtfExtension{}, CtfKind::Phase, 5, -100000, 100000, 10);
    EXPECT_EQ(zeros.defoci.size(), 10u);
    EXPECT_FALSE(zeros.complete);
    // chi is linear in the defocus at one g: one zero every 1 / (lambda g^2) nm.
    const double apart = 1 / (c.wavelength * 25);
    EXPECT_NEAR(double(zeros.count), 200000 / apart, 1.0);
}

} // namespace
