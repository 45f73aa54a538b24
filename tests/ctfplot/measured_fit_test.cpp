// A measured fit's file as the first curve's values: RELION STAR files of both layouts and the
// estimator's text, written here, every unit converted (Angstrom to nm, radians to degrees,
// the angle of the larger defocus), the options given keeping theirs.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

// Fit files held as text are written to a fresh folder, read by a ctfplot run through --from-star
// or --from-ctffind, and checked by what the run reports. Accepted files go through the
// parameterised test, which picks numbers out of the JSON on standard output and compares them
// with the case's. Refused files and option combinations go through the last test, which expects
// exit status 2, an exact message and no picture. In this text the two rows point to different
// optics groups, so a row joined to the wrong group shows in the voltage, Cs and amplitude
// contrast.
const char* const StarWithOptics = R"(
# version 30001

data_optics

loop_
_rlnOpticsGroupName #1
_rlnOpticsGroup #2
_rlnMicrographPixelSize #3
_rlnVoltage #4
_rlnSphericalAberration #5
_rlnAmplitudeContrast #6
opticsGroup1 1 1.06 300.0 2.7 0.1
opticsGroup2 2 1.06 200.0 1.4 0.07

# version 30001

data_micrographs

loop_
_rlnMicrographName #1
_rlnOpticsGroup #2
_rlnDefocusU #3
_rlnDefocusV #4
_rlnDefocusAngle #5
_rlnPhaseShift #6
_rlnCtfFigureOfMerit #7
MotionCorr/job002/a/mic1.mrc 1 20000.0 18000.0 30.0 0.0 0.2
MotionCorr/job002/b/mic2.mrc 2 15000.0 17000.0 10.0 45.0 0.1
)";

// The layout before optics groups: every value on the row.
const char* const StarOfOneTable = R"(data_

loop_
_rlnMicrographName #1
_rlnDefocusU #2
_rlnDefocusV #3
_rlnDefocusAngle #4
_rlnVoltage #5
_rlnSphericalAberration #6
_rlnAmplitudeContrast #7
mic.mrc 12345.6 12000.0 -20.0 120.0 2.0 0.15
)";

// The row of values holds no voltage, Cs or amplitude contrast: the 300, 2.7 and 0.07 expected of
// it stand only in the comment line, which must therefore be read too. The phase shift is pi/2
// radians, expected as 90 degrees.
const char* const EstimatorText =
    "# Output from the estimator, version 4\n"
    "# Input file: mic.mrc ; Number of micrographs: 1\n"
    "# Pixel size: 1.000 Angstroms ; acceleration voltage: 300.0 keV ; spherical aberration: "
    "2.70 mm ; amplitude contrast: 0.07\n"
    "# Columns: #1 - micrograph number; #2 - defocus 1 [Angstroms]; #3 - defocus 2; #4 - "
    "azimuth of astigmatism; #5 - additional phase shift [radians]; #6 - cross correlation; #7 "
    "- spacing (in Angstroms) up to which CTF rings were fit successfully\n"
    "1.000000 21000.5 20000.5 -45.0 1.5707963267948966 0.2 3.5\n";

struct FitCase {
    const char* name;
    const char* contents;
    std::vector<std::string> arguments; // FILE stands for the file written
    // Expected values in the units of the JSON keys: kV, mm, nm, a fraction, degrees, nm, degrees.
    // The defocus is the mean of the file's two, dz their difference taken positive, and angle the
    // direction of the larger one, from 0 up to 180.
    double eo, cs, defocus, w, phi, dz, angle;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase; failures then show the name instead of the raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

// For mic2.mrc the defoci 15000 and 17000 A give a mean of 1600 nm and a difference of 200 nm; the
// second is the larger, so the angle is 10 + 90 = 100. A negative angle is brought into range by
// adding 180: -20 becomes 160, and -45 becomes 135. The last case puts one option before
// --from-star and one after it, so an option wins in either position, while the astigmatism still
// comes from the file.
const FitCase Cases[] = {
    {"StarFirstRowWithItsOpticsGroup",
     StarWithOptics,
     {"--from-star", "FILE"},
     300,
     2.7,
     1900,
     0.1,
     0,
     200,
     30},
    {"StarRowByNameWhereDefocusTwoIsTheLarger",
     StarWithOptics,
     {"--from-star", "FILE", "--micrograph-name", "mic2.mrc"},
     200,
     1.4,
     1600,
     0.07,
     45,
     200,
     100},
    {"StarRowByItsWholeName",
     StarWithOptics,
     {"--from-star", "FILE", "--micrograph-name", "MotionCorr/job002/a/mic1.mrc"},
     300,
     2.7,
     1900,
     0.1,
     0,
     200,
     30},
    {"StarOfOneTableWithANegativeAngle",
     StarOfOneTable,
     {"--from-star", "FILE"},
     120,
     2,
     1217.28,
     0.15,
     0,
     34.56,
     160},
    {"EstimatorTextInRadiansAndKeV",
     EstimatorText,
     {"--from-ctffind", "FILE"},
     300,
     2.7,
     2050.05,
     0.07,
     90,
     100,
     135},
    {"OptionsGivenKeepTheirValues",
     StarWithOptics,
     {"--defocus", "500", "--from-star", "FILE", "--amplitude-contrast", "0.2"},
     300,
     2.7,
     500,
     0.2,
     0,
     200,
     30},
};

// Returns the number after the first occurrence of the quoted key. The key goes into the pattern
// unescaped, so it must hold no regex special characters.
double JsonNumber(const std::string& json, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(json, match, std::regex("\"" + key + "\": ([-0-9.e+]+)"))) {
        // ADD_FAILURE works in a function that returns a value, where ASSERT macros do not
        // compile. The test goes on with 0, which alone could pass for an expected 0.
        ADD_FAILURE() << key << " missing in " << json;
        return 0;
    }
    return std::stod(match[1]);
}

class MeasuredFits : public testing::TestWithParam<FitCase> {};

} // namespace

TEST_P(MeasuredFits, BecomeTheFirstCurvesValuesInTheProgramsUnits) {
    const FitCase& c = GetParam();
    const fs::path folder = FreshFolder();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ctfplot opens it.
    std::ofstream(folder / "fit.txt") << c.contents;
    std::vector<std::string> arguments = {"--json", "-"};
    for (const std::string& a : c.arguments)
        arguments.push_back(a == "FILE" ? "fit.txt" : a);
    const CtfplotOutcome run = RunCtfplot(folder, arguments);
    // Stops here on a failed run, showing its error text, instead of reporting every key as
    // missing.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& json = run.out;
    EXPECT_NEAR(JsonNumber(json, "eo_kv"), c.eo, 1e-9);
    EXPECT_NEAR(JsonNumber(json, "cs_mm"), c.cs, 1e-9);
    EXPECT_NEAR(JsonNumber(json, "defocus_nm"), c.defocus, 1e-6);
    EXPECT_NEAR(JsonNumber(json, "amplitude_contrast"), c.w, 1e-12);
    EXPECT_NEAR(JsonNumber(json, "phase_shift_deg"), c.phi, 1e-9);
    EXPECT_NEAR(JsonNumber(json, "astigmatism_nm"), c.dz, 1e-9);
    EXPECT_NEAR(JsonNumber(json, "astigmatism_angle_deg"), c.angle, 1e-9);
    // The JSON must also say that the values came from a fit and how they were converted.
    EXPECT_NE(json.find("\"measured_fit\": {"), std::string::npos);
    EXPECT_NE(json.find("\"converted\": \"Angstrom to nm;"), std::string::npos);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, MeasuredFits, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeasuredFit, BadFilesAreRefusedNamingTheFileAndWhatIsWrong) {
    // The first case names a file that is not written, and the last two fail for their combination
    // of options, whatever the file holds.
    const struct {
        const char* contents;
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {StarWithOptics, {"--from-star", "none.star"}, "--from-star none.star: cannot be read"},
        {"data_\nloop_\n_rlnVoltage #1\n300\n",
         {"--from-star", "fit.txt"},
         "--from-star fit.txt: no table of the file has rlnDefocusU"},
        {StarWithOptics,
         {"--from-star", "fit.txt", "--micrograph-name", "mic9.mrc"},
         "--from-star fit.txt: no row has the rlnMicrographName \"mic9.mrc\""},
        {"data_\nloop_\n_rlnDefocusU #1\n_rlnDefocusV #2\n1000 x\n",
         {"--from-star", "fit.txt"},
         "--from-star fit.txt: rlnDefocusV \"x\" is not a number"},
        {"# only comments\n",
         {"--from-ctffind", "fit.txt"},
         "--from-ctffind fit.txt: there is no line of values, only comments"},
        {"1 2000 1900\n",
         {"--from-ctffind", "fit.txt"},
         "--from-ctffind fit.txt: a line of values has 3 columns, fewer than the 5 read (number, "
         "defocus 1, defocus 2, azimuth, phase shift)"},
        {StarWithOptics,
         {"--micrograph-name", "mic1.mrc"},
         "--micrograph-name chooses a row of --from-star; give it too"},
        {StarWithOptics,
         {"--from-star", "fit.txt", "--from-ctffind", "fit.txt"},
         "--from-star and --from-ctffind: give one of them"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so that a picture left by an earlier one cannot be mistaken
        // for this one's.
        const fs::path folder = FreshFolder();
        std::ofstream(folder / "fit.txt") << c.contents;
        std::vector<std::string> arguments = c.arguments;
        // A picture is asked for so that its absence afterwards shows that the refusal came before
        // any output.
        arguments.insert(arguments.end(), {"-o", "g.png"});
        const CtfplotOutcome run = RunCtfplot(folder, arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        // The whole of standard error is compared, so an additional warning or a second line fails
        // the case.
        EXPECT_EQ(run.err, "ctfplot: " + c.message + "\n");
        EXPECT_FALSE(fs::exists(folder / "g.png"));
    }
}
