// ctfplot draws what the window draws: its BMP is byte for byte what Save As writes from
// the window at the same size, and its PNG holds the pixels the window shows.
#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation.h"
#include "resources/command_ids.h"
#include "tests/ctfplot/ctfplot_run.h"
#include "tests/support/dialog_openings.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {
// Draws the same graph twice, once by driving the program's window and once by running ctfplot,
// and compares the files or the pixels. A PictureCase describes both routes: steps for the dialogs
// and arguments for the command line. DrawInWindow plays the steps through Click and Draw, while
// WithSize gives the command the matching size. Band is the height of the strip above the graph in
// the client area: it is added when a window is sized and taken off when the graph is measured or
// read.
constexpr int Band = 21;

using FieldTexts = std::vector<std::pair<int, std::string>>;

// One graph command: Display Mode buttons clicked first (none: no Display Mode), then the
// fields typed into the graph dialog before Enter.
struct GraphStep {
    int command;
    std::vector<int> displayButtons;
    // Typed as text in list order; a field left out is not touched, so the command line leaves out
    // its option too.
    FieldTexts fields;
};

// A size of 0 x 0 is the window's start-up size, and ctfplot's default.
struct PictureCase {
    const char* name;
    int width, height;
    std::vector<GraphStep> steps;
    // Must describe the same graph as the steps: GridDarkRadioId there is --dark-grid here, and a
    // second step is a --then.
    std::vector<std::string> arguments;
};

// Enter goes last, after the buttons are set, because it closes the dialog with the choices made.
void Click(HWND mainWindow, const std::vector<int>& buttons) {
    RunWithDialogOpenings(mainWindow, CommandDisplayMode, {[buttons](HWND dialog) {
                              for (int id : buttons)
                                  AutomationClickControl(dialog, id);
                              AutomationPressEnter(dialog);
                          }});
}

// The display mode has to be set first, because it governs the graph the command then draws.
void Draw(HWND mainWindow, const GraphStep& step) {
    if (!step.displayButtons.empty()) Click(mainWindow, step.displayButtons);
    RunWithDialogOpenings(mainWindow, step.command, {[fields = step.fields](HWND dialog) {
                              for (const auto& [id, text] : fields)
                                  AutomationSelectAllAndType(dialog, id, text);
                              AutomationPressEnter(dialog);
                          }});
}

HWND DrawInWindow(const PictureCase& c) {
    // A case of 800 x 600 asks for 800 x 621, leaving 600 rows for the graph. With width 0 the
    // height stays 0 too, without the band.
    HWND mainWindow = StartProgramForTest(c.width, c.width > 0 ? c.height + Band : 0);
    ServeDialogOpenings();
    for (const GraphStep& step : c.steps)
        Draw(mainWindow, step);
    // A value the dialog rejects would raise a message box, and the comparison would then be with
    // the wrong graph.
    EXPECT_EQ(MessageBoxTexts(), "");
    return mainWindow;
}

std::string SaveAs(HWND mainWindow) {
    const fs::path file = fs::current_path() / "window.bmp";
    // The answer is set up before the command that opens the dialog.
    AutomationAnswerSaveDialog(file.string());
    SendCommand(mainWindow, CommandSaveAs);
    return ReadFile(file);
}

// The case's own arguments go last because they may contain --then, and ctfplot refuses --size
// after it.
std::vector<std::string> WithSize(const PictureCase& c, std::vector<std::string> arguments) {
    if (c.width > 0) {
        arguments.push_back("--size");
        arguments.push_back(std::to_string(c.width) + "x" + std::to_string(c.height));
    }
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    return arguments;
}

const PictureCase Cases[] = {
    {"DefaultInverseFrequency", 0, 0, {{CommandCtfG, {}, {}}}, {}},
    {"DefaultDefocus", 0, 0, {{CommandCtfDf, {}, {}}}, {"--graph", "df"}},
    {"SquaredAmplitudeOnADarkGrid",
     800,
     600,
     {{CommandCtfG,
       {AmplitudeRadioId, SquareRadioId, GridDarkRadioId},
       {{CtfgCsId, "2.0"}, {CtfgDefocusId, "-40"}, {CtfgGMaxId, "0.15"}, {CtfgGMinId, "7"}}}},
     {"--amplitude", "--square", "--dark-grid", "--cs", "2.0", "--defocus", "-40", "--gmax", "0.15",
      "--gmin", "7"}},
    {"ComparedDefocusCurves",
     1000,
     700,
     {{CommandCtfDf,
       {},
       {{CtfdfEoId, "300"}, {CtfdfGId, "0.5"}, {CtfdfDfMaxId, "234.5"}, {CtfdfDfMinId, "123.4"}}},
      {CommandCtfDf, {CompareYesRadioId, AmplitudeRadioId}, {{CtfdfCsId, "0.5"}}}},
     {"--graph", "df", "--eo", "300", "--spacing", "0.5", "--dfmax", "234.5", "--dfmin", "123.4",
      "--then", "--amplitude", "--cs", "0.5"}},
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class SamePicture : public testing::TestWithParam<PictureCase> {};

TEST_P(SamePicture, BmpIsWhatSaveAsWritesFromTheWindow) {
    const PictureCase& c = GetParam();
    const std::string window = SaveAs(DrawInWindow(c));
    // Keeps an empty or truncated file from being taken as the reference.
    ASSERT_GT(window.size(), 118u);
    const fs::path folder = FreshFolder();
    const CtfplotOutcome run = RunCtfplot(folder, WithSize(c, {"--quiet", "-o", "graph.bmp"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string command = ReadFile(folder / "graph.bmp");
    ASSERT_EQ(command.size(), window.size());
    // Compared inside EXPECT_TRUE so that a failure does not print two whole bitmaps.
    EXPECT_TRUE(command == window) << "the pictures differ";
}

TEST_P(SamePicture, PngHoldsThePixelsTheWindowShows) {
    const PictureCase& c = GetParam();
    HWND mainWindow = DrawInWindow(c);
    const fs::path folder = FreshFolder();
    const CtfplotOutcome run = RunCtfplot(folder, WithSize(c, {"--quiet", "-o", "graph.png"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage png(QString::fromStdString((folder / "graph.png").string()));
    RECT client;
    GetClientRect(mainWindow, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top - Band;
    // Fatal, because the loop below reads the image at the window's coordinates and must stay
    // inside it.
    ASSERT_EQ(png.size(), QSize(width, height));
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = png.pixel(x, y);
            // QRgb and COLORREF store red and blue in opposite order, so the colour is rebuilt
            // from its channels. Row 0 of the picture is row 21 of the window.
            if (RGB(qRed(p), qGreen(p), qBlue(p)) != AutomationPixel(mainWindow, x, y + Band))
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// Reads four bytes from the highest down: 58 02 00 00 gives 0x258, or 600. The cast keeps bytes
// above 127 from being sign-extended, and at() throws if the file is too short.
unsigned LittleEndian(const std::string& bytes, std::size_t offset) {
    unsigned value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

TEST(PictureSize, ByDefaultIsTheGraphAreaOfTheDefaultWindow) {
    HWND mainWindow = StartProgramForTest(0, 0);
    RECT client;
    GetClientRect(mainWindow, &client);
    const fs::path folder = FreshFolder();
    const CtfplotOutcome run = RunCtfplot(folder, {"--quiet", "-o", "graph.bmp"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string file = ReadFile(folder / "graph.bmp");
    // A BMP header holds the width at byte 18 and the height at byte 22.
    EXPECT_EQ(LittleEndian(file, 18), unsigned(client.right - client.left));
    EXPECT_EQ(LittleEndian(file, 22), unsigned(client.bottom - client.top - Band));
}

INSTANTIATE_TEST_SUITE_P(Graphs, SamePicture, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
