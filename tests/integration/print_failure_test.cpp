// A print job that fails after it has started, on a disk that fills up: reported, and the
// partial print file taken away.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell_state.h"
#include "output/dib_capture.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPrint = 104;

// A 4 KiB disk of its own at the folder, seen by this test process only.
bool MountSmallDisk(const fs::path& folder) {
    fs::create_directory(folder);
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4k") == 0;
}

// Writes into the file until the disk refuses.
void FillDisk(const fs::path& file) {
    std::ofstream filler(file, std::ios::binary);
    const std::vector<char> block(512, 'x');
    while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
    }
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
    const fs::path disk = fs::current_path() / "disk";
    if (!MountSmallDisk(disk))
        GTEST_SKIP() << "mounting a small disk needs a private mount namespace "
                        "(CAP_SYS_ADMIN), which this process does not have";
    if (GetParam().filledBefore) FillDisk(disk / "filler");
    DrawGraphAsUser(mainWindow, CommandCtfG);
    const fs::path pdf = disk / "graph.pdf";
    AutomationAnswerPrintDialog(pdf.string(), 127, 200, 200);
    SendCommand(mainWindow, kPrint);

    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 1u) << MessageBoxTexts();
    EXPECT_EQ(log[0].text, "Unable to finish print job.");
    EXPECT_EQ(log[0].title, "Warning");
    EXPECT_EQ(log[0].flags, UINT(MB_ICONHAND));
    EXPECT_EQ(log[0].owner, mainWindow);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_STREQ(AutomationCurrentCursorName(), "arrow");
    // Unlocked, and kept as after the other refusals.
    EXPECT_EQ(DibBuffer.header, nullptr);
    EXPECT_NE(DibBuffer.block, nullptr);
    EXPECT_EQ(ShellState.repaintHold, 1);
}

INSTANTIATE_TEST_SUITE_P(Disks, PrintOnAFullDisk,
                         testing::Values(FullDiskCase{"Full", true},
                                         FullDiskCase{"FillingUp", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
