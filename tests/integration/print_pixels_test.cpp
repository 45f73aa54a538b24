// The printed page holds the captured picture losslessly, and a job that fails on its way
// says so.
#include <gtest/gtest.h>

#include <string>

#include "ctf/graph_state.h"
#include "state/display_settings.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/print_checks.h"
#include "tests/support/program_fixture.h"

namespace {

// Two compared curves and every table colour: 640 x 379 pixels stretched to 800 dots at
// 200 dpi (160 per inch) across and 500 dots down (152 per inch).
TEST(PrintedPicture, IsTheSavedBitmapPixelForPixel) {
    HWND mainWindow = StartProgramForTest(640, 400);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    DisplaySettings.compareMode = 1;
    DisplaySettings.ctfKind = CtfKind::Amplitude;
    DrawGraphAsUser(mainWindow, CommandCtfG);
    ASSERT_EQ(GraphState.comparedShown, 1);
    PaintStandardColours(mainWindow);
    ExpectPrintedAsSaved(mainWindow, 160, 152);
}

struct FullDiskCase {
    const char* name;
    bool filledBefore; // no byte left at the start, or room only for the first part
};

void PrintTo(const FullDiskCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintOnAFullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(PrintOnAFullDisk, IsReportedAndLeavesNoPartialFile) {
    HWND mainWindow = StartProgramForTest(640, 400);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    ExpectPrintOnAFullDiskReported(mainWindow, GetParam().filledBefore);
}

INSTANTIATE_TEST_SUITE_P(Disks, PrintOnAFullDisk,
                         testing::Values(FullDiskCase{"Full", true},
                                         FullDiskCase{"FillingUp", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
