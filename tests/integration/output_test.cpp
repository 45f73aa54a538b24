// Save As: the capture of the graph area, the bitmap file to the byte, the save dialog and
// every failure; and the window-inside-the-screen check that Save As, Print and Copy share.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "output/dib_capture.h"
#include "output/save_as.h"
#include "output/screen_check.h"
#include "paint/four_bit_bmp.h"
#include "resources/command_ids.h"
#include "state/shell_state.h"
#include "tests/support/failing_file_calls.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {
// Converts between the two coordinate systems used below: fills and window pixels count from the
// top of the client, saved pixels from the first row under the band.
constexpr int kBand = kGraphAreaTop;

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty result, not an exception, so a save that produced
// nothing shows up as a wrong size in the caller.
Bytes ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::string ReadText(const fs::path& file) {
    const Bytes bytes = ReadBytes(file);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const fs::path& file, const std::string& text) {
    // Replaces earlier content, and binary mode keeps the bytes as given. A relative name lands in
    // the current folder, which FolderNames lists.
    std::ofstream(file, std::ios::binary) << text;
}

// Builds the number from the highest byte down: the bytes 0x42 0x4D at offset 0 give 0x4D << 8 |
// 0x42 = 19778. The bounds-checked at() throws on a file that is too short, so it cannot read past
// the end.
unsigned LittleEndian(const Bytes& bytes, std::size_t offset, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes.at(offset + i);
    return value;
}

// A sorted set makes the result independent of the order in which the folder is listed. Comparing
// the whole set also exposes a temporary file left behind.
std::set<std::string> FolderNames() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
        names.insert(entry.path().filename().string());
    return names;
}

// FillRect leaves out the right and bottom edges, so an area from x 600 to 601 paints a single
// column.
void FillClient(HWND window, RECT area, COLORREF colour) {
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

// The colour of a pixel of the saved picture, at graph-area coordinates (y = 0 is the row
// just below the band).
COLORREF SavedPixel(const Bytes& file, int x, int y) {
    const int width = int(LittleEndian(file, 18, 4));
    const int height = int(LittleEndian(file, 22, 4));
    // Rows are stored from the bottom up: in a picture 40 rows high, y = 0 is stored row 39 and y
    // = 39 is stored row 0. DibRowSize includes the padding at the end of a row.
    const std::size_t row = std::size_t(height - 1 - y) * DibRowSize(width);
    // Pixels start at byte 118, after 14 bytes of file header, 40 of info header and 16 * 4 of
    // colour table. Each byte holds two pixels with the left one in the upper half, so x = 600 is
    // the upper half of byte 300 of its row.
    const unsigned char pair = file.at(118 + row + x / 2);
    const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
    const std::size_t entry = 54 + 4 * std::size_t(index);
    // A table entry stores blue, green and red in that order, so the offsets run backwards for
    // RGB.
    return RGB(file.at(entry + 2), file.at(entry + 1), file.at(entry));
}

// Queues the dialog's answer, sends the command and reads the result. It does not check for
// messages, so the tests of failing writes can use it too.
Bytes SaveGraph(HWND mainWindow, const std::string& name) {
    AutomationAnswerSaveDialog((fs::current_path() / name).string());
    SendCommand(mainWindow, CommandSaveAs);
    return ReadBytes(fs::current_path() / name);
}

// Also compares the owner, which the boxes of Save As and of the screen check share: the main
// window.
void ExpectOneMessage(const std::string& text, const std::string& title, UINT flags, HWND owner) {
    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 1u) << MessageBoxTexts();
    EXPECT_EQ(log[0].text, text);
    EXPECT_EQ(log[0].title, title);
    EXPECT_EQ(log[0].flags, flags);
    EXPECT_EQ(log[0].owner, owner);
}

struct HeaderField {
    std::size_t offset;
    int size;
    unsigned value;
};

// A row of 60 pixels takes 30 bytes and is padded to 32; 40 rows make 1280, and the 118 bytes
// before the pixels bring the file to 1398.
TEST(SaveAsFile, ASixtyByFortyAreaGivesTheStandardSixteenColourLayout) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    const Bytes file = SaveGraph(mainWindow, "graph.bmp");
    EXPECT_EQ(MessageBoxTexts(), "");
    // An assertion, not an expectation, because the table check below indexes the bytes without
    // bounds checks.
    ASSERT_EQ(file.size(), 1398u);
    // Each entry is an offset, a size in bytes and the expected value. The file header fills
    // offsets 0 to 13, the info header 14 to 53; offset 10 gives the start of the pixels, 34 their
    // size with padding, and 46 the 16 colours in use.
    const HeaderField fields[] = {
        {0, 2, 19778}, {2, 4, 1398}, {6, 2, 0},   {8, 2, 0},  {10, 4, 118}, {14, 4, 40},
        {18, 4, 60},   {22, 4, 40},  {26, 2, 1},  {28, 2, 4}, {30, 4, 0},   {34, 4, 1280},
        {38, 4, 0},    {42, 4, 0},   {46, 4, 16}, {50, 4, 0},
    };
    for (const HeaderField& field : fields)
        EXPECT_EQ(LittleEndian(file, field.offset, field.size), field.value)
            << "at offset " << field.offset;
    // The order matters as much as the colours, since pixels store just the index: the light grey
    // 192 is entry 7 and the darker 128 is entry 8.
    const COLORREF table[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    for (int i = 0; i < 16; ++i) {
        const std::size_t entry = 54 + 4 * std::size_t(i);
        EXPECT_EQ(RGB(file[entry + 2], file[entry + 1], file[entry]), table[i]) << "entry " << i;
        EXPECT_EQ(file[entry + 3], 0) << "entry " << i;
    }
}

// 601 pixels need 300.5 bytes, rounded up to 301 and then padded to 304, so ten rows take 3040
// bytes.
TEST(SaveAsFile, RowsOfAnOddWidthArePaddedToFourBytes) {
    HWND mainWindow = StartProgramForTest(601, 10 + kBand);
    FillClient(mainWindow, {0, kBand, 601, kBand + 10}, RGB(255, 255, 255));
    // Only the last column is red. Pixel 600 sits alone in the upper half of its byte, so a
    // mistake with the unused half or the padding would show in it or in its white neighbour 599.
    FillClient(mainWindow, {600, kBand, 601, kBand + 10}, RGB(255, 0, 0));
    const Bytes file = SaveGraph(mainWindow, "wide.bmp");
    ASSERT_EQ(file.size(), 118u + 304 * 10);
    EXPECT_EQ(LittleEndian(file, 34, 4), 304u * 10);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(SavedPixel(file, 600, y), RGB(255, 0, 0));
        EXPECT_EQ(SavedPixel(file, 599, y), RGB(255, 255, 255));
    }
}

TEST(SaveAsFile, SavesTheNearestTableColoursOfWhatTheScreenShows) {
    HWND mainWindow = StartProgramForTest(120, 60 + kBand);
    FillClient(mainWindow, {0, kBand, 120, kBand + 60}, RGB(255, 255, 255));
    FillClient(mainWindow, {10, kBand, 30, kBand + 10}, RGB(255, 0, 0));
    FillClient(mainWindow, {40, kBand + 50, 60, kBand + 60}, RGB(0, 0, 255));
    // 80 is 48 away from the table's 128 and 80 away from 0, so this square has to be saved as 128
    // grey.
    FillClient(mainWindow, {80, kBand + 20, 100, kBand + 40}, RGB(80, 80, 80));
    const Bytes file = SaveGraph(mainWindow, "colours.bmp");
    ASSERT_EQ(file.size(), 118u + DibRowSize(120) * 60);
    // Red touches the top edge and blue the bottom one, so a picture saved upside down would fail
    // these four checks.
    EXPECT_EQ(SavedPixel(file, 15, 0), RGB(255, 0, 0));
    EXPECT_EQ(SavedPixel(file, 15, 59), RGB(255, 255, 255));
    EXPECT_EQ(SavedPixel(file, 50, 59), RGB(0, 0, 255));
    EXPECT_EQ(SavedPixel(file, 50, 0), RGB(255, 255, 255));
    EXPECT_EQ(SavedPixel(file, 90, 30), RGB(128, 128, 128));
    // Until the next restore the window shows the picture as it was saved.
    EXPECT_EQ(AutomationPixel(mainWindow, 90, kBand + 30), RGB(128, 128, 128));
    EXPECT_EQ(AutomationPixel(mainWindow, 15, kBand), RGB(255, 0, 0));
}

// The program's pictures are written by the painter's bitmap writer: from what the window
// shows, it writes the bytes Save As writes. An odd width leaves half a byte at each row's end.
TEST(SaveAsFile, IsWhatThePaintersBitmapWriterMakesOfTheGraphArea) {
    constexpr int width = 75, height = 30;
    HWND mainWindow = StartProgramForTest(width, height + kBand);
    FillClient(mainWindow, {0, kBand, width, kBand + height}, RGB(255, 255, 255));
    FillClient(mainWindow, {0, kBand, 25, kBand + 12}, RGB(200, 30, 30));
    FillClient(mainWindow, {25, kBand + 5, 50, kBand + 20}, RGB(64, 64, 64)); // a tie
    FillClient(mainWindow, {50, kBand + 10, width, kBand + height}, RGB(0, 128, 128));
    FillClient(mainWindow, {70, kBand, width, kBand + 8}, RGB(250, 250, 10));
    // Copied from the window before saving, because Save As leaves the window showing the reduced
    // colours; a later copy would hide a difference in how the two writers choose them.
    Surface shown(width, height, PixelOf(0, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = AutomationPixel(mainWindow, x, kBand + y);
            shown.Row(y)[x] = PixelOf(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        }
    const Bytes file = SaveGraph(mainWindow, "written.bmp");
    const std::string picture = FourBitBmpFile(shown);
    const Bytes written(picture.begin(), picture.end());
    // The sizes must match before std::mismatch runs, since it walks the second range for the
    // length of the first.
    ASSERT_EQ(written.size(), file.size());
    const auto differing = std::mismatch(written.begin(), written.end(), file.begin());
    EXPECT_TRUE(differing.first == written.end())
        << "first difference at byte " << differing.first - written.begin();
}

// The old file is replaced completely, as its size shows. The folder may hold just the picture and
// data.ctf, which is there in every listing below, so no working file is left over.
TEST(SaveAsFile, ReplacesAnExistingFileAndLeavesNothingElse) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    WriteText("graph.bmp", "an older picture");
    const Bytes file = SaveGraph(mainWindow, "graph.bmp");
    EXPECT_EQ(file.size(), 1398u);
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"data.ctf", "graph.bmp"}));
    EXPECT_EQ(MessageBoxTexts(), "");
}

// A completed save leaves no capture block, a cleared type field in the shared file header and no
// repaint hold.
TEST(SaveAsFile, AfterASaveTheCaptureIsFreed) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    SaveGraph(mainWindow, "graph.bmp");
    EXPECT_EQ(DibBuffer.block, nullptr);
    EXPECT_EQ(bmpFileHeader.bfType, 0);
    EXPECT_EQ(ShellState.repaintHold, 0);
}

// The second request must look like the first: the name chosen earlier is not offered again, and
// title, filter, extension and flags stay the same.
TEST(SaveAsDialog, EverySaveAsksWithAnEmptyNameAndTheSameRequest) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    SaveGraph(mainWindow, "first.bmp");
    SaveGraph(mainWindow, "second.bmp");
    const auto& log = AutomationSaveDialogLog();
    ASSERT_EQ(log.size(), 2u);
    for (const SaveDialogRecord& request : log) {
        EXPECT_EQ(request.proposedName, "");
        EXPECT_EQ(request.filter, "Bitmaps (*.bmp)|*.bmp");
        EXPECT_EQ(request.title, "Select Bitmap File");
        EXPECT_EQ(request.defaultExtension, "BMP");
        EXPECT_EQ(request.flags, 2070u);
    }
    EXPECT_TRUE(fs::exists("first.bmp"));
    EXPECT_TRUE(fs::exists("second.bmp"));
}

TEST(SaveAsDialog, ACancelWritesNothingAndSaysNothing) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    AutomationCancelSaveDialog();
    SendCommand(mainWindow, CommandSaveAs);
    EXPECT_EQ(AutomationSaveDialogLog().size(), 1u);
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_EQ(FolderNames(), std::set<std::string>{"data.ctf"});
    // The capture is taken before the dialog asks for a name, and a cancel leaves it allocated,
    // unlike a completed save.
    EXPECT_NE(DibBuffer.block, nullptr);
}

struct DialogErrorCase {
    DWORD code;
    const char* text;
};

void PrintTo(const DialogErrorCase& c, std::ostream* out) {
    *out << c.text;
}

class SaveAsDialogError : public testing::TestWithParam<DialogErrorCase> {};

// The code is printed without leading zeros, so 0x2 stays 0x2 and is not widened to four digits.
// No file may appear, because the dialog gave no name.
TEST_P(SaveAsDialogError, ShowsTheCodeInLowerCaseHexadecimal) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    AutomationFailSaveDialog(GetParam().code);
    SendCommand(mainWindow, CommandSaveAs);
    ExpectOneMessage(GetParam().text, "Open Error", MB_ICONHAND, mainWindow);
    EXPECT_EQ(FolderNames(), std::set<std::string>{"data.ctf"});
}

INSTANTIATE_TEST_SUITE_P(Codes, SaveAsDialogError,
                         testing::Values(DialogErrorCase{0xFFFF, "GetSaveFileName error 0xffff"},
                                         DialogErrorCase{0x3002, "GetSaveFileName error 0x3002"},
                                         DialogErrorCase{0x2, "GetSaveFileName error 0x2"}));

TEST(SaveAsWrite, AFullDeviceGivesTheWriteError) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    // On Linux /dev/full can be opened, but writes to it fail for lack of space, so this reaches
    // the write error and not the open error. The link gives the device an ordinary bitmap name in
    // the test folder.
    fs::create_symlink("/dev/full", "full.bmp");
    AutomationAnswerSaveDialog((fs::current_path() / "full.bmp").string());
    SendCommand(mainWindow, CommandSaveAs);
    ExpectOneMessage("Error: File write error.", "Open Error", MB_ICONHAND, mainWindow);
    // The failed save must neither replace the link nor remove what it points to. The capture is
    // freed on this path as well.
    EXPECT_TRUE(fs::is_symlink("full.bmp"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(DibBuffer.block, nullptr);
}

TEST(SaveAsWrite, WriteBmpFileReportsAFullDevice) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    // WriteBmpFile writes the shared capture, so one has to be made first. Called directly it
    // returns 0 on failure and has shown the message itself.
    ASSERT_EQ(CaptureGraphDib(mainWindow), 1);
    EXPECT_EQ(WriteBmpFile(mainWindow, "/dev/full"), 0);
    ExpectOneMessage("Error: File write error.", "Open Error", MB_ICONHAND, mainWindow);
}

// The write fails within the file header or within the pixels.
class SaveAsShortWrite : public testing::TestWithParam<std::size_t> {};

TEST_P(SaveAsShortWrite, KeepsTheExistingFileAndLeavesNoTemporaryFile) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    WriteText("graph.bmp", "a picture worth keeping");
    {
        // Confined to a block, so that the failing calls end with the save and do not disturb the
        // file checks after it.
        const FailingFileCalls calls(FailingCall::Write, GetParam());
        SaveGraph(mainWindow, "graph.bmp");
    }
    ExpectOneMessage("Error: File write error.", "Open Error", MB_ICONHAND, mainWindow);
    // The earlier picture survives a write that breaks off halfway, and the folder listing shows
    // that the partial data is gone too.
    EXPECT_EQ(ReadText("graph.bmp"), "a picture worth keeping");
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"data.ctf", "graph.bmp"}));
    EXPECT_EQ(ShellState.repaintHold, 0);
}

// 7 falls inside the 14-byte file header. 14 + 600 = 614 lies beyond byte 118, where the pixels
// start, and before the end at 1398.
INSTANTIATE_TEST_SUITE_P(HeaderOrPixels, SaveAsShortWrite, testing::Values(7u, 14u + 600u));

class SaveAsUnwritable : public testing::TestWithParam<const char*> {};

TEST_P(SaveAsUnwritable, CannotOpenTheFile) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    // Created for both targets, so the expected folder listing is the same: one target lies in a
    // folder that does not exist, the other is itself a folder.
    fs::create_directory("folder.bmp");
    AutomationAnswerSaveDialog((fs::current_path() / GetParam()).string());
    SendCommand(mainWindow, CommandSaveAs);
    ExpectOneMessage("Error: Unable to open file.", "Open Error", MB_ICONHAND, mainWindow);
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"data.ctf", "folder.bmp"}));
    EXPECT_TRUE(fs::is_empty("folder.bmp"));
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveAsUnwritable,
                         testing::Values("missing/graph.bmp", "folder.bmp"));

// The capture in memory has no file header, so the pixels start at 40 + 16 * 4 = 104, which is 14
// less than the 118 in the file. The header pointer is valid between LockDib and UnlockDib and is
// null afterwards.
TEST(DibLock, DerivesTheColourCountAndFindsThePixels) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    ASSERT_EQ(CaptureGraphDib(mainWindow), 1);
    ASSERT_EQ(LockDib(mainWindow), 1);
    EXPECT_EQ(DibBuffer.colourCount, 16);
    EXPECT_EQ(DibBuffer.header->biClrUsed, 16u);
    EXPECT_EQ(reinterpret_cast<BYTE*>(DibBuffer.colourTable),
              reinterpret_cast<BYTE*>(DibBuffer.header) + 40);
    EXPECT_EQ(DibBuffer.bits, reinterpret_cast<BYTE*>(DibBuffer.header) + 104);
    UnlockDib();
    EXPECT_EQ(DibBuffer.header, nullptr);
}

TEST(DibLock, RefusesAHeaderOfAnotherSize) {
    HWND mainWindow = StartProgramForTest(60, 40 + kBand);
    ASSERT_EQ(CaptureGraphDib(mainWindow), 1);
    // Spoils the size field of an otherwise good capture, so the refusal can come from that field
    // alone. The lock taken here is released at once and is not still held when LockDib runs.
    static_cast<BITMAPINFOHEADER*>(GlobalLock(DibBuffer.block))->biSize = 12;
    GlobalUnlock(DibBuffer.block);
    EXPECT_EQ(LockDib(mainWindow), 0);
    ExpectOneMessage("Error: Illegal structure size.found in info header", "File Error",
                     MB_ICONHAND, mainWindow);
}

// --- The window must lie wholly on the screen ------------------------------------------

enum class Edge { Left, Top, Right, Bottom };

void PrintTo(Edge edge, std::ostream* out) {
    // Indexed by the enumerator's value, so the names must stay in the order of Edge.
    constexpr const char* names[] = {"left", "top", "right", "bottom"};
    *out << names[int(edge)];
}

class OutsideScreen : public testing::TestWithParam<std::tuple<int, Edge>> {};

// Measures the outer frame with borders and title, because the frame and not the client area has
// to fit on the screen.
SIZE FrameSize(HWND mainWindow) {
    RECT frame;
    GetWindowRect(mainWindow, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// Puts the frame's top left corner at the point, correcting the move once, as a window
// system may place a frame a little off where it was asked to.
RECT PlaceFrame(HWND mainWindow, POINT corner) {
    RECT frame;
    AutomationMoveWindow(mainWindow, corner.x, corner.y);
    GetWindowRect(mainWindow, &frame);
    // Mirrors the error of the first move: asked for 10 and placed at 13, the frame is next asked
    // for 2 * 10 - 13 = 7, which lands at 10 if the offset is the same.
    AutomationMoveWindow(mainWindow, 2 * corner.x - frame.left, 2 * corner.y - frame.top);
    AutomationProcessEvents();
    GetWindowRect(mainWindow, &frame);
    return frame;
}

// Pushes one edge out by a single pixel and keeps the other coordinate at 10, so no second edge
// can cause the refusal. With a screen 1000 wide and a frame 300 wide, Edge::Right gives x = 701
// and a right edge at 1001.
void MoveOnePixelOff(HWND mainWindow, Edge edge) {
    const SIZE size = FrameSize(mainWindow);
    POINT corner{10, 10};
    switch (edge) {
    case Edge::Left: corner.x = -1; break;
    case Edge::Top: corner.y = -1; break;
    case Edge::Right: corner.x = ShellState.screenWidth - size.cx + 1; break;
    case Edge::Bottom: corner.y = ShellState.screenHeight - size.cy + 1; break;
    }
    const RECT frame = PlaceFrame(mainWindow, corner);
    // Confirms that the window system really put the frame there; otherwise the refusal test would
    // check a different position.
    ASSERT_EQ(frame.left, corner.x);
    ASSERT_EQ(frame.top, corner.y);
}

TEST_P(OutsideScreen, IsRefusedUntilTheWindowIsMovedBack) {
    const auto [command, edge] = GetParam();
    HWND mainWindow = StartProgramForTest(300, 200);
    // Both dialogs get a cancel in advance, so the accepted second attempt cannot stop at an open
    // dialog, whichever command is tested.
    AutomationCancelSaveDialog();
    AutomationCancelPrintDialog();
    MoveOnePixelOff(mainWindow, edge);
    SendCommand(mainWindow, command);
    ExpectOneMessage("Set the Window inside the screen!", "Warning", MB_ICONHAND, mainWindow);
    EXPECT_EQ(outsideScreen, 0);
    EXPECT_TRUE(AutomationSaveDialogLog().empty());
    EXPECT_EQ(AutomationPrintDialogCount(), 0);
    EXPECT_EQ(AutomationClipboardBitmapSize().cx, 0);
    // No dialog, clipboard picture or capture: the position is checked before the command does any
    // of its work.
    EXPECT_EQ(DibBuffer.block, nullptr);

    AutomationMoveWindow(mainWindow, 10, 10);
    AutomationProcessEvents();
    SendCommand(mainWindow, command);
    // The count still includes the first warning, so 1 means that the second attempt added none.
    EXPECT_EQ(AutomationMessageBoxLog().size(), 1u) << MessageBoxTexts();
    // Each command leaves a different trace: a save request, a print dialog or a bitmap with a
    // width. Their sum lets one check serve all three.
    const bool used = AutomationSaveDialogLog().size() + AutomationPrintDialogCount() +
                          AutomationClipboardBitmapSize().cx >
                      0;
    EXPECT_TRUE(used);
}

// The limits are inclusive: a right edge equal to the screen width and a bottom edge equal to its
// height are accepted, while one pixel more is refused by the test above.
TEST(InsideScreen, AFrameTouchingTheRightAndBottomEdgesIsAccepted) {
    HWND mainWindow = StartProgramForTest(300, 200);
    const SIZE size = FrameSize(mainWindow);
    const RECT frame = PlaceFrame(
        mainWindow, {ShellState.screenWidth - size.cx, ShellState.screenHeight - size.cy});
    ASSERT_EQ(frame.right, ShellState.screenWidth);
    ASSERT_EQ(frame.bottom, ShellState.screenHeight);
    AutomationCancelSaveDialog();
    SendCommand(mainWindow, CommandSaveAs);
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_EQ(AutomationSaveDialogLog().size(), 1u);
}

// Combines three commands with four edges into twelve cases, so each command is tried at each
// edge.
INSTANTIATE_TEST_SUITE_P(CommandsAndEdges, OutsideScreen,
                         testing::Combine(testing::Values(CommandSaveAs, CommandPrint, CommandCopy),
                                          testing::Values(Edge::Left, Edge::Top, Edge::Right,
                                                          Edge::Bottom)));

// A minimised window has no graph area: nothing is asked, said or made.
class EmptyGraphArea : public testing::TestWithParam<int> {};

TEST_P(EmptyGraphArea, DoesNothing) {
    // A client exactly as high as the band leaves zero graph rows, which gives the empty area
    // without minimising the window.
    HWND mainWindow = StartProgramForTest(300, kBand);
    // The cancels are a precaution: should a command ask after all, the dialog closes by itself
    // and the counts below report it.
    AutomationCancelSaveDialog();
    AutomationCancelPrintDialog();
    SendCommand(mainWindow, GetParam());
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_TRUE(AutomationSaveDialogLog().empty());
    EXPECT_EQ(AutomationPrintDialogCount(), 0);
    EXPECT_EQ(AutomationClipboardBitmapSize().cx, 0);
    EXPECT_EQ(ShellState.repaintHold, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, EmptyGraphArea,
                         testing::Values(CommandSaveAs, CommandPrint, CommandCopy));

} // namespace
