// ctfplot's CSV samples and JSON readouts, against the published numbers of the default
// graph, an evaluation of the model written here, and values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ctfplot/ctfplot_run.h"

namespace {

constexpr double Pi = 3.141592654;

// The default instrument, evaluated from the formulas, apart from the program.
struct Model {
    double l = 0.03877 / std::sqrt(200 + 200 * (200 * 0.000978));
    double q0 = 0.2 / (l * 1000);
    double cs = 1.2e6;
    double spread = std::sqrt(4 * 1.0 * 1.0 + 2.0 * 2.0 + 1.5 * 1.5) * 1.5;

    // T and its envelope: 2 * Ej * Ed * sin(chi), 2 * Ej * Ed.
    std::pair<double, double> At(double g, double df) const {
        const double d = 1 + Pi * Pi * l * l * q0 * q0 * spread * spread * g * g;
        const double a = cs * l * l * g * g - df;
        const double ej = std::exp(-Pi * Pi * q0 * q0 * a * a * l * l * g * g / d);
        const double ed = std::exp(-Pi * Pi * l * l * spread * spread * std::pow(g, 4) / (4 * d));
        const double chi = Pi * (0.5 * cs * l * l * l * std::pow(g, 4) - df * l * g * g);
        return {2 * ej * ed, 2 * ej * ed * std::sin(chi)};
    }
};

TEST(Samples, DefaultGraphMatchesThePublishedNumbersAtTwoAndFivePerNm) {
    std::string header;
    const auto rows = CsvSamples({}, &header);
    EXPECT_EQ(header, "g_per_nm,inverse_g_nm,envelope,ctf");
    ASSERT_EQ(rows.size(), 401u);
    // g = 2 and 5 nm^-1 are samples 80 and 200 of 0 to 10 in steps of 0.025.
    EXPECT_NEAR(rows[80][0], 2, 1e-12);
    EXPECT_NEAR(rows[80][2], 2 * 0.99289748, 2e-8);
    EXPECT_NEAR(rows[80][3], -1.9617623, 2e-7);
    EXPECT_NEAR(rows[200][0], 5, 1e-12);
    EXPECT_NEAR(rows[200][2], 2 * 0.67932895, 2e-8);
    EXPECT_NEAR(rows[200][3], 2 * 0.30709537, 2e-8);
    EXPECT_NEAR(rows[80][1], 0.5, 1e-12);
}

TEST(Samples, EveryRowAgreesWithAnEvaluationOfTheModel) {
    std::string header;
    const auto rows = CsvSamples({}, &header);
    ASSERT_EQ(rows.size(), 401u);
    const Model model;
    double g = 0;
    for (const auto& row : rows) {
        EXPECT_EQ(row[0], g); // accumulated as the sampling does, to the last bit
        const auto [envelope, ctf] = model.At(g, 60);
        EXPECT_NEAR(row[2], envelope, 1e-12) << g;
        EXPECT_NEAR(row[3], ctf, 1e-12) << g;
        g += 10 * 0.0025;
    }
}

TEST(Samples, SquaredDefocusGraphWithACompareHasTwoCurves) {
    std::string header;
    const auto rows = CsvSamples({"--graph", "df", "--square", "--then", "--amplitude"}, &header);
    EXPECT_EQ(header, "defocus_nm,envelope,ctf,envelope2,ctf2");
    ASSERT_EQ(rows.size(), 401u);
    const Model model;
    for (int i : {0, 137, 400}) {
        const double df = rows[i][0];
        EXPECT_NEAR(df, -3000 + 15 * i, 1e-9);
        const auto [envelope, ctf] = model.At(1, df);
        const double cosine = std::cos(Pi * (0.5 * model.cs * std::pow(model.l, 3) - df * model.l));
        EXPECT_NEAR(rows[i][1], envelope * envelope, 1e-12);
        EXPECT_NEAR(rows[i][2], ctf * ctf, 1e-12);
        EXPECT_NEAR(rows[i][3], envelope * envelope, 1e-12);
        EXPECT_NEAR(rows[i][4], envelope * envelope * cosine * cosine, 1e-12);
    }
}

double JsonNumber(const std::string& json, const std::string& key) {
    const std::regex pattern("\"" + key + "\": ([-0-9.e+]+)");
    std::smatch match;
    if (!std::regex_search(json, match, pattern)) {
        ADD_FAILURE() << key << " missing in " << json;
        return 0;
    }
    return std::stod(match[1]);
}

TEST(Readouts, OfTheDefaultGraphAreTheWorkedValues) {
    const CtfplotOutcome run = RunCtfplot(FreshFolder(), {"--json", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Model model;
    EXPECT_NEAR(JsonNumber(run.out, "wavelength_nm"), 0.0025071935, 5e-11);
    EXPECT_NEAR(JsonNumber(run.out, "q0_per_nm"), 0.079770469, 5e-10);
    EXPECT_NEAR(JsonNumber(run.out, "focus_spread_nm"), 4.8023432, 5e-8);
    EXPECT_EQ(JsonNumber(run.out, "scherzer_defocus_nm"), 65.8212);
    // At 60 nm the first zero is where chi returns to 0: 1/g = l sqrt(Cs / 120) = 100 l.
    EXPECT_NEAR(JsonNumber(run.out, "first_zero_nm"), 100 * model.l, 1e-12);
    // At the Scherzer focus likewise, 1/g = l sqrt(Cs / (2 * 65.8212)) = 0.239376 nm.
    EXPECT_NEAR(JsonNumber(run.out, "point_resolution_nm"), 0.2393760, 5e-7);
}

TEST(Readouts, InformationLimitOfAParallelBeamIsTheTemporalEnvelopes) {
    const CtfplotOutcome run = RunCtfplot(FreshFolder(), {"--json", "-", "--alpha", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Model model;
    // Ed = exp(-Pi^2 l^2 D^2 g^4 / 4) falls to exp(-2) at g^4 = 8 / (Pi l D)^2.
    const double g = std::pow(8 / std::pow(Pi * model.l * model.spread, 2), 0.25);
    EXPECT_NEAR(JsonNumber(run.out, "information_limit_nm"), 1 / g, 1e-9);
}

TEST(Readouts, ZeroDefociOfTheDefaultDefocusGraphAreWhereChiIsAMultipleOfPi) {
    const CtfplotOutcome run = RunCtfplot(FreshFolder(), {"--graph", "df", "--json", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Model model;
    const std::smatch list = [&] {
        std::smatch m;
        std::regex_search(run.out, m, std::regex("\"zero_defoci_nm\": \\[([^\\]]*)\\]"));
        return m;
    }();
    ASSERT_FALSE(list.empty());
    std::istringstream values(list[1].str());
    std::vector<double> zeros;
    for (std::string v; std::getline(values, v, ',');)
        zeros.push_back(std::stod(v));
    // chi(1, df) = Pi (0.5 Cs l^3 - df l): one zero every pi / (Pi l) nm of defocus.
    ASSERT_EQ(double(zeros.size()), JsonNumber(run.out, "zero_defoci_count"));
    ASSERT_GE(zeros.size(), 10u);
    for (std::size_t i = 1; i < zeros.size(); ++i)
        EXPECT_NEAR(zeros[i] - zeros[i - 1], std::acos(-1.0) / (Pi * model.l), 1e-7);
    for (double df : zeros) {
        EXPECT_NEAR(std::sin(Pi * (0.5 * model.cs * std::pow(model.l, 3) - df * model.l)), 0, 1e-9);
        EXPECT_GE(df, -3000);
        EXPECT_LE(df, 3000);
    }
}

} // namespace
