// Copy, the companion programs and the help texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "resources/command_ids.h"
#include "state/shell_state.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {
// The distance from client to graph-area coordinates. Adding it to a client height leaves exactly
// the stated number of graph rows, such as 200 for 200 + kBand.
constexpr int kBand = kGraphAreaTop;

// Paints straight into the window, outside its own painting, to give the copy known colours. The
// right and bottom edges of the area are not filled, as FillRect excludes them.
void FillClient(HWND window, RECT area, COLORREF colour) {
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

TEST(CopyCommand, PutsTheGraphAreaOnTheClipboardInTheScreensColours) {
    HWND mainWindow = StartProgramForTest(300, 200 + kBand);
    // The fills build on each other: white everywhere, then a green band, then a grey square in
    // the graph area. A copy that started too high would show green in its top row.
    FillClient(mainWindow, {0, 0, 300, 200 + kBand}, RGB(255, 255, 255));
    FillClient(mainWindow, {0, 0, 300, kBand}, RGB(0, 255, 0));
    FillClient(mainWindow, {100, kBand + 50, 120, kBand + 70}, RGB(80, 80, 80));
    ShellState.repaintHold = 0;
    SendCommand(mainWindow, CommandCopy);
    const SIZE size = AutomationClipboardBitmapSize();
    EXPECT_EQ(size.cx, 300);
    EXPECT_EQ(size.cy, 200);
    // Clipboard row 60 is client row kBand + 60, inside the square that covers x 100..119 and
    // graph rows 50..69. The grey must arrive as 80, not rounded to a colour of a small table.
    EXPECT_EQ(AutomationClipboardPixel(110, 60), RGB(80, 80, 80));
    EXPECT_EQ(AutomationClipboardPixel(110, 0), RGB(255, 255, 255));
    // The window itself is not changed to fewer colours.
    EXPECT_EQ(AutomationPixel(mainWindow, 110, kBand + 60), RGB(80, 80, 80));
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_EQ(ShellState.repaintHold, 0);
}

// The two copies differ in size, 300 x 200 and then 200 x 100, so the size alone tells which
// picture the clipboard holds.
TEST(CopyCommand, ALaterCopyReplacesTheEarlierPicture) {
    HWND mainWindow = StartProgramForTest(300, 200 + kBand);
    SendCommand(mainWindow, CommandCopy);
    AutomationResizeClient(mainWindow, 200, 100 + kBand);
    // Lets the resize reach the program before the second copy measures the window.
    AutomationProcessEvents();
    SendCommand(mainWindow, CommandCopy);
    EXPECT_EQ(AutomationClipboardBitmapSize().cx, 200);
    EXPECT_EQ(AutomationClipboardBitmapSize().cy, 100);
}

TEST(CopyCommand, AClipboardHeldByAnotherOwnerIsReported) {
    HWND mainWindow = StartProgramForTest(300, 200 + kBand);
    // The test holds the clipboard open itself, which makes the program's own attempt to open it
    // fail.
    ASSERT_TRUE(OpenClipboard(nullptr));
    SendCommand(mainWindow, CommandCopy);
    // Closed before the checks, so that a failing assertion cannot leave the clipboard open for
    // later tests.
    CloseClipboard();
    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "The clipboard cannot be opened.");
    EXPECT_EQ(log[0].title, "Error");
    EXPECT_EQ(log[0].flags, MB_ICONHAND);
    // A width of 0 means that there is no bitmap, so the refused copy put nothing there. The
    // repaint hold must be released on this path too.
    EXPECT_EQ(AutomationClipboardBitmapSize().cx, 0);
    EXPECT_EQ(ShellState.repaintHold, 0);
}

// The file name is lower case without an extension, while the message names the program in
// capitals with .EXE; hence the two separate fields.
struct CompanionCase {
    int command;
    const char* executable;
    const char* failure;
};

void PrintTo(const CompanionCase& c, std::ostream* out) {
    *out << c.executable;
}

class CompanionStart : public testing::TestWithParam<CompanionCase> {};

// No program file is created here, so the start has to fail. The message box belongs to the main
// window.
TEST_P(CompanionStart, FailsWhenTheCurrentFolderLacksTheProgram) {
    HWND mainWindow = StartProgramForTest(300, 200);
    SendCommand(mainWindow, GetParam().command);
    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, GetParam().failure);
    EXPECT_EQ(log[0].title, "Error");
    EXPECT_EQ(log[0].flags, MB_ICONHAND);
    EXPECT_EQ(log[0].owner, mainWindow);
}

TEST_P(CompanionStart, StartsTheProgramOfTheCurrentFolder) {
    HWND mainWindow = StartProgramForTest(300, 200);
    const fs::path program = fs::current_path() / GetParam().executable;
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before it is started. Linux also refuses to execute a file that is still open for writing.
    std::ofstream(program) << "#!/bin/sh\nexit 0\n";
    // A newly written file has no execute permission, and without it the start would fail as if
    // the program were unusable.
    fs::permissions(program, fs::perms::owner_all);
    SendCommand(mainWindow, GetParam().command);
    EXPECT_EQ(MessageBoxTexts(), "");
    ASSERT_EQ(AutomationStartedProcesses().size(), 1u);
    // Searches within the recorded command instead of comparing it whole, so a folder in front of
    // the name does not matter.
    EXPECT_NE(AutomationStartedProcesses()[0].find(GetParam().executable), std::string::npos)
        << AutomationStartedProcesses()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Companions, CompanionStart,
    testing::Values(CompanionCase{CommandImageCapture, "grabelo", "Cannot execute GRABELO.EXE."},
                    CompanionCase{CommandBitmapViewer, "vistomo", "Cannot execute VISTOMO.EXE."}));

struct HelpCase {
    int command;
    const char* title;
    const char* text;
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.title;
}

class HelpText : public testing::TestWithParam<HelpCase> {};

// The command is sent twice to show that the text is not limited to its first use, so two
// identical records are expected.
TEST_P(HelpText, ShowsItsTextEveryTimeAndEndsTheRepaintHold) {
    HWND mainWindow = StartProgramForTest(300, 200);
    for (int time = 0; time < 2; ++time) {
        // Set to 1 before each command; otherwise a 0 afterwards would not prove that the command
        // ended the hold.
        ShellState.repaintHold = 1;
        SendCommand(mainWindow, GetParam().command);
        EXPECT_EQ(ShellState.repaintHold, 0);
    }
    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 2u);
    for (const MessageBoxRecord& box : log) {
        EXPECT_EQ(box.text, GetParam().text);
        EXPECT_EQ(box.title, GetParam().title);
        EXPECT_EQ(box.flags, MB_OK);
        EXPECT_EQ(box.owner, mainWindow);
    }
}

// Texts are compared character for character, runs of spaces and line breaks included. How to Use
// ends with a line break, while About and Version do not, so tidying the layout on one side breaks
// the match.
INSTANTIATE_TEST_SUITE_P(
    Texts, HelpText,
    testing::Values(
        HelpCase{CommandAbout, "About",
                 "        *** Contrast Transfer Function ***\n"
                 "\n"
                 "Phase:\n"
                 "   T(g,df)=2*Ej(q0,g,df)*Ed(Delta,g)*sin(G(g,df))\n"
                 "Amplitude:\n"
                 "   T(g,df)=2*Ej(q0,g,df)*Ed(Delta,g)*cos(G(g,df))\n"
                 "For Square display, T*T is calculated.\n"
                 "\n"
                 "Report bugs and suggestions would be appreciated."},
        HelpCase{CommandHowToUse, "How to Use",
                 "                  *******  COMMANDS  *******\n"
                 "File:\n"
                 "  *Save As        : Saves the Bitmap (DIB) with a filename.\n"
                 "  *Printer Setup : Allows printer section and driver setup.\n"
                 "  *Print Zoom     : Sets the print zooming factor.\n"
                 "  *Print               : Prints the Bitmap.\n"
                 "  *Exit                : Closes CTF application.\n"
                 "Edit:\n"
                 "  *Copy              : Copies the image (DDB) to Clipboard.\n"
                 "CTF:\n"
                 "  *Display Mode : Sets the mode of Graph displayed.\n"
                 "  *EM Models   : Selects an EM, Changes the parameters,\n"
                 "                         or Adds/Deletes an EM with parameters.\n"
                 "  *CTF(G^-1)        : Displays CTF vs Specimen Freq.^-1.\n"
                 "  *CTF(DF)          : Displays CTF vs Defocus.\n"
                 "Zoom:\n"
                 "  *Zoom Mode    : Sets the mode of Zoom In.\n"
                 "  *Horizontal       : Zooms in the graph range marked\n"
                 "                            by L and R Mouse Button Clicks.\n"
                 "  *Vertical           : ditto.\n"
                 "  *Delete Marker : Deletes Marker(s) for the Zoom.\n"
                 "Tools:\n"
                 "  *Image Capture  : Executes Image Capture.\n"
                 "  *Bitmap Viewer  : Executes Bitmap Viewer.\n"
                 "  *MS Windows    : Selects MS Windows in use.\n"},
        HelpCase{CommandVersion, "Version",
                 "Contrast Transfer Function\n      Phase and Amplitude\n                (32bit)\n"
                 "\n           Version 2.13"}));

} // namespace
