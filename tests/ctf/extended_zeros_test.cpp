// The zeros and the information limit of the extended model, against closed forms and
// against root searches on the evaluated curve that share nothing with the solver.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/ctf_zeros.h"
#include "ctf/em_parameters.h"
#include "ctf/extended_evaluation.h"
#include "ctf/information_limit.h"
#include "ctf/quadratic_roots.h"
#include "tests/ctf/default_coefficients.h"

namespace {

constexpr double Pi = std::numbers::pi;

CtfExtension Extension(double w, double phi, double b = 0) {
    CtfExtension e;
    e.amplitudeContrast = w;
    e.phaseShift = phi;
    e.bFactor = b;
    return e;
}

// The sign of S, read from the evaluated linear CTF (its envelope is positive).
double DrawnCtf(const CtfCoefficients& c, const CtfExtension& e, CtfKind kind, double g,
                double df) {
    return EvaluateExtendedCtf(c, e, g, df, kind, ValueScale::Linear).ctf;
}

// Bisection of f between a and b, where f changes sign, to the last bit.
template <class F> double Bisection(F f, double a, double b) {
    const bool rising = f(b) > 0;
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2;
        ((f(m) > 0) == rising ? b : a) = m;
    }
    return (a + b) / 2;
}

// All sign changes of f on a grid over [from, to], each refined by bisection.
template <class F> std::vector<double> SignChanges(F f, double from, double to, int steps) {
    std::vector<double> zeros;
    double x0 = from;
    for (int i = 1; i <= steps; ++i) {
        const double x1 = from + (to - from) * i / steps;
        if ((f(x0) > 0) != (f(x1) > 0)) zeros.push_back(Bisection(f, x0, x1));
        x0 = x1;
    }
    return zeros;
}

TEST(SolveQuadratic, GivesBothRootsToFullPrecisionWhereTheSchoolFormulaCancels) {
    const struct {
        double a, b, c;
        int count;
        double low, high;
    } cases[] = {
        {1, -1e8, 1, 2, 1e-8, 1e8}, {1, 1e8, 1, 2, -1e8, -1e-8}, {2, -4, 2, 2, 1, 1},
        {1, 0, -4, 2, -2, 2},       {1, 0, 4, 0, 0, 0},          {0, 2, -3, 1, 1.5, 0},
        {0, 0, 1, 0, 0, 0},         {1, -3, 0, 2, 0, 3},
    };
    for (const auto& q : cases) {
        const QuadraticRoots r = SolveQuadratic(q.a, q.b, q.c);
        ASSERT_EQ(r.count, q.count) << q.a << ' ' << q.b << ' ' << q.c;
        const double expected[2] = {q.low, q.high};
        for (int i = 0; i < r.count; ++i)
            EXPECT_NEAR(r.root[i], expected[i], 1e-15 * std::fabs(expected[i])) << i;
    }
}

TEST(FirstZeroFrequency, OfThePlainModelIsTheClosedFormRootOfChi) {
    const CtfCoefficients c = DefaultCoefficients();
    const double lambda = c.wavelength;
    const double a = 0.5 * c.csNm * lambda * lambda * lambda;
    const double turn = Pi / ModelPi; // chi = k pi in units of pi' (a u^2 - b u)
    const struct {
        CtfKind kind;
        double df;
        double u; // g^2 of the first zero
    } cases[] = {
        // 60 nm: chi dips to -0.6 pi only, so the first zero is chi's return to 0, at
        // u = 2 df / (Cs lambda^2), which makes the first zero 100 lambda = 0.250719348 nm.
        {CtfKind::Phase, 60, 2 * 60 / (c.csNm * lambda * lambda)},
        // 200 nm reaches -pi while chi still falls: the smaller root of a u^2 - b u + 1.
        {CtfKind::Phase, 200,
         (200 * lambda - std::sqrt(std::pow(200 * lambda, 2) - 4 * a * turn)) / (2 * a)},
        // Overfocus: chi rises at once, to pi.
        {CtfKind::Phase, -100,
         (-100 * lambda + std::sqrt(std::pow(100 * lambda, 2) + 4 * a * turn)) / (2 * a)},
        // The amplitude CTF's cos(chi) first vanishes at chi = -pi/2 (60 nm dips past it).
        {CtfKind::Amplitude, 60,
         (60 * lambda - std::sqrt(std::pow(60 * lambda, 2) - 2 * a * turn)) / (2 * a)},
        // In focus chi = pi' a u^2 only rises; cos(chi) vanishes at pi/2.
        {CtfKind::Amplitude, 0, std::sqrt(turn / (2 * a))},
    };
    for (const auto& z : cases) {
        const std::optional<double> g = FirstZeroFrequency(c, CtfExtension{}, z.kind, z.df);
        ASSERT_TRUE(g.has_value()) << z.df;
        EXPECT_NEAR(*g, std::sqrt(z.u), 1e-10 * std::sqrt(z.u)) << z.df;
    }
    EXPECT_NEAR(1 / *FirstZeroFrequency(c, CtfExtension{}, CtfKind::Phase, 60), 0.250719348, 5e-10);
}

TEST(FirstZeroFrequency, OfTheExtendedModelIsTheFirstSignChangeOfTheEvaluatedCurve) {
    const CtfCoefficients c = DefaultCoefficients();
    const struct {
        double w, phi, df;
    } cases[] = {
        {0, 90, 0},     {0, 90, 60},    {0.07, 0, 60}, {0.1, 0, -200}, {0.07, 30, 400},
        {0.3, -45, 60}, {0, 180, 60},   {0, -90, 0},   {0.5, 270, 5},  {0.07, 720, 60},
        {0, 30, 1000},  {0.9, 0, 2000}, {0, 1e-7, 60},
    };
    for (const auto& z : cases) {
        const CtfExtension e = Extension(z.w, z.phi, 25);
        const auto s = [&](double g) { return DrawnCtf(c, e, CtfKind::Phase, g, z.df); };
        const std::vector<double> zeros = SignChanges(s, 1e-9, 12, 24000);
        ASSERT_FALSE(zeros.empty()) << z.w << ' ' << z.phi << ' ' << z.df;
        const std::optional<double> g = FirstZeroFrequency(c, e, CtfKind::Phase, z.df);
        ASSERT_TRUE(g.has_value());
        EXPECT_NEAR(*g, zeros.front(), 1e-10 * zeros.front()) << z.w << ' ' << z.phi << ' ' << z.df;
    }
}

// The positive roots u of a u^2 - b u = t, ascending, each in the form that does not cancel.
std::vector<double> PositiveRoots(double a, double b, double t) {
    if (a == 0) return t / -b > 0 ? std::vector<double>{t / -b} : std::vector<double>{};
    const double root = std::sqrt(b * b + 4 * a * t);
    const double low = b > 0 ? -2 * t / (b + root) : (b - root) / (2 * a);
    const double high = b > 0 ? (b + root) / (2 * a) : -2 * t / (b - root);
    std::vector<double> roots;
    for (double u : {low, high})
        if (u > 0) roots.push_back(u);
    return roots;
}

TEST(FirstZeroFrequency, UnderfocusPositiveMeetsTheWorkedZerosOfSinOfChiMinusPhiMinusAsinW) {
    // Worked by hand: with DF > 0 chi falls from 0 to its minimum -pi' (DF lambda)^2 / (4 a)
    // and then rises; S = sin(chi - phi - asin W) first vanishes where chi reaches
    // phi + asin W + k pi, k the half turn named in each row.
    const struct {
        const char* name;
        double eo, cs, df, w, phiDegrees;
        int k;
        double workedNm; // 0: no rounded value to compare with
    } cases[] = {
        // chi reaches -665 rad, so the zero is the one below 0: asin W - pi.
        {"300 kV, Cs 2.7 mm, 1500 nm, W 0.1", 300, 2.7, 1500, 0.1, 0, -1, 1.745},
        // At Scherzer chi only dips to -0.72 pi: the zero is asin W past chi's return to 0.
        {"200 kV, Cs 1.2 mm, Scherzer, W 0.07", 200, 1.2, ScherzerDefocus(200, 1.2), 0.07, 0, 0,
         0.2385},
        {"W near 1: S is nearly -cos(chi)", 300, 2.7, 1500, 0.999999, 0, -1, 0},
        {"+90 degrees in focus: -cos(chi), whose first zero is at pi/2", 200, 1.2, 0, 0, 90, 0, 0},
        {"-90 degrees in focus: cos(chi), rising to pi/2", 200, 1.2, 0, 0, -90, 1, 0},
        {"overfocus: chi rises to phi + asin W", 200, 1.2, -400, 0.07, 30, 0, 0},
        {"a tiny negative shift in underfocus", 200, 1.2, 60, 0, -1e-10, 0, 0},
        {"a tinier one", 200, 1.2, 60, 0, -1e-12, 0, 0},
        {"a tiny positive shift in overfocus", 200, 1.2, -60, 0, 1e-10, 0, 0},
        {"a tiny one beyond whole turns", 200, 1.2, -60, 0, 720 + 1e-9, 0, 0},
    };
    for (const auto& z : cases) {
        EmParametersRecord p;
        p.eo = z.eo;
        p.cs = z.cs;
        const CtfCoefficients c = DeriveCtfCoefficients(p);
        const double lambda = 0.03877 / std::sqrt(z.eo + z.eo * z.eo * 0.000978);
        const double a = 0.5 * z.cs * 1e6 * lambda * lambda * lambda;
        const double phi = (z.phiDegrees - 360 * std::round(z.phiDegrees / 360)) * Pi / 180;
        const double target = (phi + std::asin(z.w) + z.k * Pi) / ModelPi;
        const std::vector<double> u = PositiveRoots(a, z.df * lambda, target);
        ASSERT_FALSE(u.empty()) << z.name;
        const double expected = 1 / std::sqrt(u.front());
        const std::optional<double> g =
            FirstZeroFrequency(c, Extension(z.w, z.phiDegrees), CtfKind::Phase, z.df);
        ASSERT_TRUE(g.has_value()) << z.name;
        EXPECT_NEAR(1 / *g, expected, 1e-12 * expected) << z.name;
        if (z.workedNm != 0) {
            EXPECT_NEAR(1 / *g, z.workedNm, 5e-4 * z.workedNm) << z.name;
        }
    }
}

TEST(FirstZeroFrequency, NoneWhereChiIsZeroEverywhere) {
    EmParametersRecord p;
    p.cs = 0;
    const CtfCoefficients c = DeriveCtfCoefficients(p);
    EXPECT_FALSE(FirstZeroFrequency(c, CtfExtension{}, CtfKind::Phase, 0).has_value());
    EXPECT_FALSE(FirstZeroFrequency(c, CtfExtension{}, CtfKind::Amplitude, 0).has_value());
    // Without Cs a defocus alone still gives chi = -pi' df lambda g^2.
    const double lambda = c.wavelength;
    EXPECT_NEAR(*FirstZeroFrequency(c, CtfExtension{}, CtfKind::Phase, 80),
                std::sqrt(Pi / (ModelPi * 80 * lambda)), 1e-12);
}

TEST(ZeroDefoci, AreTheSignChangesOfTheCurveOverDefocus) {
    const CtfCoefficients c = DefaultCoefficients();
    const struct {
        CtfKind kind;
        double w, phi, g, dfLow, dfHigh;
    } cases[] = {
        {CtfKind::Phase, 0, 0, 1, -3000, 3000},    {CtfKind::Amplitude, 0, 0, 1, -3000, 3000},
        {CtfKind::Phase, 0.07, 0, 2.5, -500, 800}, {CtfKind::Phase, 0.1, 90, 0.7, 0, 5000},
        {CtfKind::Phase, 0, -60, 4, -100, 100},
    };
    for (const auto& z : cases) {
        const CtfExtension e = Extension(z.w, z.phi);
        const auto s = [&](double df) { return DrawnCtf(c, e, z.kind, z.g, df); };
        const std::vector<double> expected = SignChanges(s, z.dfLow, z.dfHigh, 60000);
        const ZeroDefocusList found = ZeroDefoci(c, e, z.kind, z.g, z.dfLow, z.dfHigh, 10000);
        EXPECT_TRUE(found.complete);
        ASSERT_EQ(found.defoci.size(), expected.size()) << z.g;
        ASSERT_GT(expected.size(), 3u);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(found.defoci[i], expected[i], 1e-9 * std::fmax(1, std::fabs(expected[i])))
                << "g " << z.g << " zero " << i;
    }
}

TEST(ZeroDefoci, KeepTheLowestWhenThereAreMoreThanTheLimit) {
    const CtfCoefficients c = DefaultCoefficients();
    const ZeroDefocusList all = ZeroDefoci(c, CtfExtension{}, CtfKind::Phase, 1, -3000, 3000, 100);
    const ZeroDefocusList three = ZeroDefoci(c, CtfExtension{}, CtfKind::Phase, 1, -3000, 3000, 3);
    ASSERT_TRUE(all.complete);
    EXPECT_FALSE(three.complete);
    ASSERT_EQ(three.defoci.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(three.defoci[i], all.defoci[i]);
    EXPECT_TRUE(ZeroDefoci(c, CtfExtension{}, CtfKind::Phase, 0, -3000, 3000, 100).defoci.empty());
    EXPECT_TRUE(
        ZeroDefoci(c, CtfExtension{}, CtfKind::Phase, 1, -3000, 3000, all.defoci.size()).complete);
}

TEST(ZeroDefoci, AreCountedExactlyWhileDoublesTellChisHalfTurnsApartAndNotBeyond) {
    // The count is that of the whole numbers chi / pi takes over the range, here in long
    // double (to 1e-5 of a half turn), whatever the limit of the list.
    const CtfCoefficients c = DefaultCoefficients();
    const long double lambda = c.wavelength;
    for (double g : {100.0, 1000.0, 10000.0, 20000.0}) {
        const long double u = static_cast<long double>(g) * g;
        const auto halfTurns = [&](long double df) {
            return 3.141592654L / std::numbers::pi_v<long double> *
                   (0.5L * c.csNm * lambda * lambda * lambda * u * u - df * lambda * u);
        };
        const long double count = std::floor(halfTurns(-3000)) - std::ceil(halfTurns(3000)) + 1;
        const ZeroDefocusList list =
            ZeroDefoci(c, CtfExtension{}, CtfKind::Phase, g, -3000, 3000, 10000);
        EXPECT_TRUE(list.countable) << g;
        EXPECT_EQ(list.count, static_cast<long long>(count)) << g;
        EXPECT_EQ(list.defoci.size(), 10000u) << g;
    }
    // At 1e5 nm^-1 chi passes 2^52 half turns: nothing is listed or counted.
    for (double g : {1e5, 1e8, 1e300}) {
        const ZeroDefocusList list =
            ZeroDefoci(c, CtfExtension{}, CtfKind::Phase, g, -3000, 3000, 10000);
        EXPECT_FALSE(list.countable) << g;
        EXPECT_FALSE(list.complete) << g;
        EXPECT_TRUE(list.defoci.empty()) << g;
    }
}

TEST(ZeroDefoci, TheEndsOfTheRangeBelongToIt) {
    const CtfCoefficients c = DefaultCoefficients();
    const CtfExtension e = Extension(0.07, 10);
    const ZeroDefocusList all = ZeroDefoci(c, e, CtfKind::Phase, 1.7, -3000, 3000, 1000);
    ASSERT_GT(all.defoci.size(), 20u);
    for (std::size_t i = 0; i + 1 < all.defoci.size(); ++i) {
        const double low = all.defoci[i];
        const double high = all.defoci[i + 1];
        const ZeroDefocusList ends = ZeroDefoci(c, e, CtfKind::Phase, 1.7, low, high, 1000);
        ASSERT_EQ(ends.defoci.size(), 2u) << low << " to " << high;
        EXPECT_EQ(ends.defoci[0], low);
        EXPECT_EQ(ends.defoci[1], high);
    }
}

TEST(InformationLimitFrequency, MatchesTheClosedFormsOfOneEnvelopeAlone) {
    const struct {
        double alpha, dE, cc, bFactor;
    } cases[] = {{0, 0.3, 1.5, 0}, {0, 0, 0, 100}, {0, 0, 0, 7.5}};
    for (const auto& z : cases) {
        EmParametersRecord p;
        p.alpha = z.alpha;
        p.dE = z.dE;
        p.cc = z.cc;
        const CtfCoefficients c = DeriveCtfCoefficients(p);
        double expected;
        if (z.bFactor == 0) // Ed alone: pi'^2 lambda^2 Delta^2 g^4 / 4 = 2
            expected = std::pow(8 / std::pow(ModelPi * c.wavelength * c.focusSpread, 2), 0.25);
        else // Eb alone: (B / 100) g^2 / 4 = 2
            expected = std::sqrt(800 / z.bFactor);
        const std::optional<double> g =
            InformationLimitFrequency(c, Extension(0, 0, z.bFactor), 60);
        ASSERT_TRUE(g.has_value());
        EXPECT_NEAR(*g, expected, 1e-12 * expected) << z.bFactor;
    }
    EXPECT_NEAR(*InformationLimitFrequency(DeriveCtfCoefficients([] {
                                               EmParametersRecord p;
                                               p.alpha = 0;
                                               p.cc = 0;
                                               return p;
                                           }()),
                                           Extension(0, 0, 100), 60),
                std::sqrt(8.0), 1e-14);
}

TEST(InformationLimitFrequency, IsWhereTheEvaluatedEnvelopeFirstFallsToExpMinusTwo) {
    const struct {
        double alpha, cc, df, bFactor;
    } cases[] = {
        {0.2, 1.5, 60, 0},
        {0.2, 1.5, 60, 40},
        {0.2, 1.5, -400, 0},
        {1.0, 1.5, 2000, 0}, // Ej falls at once and comes back near Cs lambda^2 g^2 = df
        {3.0, 1.5, 300, 10},
        {0.05, 1.5, 0, 200},
        // Ej dips just below exp(-2) between g^2 = 2.2 and 3.9, rises back and falls for
        // good at 11.9: a search that brackets [0, 16] alone finds the last of the three.
        {5.9, 0, 68, 0},
    };
    for (const auto& z : cases) {
        EmParametersRecord p;
        p.alpha = z.alpha;
        p.cc = z.cc;
        const CtfCoefficients c = DeriveCtfCoefficients(p);
        const CtfExtension e = Extension(0, 0, z.bFactor);
        const auto envelope = [&](double g) {
            return EvaluateExtendedCtf(c, e, g, z.df, CtfKind::Phase, ValueScale::Linear).envelope;
        };
        const std::optional<double> limit = InformationLimitFrequency(c, e, z.df);
        ASSERT_TRUE(limit.has_value()) << z.alpha << ' ' << z.df;
        EXPECT_NEAR(envelope(*limit), std::exp(-2.0), 1e-12) << z.alpha << ' ' << z.df;
        const int steps = 20000;
        for (int i = 1; i < steps; ++i) {
            const double g = *limit * (1 - 1e-9) * i / steps;
            ASSERT_GT(envelope(g), std::exp(-2.0)) << z.alpha << ' ' << z.df << " at g " << g;
        }
    }
}

TEST(InformationLimitFrequency, NoneWhenNothingDampsTheCurve) {
    EmParametersRecord p;
    p.alpha = 0;
    p.dIOverI = p.dVOverV = p.dE = 0;
    EXPECT_FALSE(
        InformationLimitFrequency(DeriveCtfCoefficients(p), CtfExtension{}, 60).has_value());
}

} // namespace
