/*
 * Checks printing from the outside: the printed PDF is taken apart with poppler's pdfimages and
 * compared pixel by pixel with the bitmap from Save As. A second check prints onto a tiny disk and
 * expects one warning, no file and a restored program state. PaintStandardColours supplies a test
 * pattern that puts all the table colours on the window before it is captured.
 */
#include "tests/support/print_checks.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "output/dib_capture.h"
#include "resources/command_ids.h"
#include "state/shell_state.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {
constexpr int kBand = kGraphAreaTop;

constexpr COLORREF kTableColours[] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

void PrintTo(HWND mainWindow, const fs::path& pdf) {
    // The answer is queued first, because the command opens the print dialog.
    AutomationAnswerPrintDialog(pdf.string(), 127, 200, 200);
    SendCommand(mainWindow, CommandPrint);
}

// Returns what the command wrote to its standard output, or an empty string if it could not be
// started. The exit status is not looked at, so callers judge by the text.
std::string RunTool(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        while (std::fgets(chunk, sizeof chunk, pipe))
            output += chunk;
        pclose(pipe);
    }
    return output;
}

// The first image of the PDF as poppler extracts it, without any conversion of its own.
QImage ImageOutOfPdf(const fs::path& pdf) {
    const fs::path prefix = pdf.parent_path() / "extracted";
    RunTool("pdfimages -png '" + pdf.string() + "' '" + prefix.string() + "'");
    // pdfimages adds a number and the extension to the prefix, counting from 000. If nothing was
    // extracted the image is null and the size comparison in the caller fails.
    return QImage(QString::fromStdString(prefix.string() + "-000.png"));
}

// The fields of the first image's line in "pdfimages -list": page, number, type, width,
// height, colour, components, bits, encoding, interpolation, object, generation, x-ppi,
// y-ppi, ...
std::vector<std::string> FirstImageFields(const std::string& list) {
    std::istringstream lines(list);
    std::string line;
    // The list opens with a heading and a rule, so after three reads the line holds the first
    // image. An empty list gives no fields.
    for (int skip = 0; skip < 3; ++skip)
        std::getline(lines, line);
    std::istringstream words(line);
    return {std::istream_iterator<std::string>(words), {}};
}

// Walks over the size of a, so b must be at least as large; the caller asserts equal sizes first.
int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// A 4 KiB disk of its own at the folder, seen by this test process only.
bool MountSmallDisk(const fs::path& folder) {
    fs::create_directory(folder);
    // The order matters: the process gets its own mount namespace, then all mounts in it are made
    // private so that nothing spreads back to the system, and only then is the disk mounted. The
    // first refusal ends the chain and gives false.
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4k") == 0;
}

// Writes into the file until the disk refuses.
void FillDisk(const fs::path& file) {
    std::ofstream filler(file, std::ios::binary);
    const std::vector<char> block(512, 'x');
    // Flushed after every block, because otherwise the stream's buffer would take the data and
    // hide the refusal. At most eight blocks of 512 bytes fit into 4 KiB.
    while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
    }
}

} // namespace

void PaintStandardColours(HWND mainWindow) {
    HDC dc = GetDC(mainWindow);
    int x = 2;
    const int y = kBand + 2;
    for (COLORREF colour : kTableColours) {
        // FillRect leaves out the right and bottom edges, so the squares are 7 by 7 and touch
        // without overlapping. Sixteen of them reach from x = 2 up to, but not including, x = 114.
        RECT square{x, y, x + 7, y + 7};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &square, brush);
        DeleteObject(brush);
        // A contrasting centre pixel, white on black and black on the rest, puts a sharp
        // single-pixel detail into each square.
        SetPixel(dc, x + 3, y + 3, colour == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0));
        x += 7;
    }
    ReleaseDC(mainWindow, dc);
}

void ExpectPrintedAsSaved(HWND mainWindow, int xPerInch, int yPerInch) {
    const fs::path bmp = fs::current_path() / "graph.bmp";
    AutomationAnswerSaveDialog(bmp.string());
    SendCommand(mainWindow, CommandSaveAs);
    const fs::path pdf = fs::current_path() / "graph.pdf";
    PrintTo(mainWindow, pdf);
    // One check covers both commands: a message from saving or from printing would show up here.
    ASSERT_EQ(MessageBoxTexts(), "");

    RECT client;
    GetClientRect(mainWindow, &client);
    const QImage saved =
        QImage(QString::fromStdString(bmp.string())).convertToFormat(QImage::Format_RGB32);
    // The saved picture leaves out the band above the graph area, so it is shorter than the client
    // area by kBand.
    ASSERT_EQ(saved.size(), QSize(client.right, client.bottom - kBand));
    // "image" is a raw or deflated image; the page's transform stretches it.
    const std::string list = RunTool("pdfimages -list '" + pdf.string() + "'");
    const std::vector<std::string> fields = FirstImageFields(list);
    // Fields up to index 13 are read below, so a shorter line has to stop the check here.
    ASSERT_GE(fields.size(), 14u) << list;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list; // heading, rule, image
    EXPECT_EQ(fields[3], std::to_string(saved.width())) << list;
    EXPECT_EQ(fields[4], std::to_string(saved.height())) << list;
    EXPECT_EQ(fields[8], "image") << list;
    EXPECT_EQ(fields[12], std::to_string(xPerInch)) << list;
    EXPECT_EQ(fields[13], std::to_string(yPerInch)) << list;
    // Both images are brought to RGB32, so that pixels are compared by colour however each file
    // stores them.
    const QImage printed = ImageOutOfPdf(pdf).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(printed.size(), saved.size()) << list;
    EXPECT_EQ(DifferingPixels(printed, saved), 0);
}

void ExpectPrintOnAFullDiskReported(HWND mainWindow, bool filledBefore) {
    const fs::path disk = fs::current_path() / "disk";
    if (!MountSmallDisk(disk))
        GTEST_SKIP() << "mounting a small disk needs a private mount namespace "
                        "(CAP_SYS_ADMIN), which this process does not have";
    // Two cases: with the filler the PDF finds no room from the start, without it the space has to
    // run out while the PDF is being written.
    if (filledBefore) FillDisk(disk / "filler");
    const fs::path pdf = disk / "graph.pdf";
    PrintTo(mainWindow, pdf);

    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 1u) << MessageBoxTexts();
    EXPECT_EQ(log[0].text, "Unable to finish print job.");
    EXPECT_EQ(log[0].title, "Warning");
    EXPECT_EQ(log[0].flags, UINT(MB_ICONHAND));
    EXPECT_EQ(log[0].owner, mainWindow);
    // The failed job must not leave a partial PDF behind.
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_STREQ(AutomationCurrentCursorName(), "arrow");
    // Unlocked, and kept as after the other refusals.
    EXPECT_EQ(DibBuffer.header, nullptr);
    EXPECT_NE(DibBuffer.block, nullptr);
    EXPECT_EQ(ShellState.repaintHold, 1);
}
