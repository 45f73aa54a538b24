// --sweep: each frame is, byte for byte, the run of its own value, and a sweep that cannot
// name its frames or step its value is refused before anything is written.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;

// One sweep and the single runs it must equal. The values are written out by hand rather than
// computed, so the test checks the program's stepping as well as its drawing. The outputs
// alternate option and name, which the loops below rely on.
struct SweepCase {
    const char* name;
    std::string sweep;               // NAME=FROM:TO:COUNT
    std::string option;              // the option each frame stands for
    std::vector<std::string> values; // as each frame gives it
    Arguments outputs;               // numbered names; the single runs use the same with 0
    Arguments others;
};

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.name;
}

// COUNT includes both ends: defocus=40:100:4 steps by (100 - 40) / 3 = 20, giving 40, 60, 80 and
// 100. The number of values in a row must equal its COUNT, since the test also checks that no
// further frame exists.
const SweepCase Cases[] = {
    {"DefocusGraphSamplesAndReadouts",
     "defocus=40:100:4",
     "--defocus",
     {"40", "60", "80", "100"},
     {"-o", "g-%03d.png", "--csv", "s-%d.csv", "--json", "r%02d.json"},
     {}},
    {"BFactorOfTheThonPictureAndAComparedCurve",
     "b-factor=0:150:3",
     "--b-factor",
     {"0", "75", "150"},
     {"--thon", "t%d.png", "-o", "g%d.bmp"},
     {"--then", "--defocus", "90"}},
    {"ThicknessInTheSquareDisplay",
     "thickness=0:90:4",
     "--thickness",
     {"0", "30", "60", "90"},
     {"-o", "g%d.png", "--csv", "s%d.csv"},
     {"--square"}},
    {"CsOfTheDefocusGraphWithItsSteps",
     "cs=1:2:3",
     "--cs",
     {"1", "1.5", "2"},
     {"--json", "r%d.json"},
     {"--graph", "df"}},
    {"AmplitudeContrastOfAMicrograph",
     "amplitude-contrast=0:0.2:3",
     "--amplitude-contrast",
     {"0", "0.1", "0.2"},
     {"--micrograph", "m%d.mrc", "--psf", "p%d.png"},
     {"--size", "96x64"}},
};

// Replaces the one %d or %0Nd in a name by the frame number: g-%03d.png with 7 has width "03", so
// two zeros go before the 7 and the result is g-007.png. The name must contain such a mark, and
// the number may not have more digits than the width, because the count of zeros is an unsigned
// difference.
std::string Numbered(const std::string& name, int k) {
    const std::size_t at = name.find('%');
    const std::size_t d = name.find('d', at);
    std::string number = std::to_string(k);
    const std::string width = name.substr(at + 1, d - at - 1);
    if (!width.empty()) number.insert(0, std::stoi(width) - number.size(), '0');
    return name.substr(0, at) + number + name.substr(d + 1);
}

class Sweeps : public testing::TestWithParam<SweepCase> {};

} // namespace

// Runs the sweep once, then the program once for a value, and compares their files. Frame k
// belongs to values[k], counted from 0.
TEST_P(Sweeps, EachFrameIsByteForByteTheRunOfItsValue) {
    const SweepCase& c = GetParam();
    const fs::path swept = FreshFolder();
    Arguments arguments = {"--quiet", "--sweep", c.sweep};
    arguments.insert(arguments.end(), c.outputs.begin(), c.outputs.end());
    // The other arguments follow the outputs because they may begin a compared curve with --then.
    arguments.insert(arguments.end(), c.others.begin(), c.others.end());
    const CtfplotOutcome run = RunCtfplot(swept, arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    for (int k = 0; k < int(c.values.size()); ++k) {
        const fs::path single = FreshFolder();
        Arguments one = {"--quiet", c.option, c.values[k]};
        // Odd places hold file names and get the number 0; even places hold options and pass
        // unchanged.
        for (std::size_t i = 0; i < c.outputs.size(); ++i)
            one.push_back(i % 2 == 1 ? Numbered(c.outputs[i], 0) : c.outputs[i]);
        one.insert(one.end(), c.others.begin(), c.others.end());
        const CtfplotOutcome alone = RunCtfplot(single, one);
        ASSERT_EQ(alone.status, 0) << alone.err;
        for (std::size_t i = 1; i < c.outputs.size(); i += 2) {
            const std::string frame = ReadFile(swept / Numbered(c.outputs[i], k));
            // Two empty results would compare equal, so an empty frame stops the test first.
            ASSERT_FALSE(frame.empty()) << Numbered(c.outputs[i], k);
            // The names differ by design: frame 2 of g%d.bmp is g2.bmp in the sweep's folder but
            // g0.bmp in the single run's.
            EXPECT_EQ(frame, ReadFile(single / Numbered(c.outputs[i], 0)))
                << Numbered(c.outputs[i], k);
        }
    }
    // No frame beyond the last.
    EXPECT_FALSE(fs::exists(swept / Numbered(c.outputs[1], int(c.values.size()))));
}

INSTANTIATE_TEST_SUITE_P(Values, Sweeps, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers a malformed sweep, a COUNT below 2, an option that cannot be stepped, names without
// exactly one number mark, and a value that fails late. In the last row the frames are 100, 0 and
// -100, so two acceptable values precede the refused one.
TEST(Sweep, IsRefusedWholeWhenAFrameCannotBeNamedOrItsValueIsOutOfRange) {
    const struct {
        Arguments arguments;
        std::string message;
    } cases[] = {
        {{"--sweep", "defocus=40:100", "-o", "g%d.png"},
         "--sweep: give NAME=FROM:TO:COUNT, for example defocus=40:100:7"},
        {{"--sweep", "defocus=40:100:1", "-o", "g%d.png"},
         "--sweep: COUNT \"1\" must be from 2 to 10000"},
        {{"--sweep", "size=1:2:3", "-o", "g%d.png"},
         "--sweep: \"size\" is no value to step; give the name of a value option without its "
         "dashes, such as defocus, cs, b-factor or thickness"},
        {{"--sweep", "defocus=40:100:3", "-o", "g.png"},
         "-o \"g.png\": a sweep writes one file a frame; put one %d (or %03d) in the name, for "
         "example frame-%03d.png"},
        {{"--sweep", "defocus=40:100:3", "-o", "g%d-%d.png"},
         "-o \"g%d-%d.png\": a sweep writes one file a frame; put one %d (or %03d) in the name, "
         "for example frame-%03d.png"},
        {{"--sweep", "defocus=40:100:3", "--csv", "-"},
         "--csv \"-\": a sweep writes one file a frame; put one %d (or %03d) in the name, for "
         "example frame-%03d.png"},
        // The last frame's B-factor is refused: the first frames are not written either.
        {{"--sweep", "b-factor=100:-100:3", "-o", "g%d.png"},
         "--b-factor must be a finite number of A^2, at least 0 (given \"-100\")"},
    };
    // A new folder for each case keeps one case's files from being blamed on the next.
    for (const auto& c : cases) {
        const fs::path folder = FreshFolder();
        const CtfplotOutcome run = RunCtfplot(folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "ctfplot: " + c.message + "\n");
        // The folder starts with data.ctf, so any other entry is something the refused sweep
        // wrote.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename(), "data.ctf") << c.message;
    }
}
