// ctfplot's command line as a user meets it: help and version, values that are options,
// the catalogue's names, the entry a model name matched, and captions that tell compared
// curves apart.
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_file/catalogue_file.h"
#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

// The names in the shipped catalogue, in file order, read here apart from the program.
std::vector<std::string> ShippedNames() {
    // Every '[' in the file is taken to open a name that runs to the next ']', so the shipped
    // catalogue may use brackets for nothing else.
    std::ifstream in(SHIPPED_CATALOGUE, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> names;
    for (std::size_t open = text.find('['); open != std::string::npos;
         open = text.find('[', open + 1))
        names.push_back(text.substr(open + 1, text.find(']', open) - open - 1));
    return names;
}

// -h is compared with --help byte for byte, so only the long form's text needs a check of its own.
TEST(HelpAndVersion, DashHIsHelpAndVersionNamesTheProgram) {
    const fs::path folder = FreshFolder();
    const CtfplotOutcome help = RunCtfplot(folder, {"--help"});
    const CtfplotOutcome h = RunCtfplot(folder, {"-h"});
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out, help.out);
    EXPECT_TRUE(help.out.starts_with("Usage: ctfplot")) << help.out;
    const CtfplotOutcome version = RunCtfplot(folder, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("ctfplot (orvalis) ") + PROGRAM_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

// Each of these values begins with a dash. A parser that took one for an option would leave the
// option before it without a value and end with a non-zero status.
TEST(Values, ANegativeNumberOrStandardOutputIsAValueNotAnOption) {
    const CtfplotOutcome run =
        RunCtfplot(FreshFolder(), {"--defocus", "-60", "--json", "-", "--cs", "-0"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"defocus_nm\": \"-60\""), std::string::npos) << run.out;
}

TEST(ListModels, PrintsTheNamesInFileOrderAndNamesTheCatalogue) {
    const CtfplotOutcome run = RunCtfplot(FreshFolder(), {"--list-models"});
    EXPECT_EQ(run.status, 0);
    std::string expected;
    for (const std::string& name : ShippedNames())
        expected += name + "\n";
    EXPECT_EQ(run.out, expected);
    // Guards against an empty pass: had no names been read from the catalogue, an empty list would
    // equal the empty expectation.
    EXPECT_GT(ShippedNames().size(), 3u);
    // The note about the catalogue goes to standard error, so standard output holds names alone
    // and can be piped.
    EXPECT_EQ(run.err, "ctfplot: the catalogue is data.ctf in the current folder\n");
}

TEST(ModelEntry, TheJsonAndTheLinesGiveTheWholeNameBesideTheTextGiven) {
    // The folder starts without the shipped catalogue because the test writes its own data.ctf,
    // whose two names share the text "200".
    const fs::path folder = FreshFolder(false);
    const ValueTexts values{"200", "0.2", "1.2", "1.5", "0.000001", "0.000002", "0.3"};
    std::ofstream(folder / "data.ctf", std::ios::binary)
        << "*\n\n" + FormatModelEntry({"TEM-200/LaB6", values}) + "\n\n" +
               FormatModelEntry({"TEM-200/FEG", values}) + "\n\nEnd of the models.\n";
    // "200" occurs in both names and the first in file order is taken, so the entry is
    // TEM-200/LaB6. The JSON keeps the text given beside the name it matched.
    const CtfplotOutcome json = RunCtfplot(folder, {"--model", "200", "--json", "-"});
    EXPECT_NE(json.out.find("\"model\": \"200\",\n  \"model_entry\": \"TEM-200/LaB6\","),
              std::string::npos)
        << json.out;
    // "FEG" occurs only in the second name, which shows that the match may lie anywhere in a name
    // and not just at its start.
    const CtfplotOutcome lines = RunCtfplot(folder, {"--model", "FEG"});
    EXPECT_TRUE(lines.out.starts_with("model                FEG\n"
                                      "model entry          TEM-200/FEG\n"))
        << lines.out;
    // A value given after the model makes the values no entry's.
    const CtfplotOutcome changed =
        RunCtfplot(folder, {"--model", "FEG", "--cs", "2", "--json", "-"});
    EXPECT_NE(changed.out.find("\"model_entry\": null"), std::string::npos) << changed.out;
    const CtfplotOutcome none = RunCtfplot(folder, {"--json", "-"});
    EXPECT_NE(none.out.find("\"model_entry\": null"), std::string::npos) << none.out;
}

// The rows below the plot's frame, where the captions stand, of a compared graph.
QImage CaptionBand(const fs::path& folder, const std::string& contrast) {
    const std::string name = "compared-" + contrast + ".png";
    // The first curve has the start-up values in every call, and the contrast applies to the curve
    // after --then. Two bands can therefore differ only through the second curve's caption.
    const CtfplotOutcome run =
        RunCtfplot(folder, {"-o", name, "--quiet", "--then", "--amplitude-contrast", contrast});
    EXPECT_EQ(run.status, 0) << run.err;
    const QImage picture(QString::fromStdString((folder / name).string()));
    // The frame's bottom line is the lowest row black over half its width; no label is.
    const auto blackOverHalf = [&](int y) {
        // Only pure black counts, so grey pixels from smoothed text or lines add nothing.
        int black = 0;
        for (int x = 0; x < picture.width(); ++x)
            black += picture.pixel(x, y) == qRgb(0, 0, 0);
        return 2 * black > picture.width();
    };
    // The search runs upwards from the last row, so it meets the frame's bottom line before
    // anything inside the plot. A picture that failed to load has height 0, skips the loop and
    // comes back null.
    int frameBottom = picture.height() - 1;
    while (frameBottom > 0 && !blackOverHalf(frameBottom))
        --frameBottom;
    return picture.copy(0, frameBottom + 1, picture.width(), picture.height() - frameBottom - 1);
}

// Only the captions are compared, because the curves themselves differ and would make whole
// pictures unequal even under identical captions.
TEST(Caption, ComparedCurvesThatDifferOnlyInTheExtendedModelCanBeToldApart) {
    const fs::path folder = FreshFolder();
    const QImage first = CaptionBand(folder, "0.1");
    const QImage second = CaptionBand(folder, "0.2");
    ASSERT_FALSE(first.isNull());
    // A band too low for captions would mean that the search stopped on something below the frame.
    EXPECT_GT(first.height(), 60);
    EXPECT_NE(first, second);
}

// The zeros of sin(chi) at one spacing lie pi' lambda g^2 ddf = pi apart in defocus.
TEST(ZeroDefoci, TheListHoldsTheFirstTenThousandWhateverTheCount) {
    constexpr double Pi = 3.141592653589793;
    // The program computes chi with this rounded pi, while the zeros of the sine lie at multiples
    // of the true one. The expected step needs both.
    constexpr double ModelPi = 3.141592654;
    for (const char* spacing : {"0.01", "0.0001", "0.00005"}) {
        const CtfplotOutcome run =
            RunCtfplot(FreshFolder(), {"--graph", "df", "--spacing", spacing, "--json", "-"});
        ASSERT_EQ(run.status, 0) << spacing << ": " << run.err;
        const std::size_t open = run.out.find("\"zero_defoci_nm\": [");
        ASSERT_NE(open, std::string::npos) << spacing;
        // 19 is the length of the searched text from its opening quote to the bracket, so the list
        // starts at the first number and ends before ']'.
        std::istringstream list(run.out.substr(open + 19, run.out.find(']', open) - open - 19));
        std::vector<double> zeros;
        for (std::string item; std::getline(list, item, ',');)
            zeros.push_back(std::stod(item));
        const auto number = [&](const std::string& key) {
            const std::size_t at = run.out.find("\"" + key + "\": ");
            // The 4 skips the key's two quotes, the colon and the blank; stod then stops at the
            // first character that is no part of a number.
            return std::stod(run.out.substr(at + key.size() + 4));
        };
        const double g = 1 / std::stod(spacing);
        // At 200 kV the wavelength is about 0.00251 nm, so a spacing of 0.01 nm (g = 100) gives a
        // step of about 0.04 nm. Halving the spacing makes the step four times smaller.
        const double step = Pi / (ModelPi * number("wavelength_nm") * g * g);
        ASSERT_EQ(zeros.size(), 10000u) << spacing;
        // The count goes on past the listed ten thousand, so a reader can tell that the list was
        // cut.
        EXPECT_GT(number("zero_defoci_count"), 10000) << spacing;
        EXPECT_GE(zeros.front(), -3000) << spacing; // --dfmin's start-up value
        // The first zero must lie less than one step above the range's start; a larger distance
        // would mean that the list skipped zeros.
        EXPECT_LT(zeros.front(), -3000 + step) << spacing;
        // Samples eleven neighbouring pairs, from i = 1 to i = 9991, so that an error growing
        // along the list shows without a check of each pair.
        for (std::size_t i = 1; i < zeros.size(); i += 999)
            EXPECT_NEAR(zeros[i] - zeros[i - 1], step, step * 1e-3) << spacing << " " << i;
    }
}

} // namespace
