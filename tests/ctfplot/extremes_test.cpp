// The readouts at the extremes of their values: a tiny phase shift's first zero to every
// digit, the zero defoci counted exactly, and a curve whose phase doubles cannot resolve
// refused with a message instead of drawn from rounding or NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;

double JsonNumber(const std::string& json, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(json, match, std::regex("\"" + key + "\": ([-0-9.e+]+)"))) {
        ADD_FAILURE() << key << " missing";
        return 0;
    }
    return std::stod(match[1]);
}

std::string Readouts(Arguments arguments) {
    arguments.insert(arguments.begin(), {"--json", "-"});
    const CtfplotOutcome run = RunCtfplot(FreshFolder(), arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

TEST(Extremes, ATinyPhaseShiftsFirstZeroKeepsEveryDigit) {
    // chi = pi' (a u^2 - df lambda u) reaches phi (radians) at the root of a u^2 - b u = t,
    // here in long double and in the form that does not cancel; the default 200 kV, 1.2 mm.
    const struct {
        const char* df;
        const char* phiDegrees;
    } cases[] = {{"60", "-1e-10"}, {"60", "-1e-12"}, {"-60", "1e-10"}, {"-60", "3e-14"}};
    for (const auto& z : cases) {
        const std::string json = Readouts({"--defocus", z.df, "--phase-shift", z.phiDegrees});
        const long double lambda = JsonNumber(json, "wavelength_nm");
        const long double a = 0.5L * 1.2e6L * lambda * lambda * lambda;
        const long double b = std::stold(z.df) * lambda;
        const long double t =
            std::stold(z.phiDegrees) * std::numbers::pi_v<long double> / 180 / 3.141592654L;
        const long double u =
            2 * -t / (std::fabs(b) + std::sqrt(b * b + 4 * a * t)) * (b > 0 ? 1 : -1);
        const double expected = double(1 / std::sqrt(u));
        EXPECT_NEAR(JsonNumber(json, "first_zero_nm"), expected, 1e-12 * expected)
            << z.df << ' ' << z.phiDegrees;
    }
    // The audit's value, mirrored into this program's sign of phi.
    EXPECT_NEAR(
        JsonNumber(Readouts({"--defocus", "60", "--phase-shift", "-1e-10"}), "first_zero_nm"),
        520362.2738, 1e-4);
}

TEST(Extremes, TheZeroDefociAreCountedExactly) {
    // The zeros are the whole numbers k in the range of chi / pi over the defocus range;
    // long double holds chi / pi to 1e-5 here.
    for (const char* spacing : {"0.01", "1e-3", "1e-4"}) {
        const std::string json = Readouts({"--graph", "df", "--spacing", spacing});
        const long double lambda = JsonNumber(json, "wavelength_nm");
        const long double u = std::pow(1.0L / std::stold(spacing), 2);
        const auto halfTurns = [&](long double df) {
            return 3.141592654L / std::numbers::pi_v<long double> *
                   (0.5L * 1.2e6L * lambda * lambda * lambda * u * u - df * lambda * u);
        };
        const long double count = std::floor(halfTurns(-3000)) - std::ceil(halfTurns(3000)) + 1;
        EXPECT_EQ(JsonNumber(json, "zero_defoci_count"), double(count)) << spacing;
    }
}

TEST(Extremes, APhaseBeyondWhatDoublesResolveIsRefusedAndNothingWritten) {
    const struct {
        Arguments arguments;
        const char* named;
    } cases[] = {
        {{"--graph", "df", "--spacing", "1e-300"}, "--spacing \"1e-300\""},
        {{"--graph", "df", "--spacing", "1e-8"}, "--spacing \"1e-8\""},
        {{"--graph", "df", "--spacing", "1e-5"}, "--spacing \"1e-5\""},
        {{"--gmax", "1e-6"}, "--gmax \"1e-6\""},
        {{"--graph", "df", "--map", "m.png", "--gmax", "1e-6"}, "--gmax \"1e-6\""},
        {{"--graph", "df", "--thon", "m.png", "--gmax", "1e-6"}, "--gmax \"1e-6\""},
    };
    for (const auto& z : cases) {
        const fs::path folder = FreshFolder();
        Arguments arguments = {"--json", "r.json", "--csv", "s.csv"};
        arguments.insert(arguments.end(), z.arguments.begin(), z.arguments.end());
        const CtfplotOutcome run = RunCtfplot(folder, arguments);
        EXPECT_EQ(run.status, 2) << z.named;
        EXPECT_NE(run.err.find(std::string("ctfplot: ") + z.named + ": chi reaches "),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("cannot be computed"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "r.json")) << z.named;
        EXPECT_FALSE(fs::exists(folder / "s.csv")) << z.named;
        EXPECT_FALSE(fs::exists(folder / "m.png")) << z.named;
    }
}

} // namespace
