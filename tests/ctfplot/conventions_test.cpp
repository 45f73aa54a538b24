// The conventions ctfplot states: the JSON's fields must describe the samples it writes, and
// --help, the man page and the README must say the same.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;

// Each call runs in a new folder, so no run sees files that another one wrote.
std::string Output(Arguments arguments) {
    const CtfplotOutcome run = RunCtfplot(FreshFolder(), arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// The value of "key" in the text, a number or a string's contents.
std::string JsonValue(const std::string& json, const std::string& key) {
    std::smatch match;
    // Group 1 is the whole value and group 2 a string's contents without quotes. The key goes into
    // the expression unescaped, so it must hold no special characters.
    if (!std::regex_search(json, match, std::regex("\"" + key + "\": (\"([^\"]*)\"|[-0-9.e+]+)"))) {
        ADD_FAILURE() << key << " missing";
        // A number, so that JsonNumber does not throw on a missing key and the test goes on to its
        // other checks.
        return "0";
    }
    return match[2].matched ? match[2].str() : match[1].str();
}

double JsonNumber(const std::string& json, const std::string& key) {
    return std::stod(JsonValue(json, key));
}

TEST(Conventions, TheJsonStatesThemAsFieldsAScriptCanCheck) {
    const std::string json = Output({"--json", "-"});
    // The text is cut at the object's start because JsonValue returns the first match, which could
    // otherwise lie in an earlier field.
    const std::string conventions = json.substr(json.find("\"conventions\": {"));
    EXPECT_EQ(JsonValue(conventions, "defocus_sign"), "positive is underfocus");
    EXPECT_EQ(JsonValue(conventions, "ctf_scale"), "2");
    EXPECT_EQ(JsonValue(conventions, "model_pi"), "3.141592654");
    EXPECT_EQ(JsonValue(conventions, "wavelength_constant_nm"), "0.03877");
    EXPECT_EQ(JsonValue(conventions, "phase_ctf_s"),
              "sqrt(1 - W^2) * sin(chi - phi) - W * cos(chi - phi) = sin(chi - phi - asin W)");
    EXPECT_NEAR(JsonNumber(conventions, "focus_spread_per_standard_deviation"), std::sqrt(2.0),
                1e-15);
    // Once, in the outer object, also when curves are compared.
    const std::string compared = Output({"--json", "-", "--then", "--defocus", "80"});
    // The first and the last occurrence coincide only if there is exactly one.
    EXPECT_EQ(compared.find("\"conventions\""), compared.rfind("\"conventions\""));
    // A line break and two blanks make three characters, the indentation of the outer object's
    // fields. Inside a curve's object the key would be indented further and the second search
    // would not find it.
    EXPECT_EQ(compared.find("\"conventions\": {"), compared.find("\n  \"conventions\": {") + 3);
}

TEST(Conventions, TheStatedFormulasReproduceTheSamples) {
    // From the JSON alone: the wavelength from its constant, chi in its sign, S, the factor 2
    // and the focus spread's width (alpha 0, so that Ej is 1 and Ed alone remains).
    const struct {
        // The options for the program; the numbers beside them repeat the same setting for the
        // formulas here, start-up values included, so the two must be changed together.
        Arguments values;
        double eo, cs, df, w, phiDegrees;
    } cases[] = {
        {{"--alpha", "0"}, 200, 1.2, 60, 0, 0},
        {{"--alpha", "0", "--eo", "300", "--cs", "2.7", "--defocus", "1500", "--amplitude-contrast",
          "0.1"},
         300,
         2.7,
         1500,
         0.1,
         0},
        {{"--alpha", "0", "--defocus", "-200", "--amplitude-contrast", "0.07", "--phase-shift",
          "70"},
         200,
         1.2,
         -200,
         0.07,
         70},
    };
    // The JSON supplies the constants and the CSV the samples, from two runs with the same
    // options.
    for (const auto& z : cases) {
        Arguments json = {"--json", "-"};
        json.insert(json.end(), z.values.begin(), z.values.end());
        const std::string readouts = Output(json);
        Arguments csv = {"--csv", "-"};
        csv.insert(csv.end(), z.values.begin(), z.values.end());
        const auto rows = CsvCells(Output(csv));
        ASSERT_EQ(rows.size(), 401u);

        const double pi = JsonNumber(readouts, "model_pi");
        const double scale = JsonNumber(readouts, "ctf_scale");
        // With the constants 0.03877 and 0.000978, 200 kV gives 0.03877 / sqrt(200 * 1.1956),
        // about 0.002507 nm.
        const double lambda =
            JsonNumber(readouts, "wavelength_constant_nm") /
            std::sqrt(z.eo * (1 + JsonNumber(readouts, "wavelength_relativistic_per_kv") * z.eo));
        EXPECT_DOUBLE_EQ(JsonNumber(readouts, "wavelength_nm"), lambda);
        const double delta = JsonNumber(readouts, "focus_spread_nm");
        // Degrees are turned into radians with the true pi; the model's rounded pi belongs only in
        // chi and the envelope.
        const double phi = z.phiDegrees * std::numbers::pi / 180;
        int compared = 0;
        for (const auto& row : rows) {
            const double g = row[0];
            const double envelope =
                std::exp(-pi * pi * lambda * lambda * delta * delta * std::pow(g, 4) / 4);
            // Column 2 is the envelope with the factor 2 already in it, and column 3 the CTF under
            // that envelope.
            EXPECT_NEAR(row[2], scale * envelope, 1e-12) << g;
            // Where the envelope is this small the CTF is almost zero whatever its phase, so
            // comparing it would prove nothing.
            if (envelope < 1e-3) continue;
            // Cs is in millimetres and everything else in nanometres, hence 1e6. The defocus term
            // is subtracted, which makes a positive defocus an underfocus.
            const double chi = pi * (z.cs * 1e6 * std::pow(lambda, 3) * std::pow(g, 4) / 2 -
                                     z.df * lambda * g * g);
            const double s = std::sin(chi - phi - std::asin(z.w));
            EXPECT_NEAR(row[3], scale * envelope * s, 1e-9) << g;
            ++compared;
        }
        // Ensures that the skip above left enough samples for the comparison to mean something.
        EXPECT_GT(compared, 100);
    }
}

// The text with its markup and every blank removed, so that wrapping and the man page's
// escapes do not matter.
std::string Squeezed(const std::string& text) {
    // The font escapes come first in the alternation: a lone backslash tried before them would
    // leave the letters behind. "\fBsin\fR(chi \- phi)" becomes "sin(chi - phi)", and then loses
    // its blanks.
    const std::string plain = std::regex_replace(text, std::regex(R"(\\f[BIRP]|\\)"), "");
    std::string squeezed;
    for (char c : plain)
        if (!std::isspace(static_cast<unsigned char>(c))) squeezed += c;
    return squeezed;
}

TEST(Conventions, HelpTheManPageAndTheReadmeSayThem) {
    // The documents are read from the source tree, found from this file's own path, so the test
    // needs the sources in place when it runs.
    const fs::path root = fs::path(__FILE__).parent_path() / "../..";
    const struct {
        const char* name;
        std::string text;
    } documents[] = {
        {"--help", Output({"--help"})},
        {"man page", ReadFile(root / "packaging/man/ctfplot.1")},
        {"README", ReadFile(root / "README.md")},
    };
    const char* statements[] = {
        "positive defocus DF is an underfocus",
        "pi' = 3.141592654",
        "DF lambda g^2)",
        "T = 2 E sin(chi)",
        "4 E^2 sin(chi)^2",
        "1/e half width of the spread of focus",
        "Ed = exp(-pi'^2 lambda^2 Delta^2 g^4 / 4)",
        "sin(chi - phi - asin W)",
        "0.03877 / sqrt(Eo (1 + 0.000978 Eo)) nm",
        "about 3e-4 below the exact relativistic value",
    };
    for (const auto& document : documents) {
        const std::string text = Squeezed(document.text);
        // ReadFile gives an empty text for a file it cannot open, so this stops a wrong path
        // before it is reported as ten absent statements.
        ASSERT_GT(text.size(), 1000u) << document.name;
        // The statement is squeezed like the document, so both lose the same characters before the
        // search.
        for (const char* statement : statements)
            EXPECT_NE(text.find(Squeezed(statement)), std::string::npos)
                << document.name << " does not say " << statement;
    }
}

} // namespace
