// The printed page holds the captured picture losslessly: the image read back out of the
// PDF has the bitmap's size and exactly the pixels of the bitmap Save As writes.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "commands/display_settings.h"
#include "ctf/graph_state.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSaveAs = 101;
constexpr int kPrint = 104;
constexpr int kBand = 21;

// The standard sixteen colours, so that every entry of the table is on the page.
constexpr COLORREF kTableColours[] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

// A row of 7 x 7 squares of the sixteen colours, each with a 1-pixel black line through it.
void PaintColourRow(HWND window, int y) {
    HDC dc = GetDC(window);
    int x = 2;
    for (COLORREF colour : kTableColours) {
        RECT square{x, y, x + 7, y + 7};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &square, brush);
        DeleteObject(brush);
        SetPixel(dc, x + 3, y + 3, colour == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0));
        x += 7;
    }
    ReleaseDC(window, dc);
}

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
    return QImage(QString::fromStdString(prefix.string() + "-000.png"));
}

// The fields of the first image's line in "pdfimages -list": page, number, type, width,
// height, colour, components, bits, encoding, ...
std::vector<std::string> FirstImageFields(const std::string& list) {
    std::istringstream lines(list);
    std::string line;
    for (int skip = 0; skip < 3; ++skip)
        std::getline(lines, line);
    std::istringstream words(line);
    return {std::istream_iterator<std::string>(words), {}};
}

int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

TEST(PrintedPicture, IsTheSavedBitmapPixelForPixel) {
    HWND mainWindow = StartProgramForTest(640, 400);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    DisplaySettings.compareMode = 1;
    DisplaySettings.ctfKind = CtfKind::Amplitude;
    DrawGraphAsUser(mainWindow, CommandCtfG);
    ASSERT_EQ(GraphState.comparedShown, 1);
    PaintColourRow(mainWindow, kBand + 2);

    const fs::path bmp = fs::current_path() / "graph.bmp";
    AutomationAnswerSaveDialog(bmp.string());
    SendCommand(mainWindow, kSaveAs);
    const fs::path pdf = fs::current_path() / "graph.pdf";
    AutomationAnswerPrintDialog(pdf.string(), 127, 200, 200);
    SendCommand(mainWindow, kPrint);
    ASSERT_EQ(MessageBoxTexts(), "");

    const QImage saved =
        QImage(QString::fromStdString(bmp.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), QSize(640, 400 - kBand));
    // One image, stored at the bitmap's own size and not as JPEG ("image" is a raw or
    // deflated one); the page's transform stretches it.
    const std::string list = RunTool("pdfimages -list '" + pdf.string() + "'");
    const std::vector<std::string> fields = FirstImageFields(list);
    ASSERT_GE(fields.size(), 9u) << list;
    EXPECT_EQ(fields[3], "640") << list;
    EXPECT_EQ(fields[4], "379") << list;
    EXPECT_EQ(fields[8], "image") << list;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3) << list; // heading, rule, image
    const QImage printed = ImageOutOfPdf(pdf).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(printed.size(), saved.size()) << list;
    EXPECT_EQ(DifferingPixels(printed, saved), 0);
}

} // namespace
