// The save and print dialogs as the automation answers them, and printing through the
// printer context they give.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/automation.h"
#include "tests/support/memory_dc.h"

namespace {

constexpr DWORD saveFlags =
    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_PATHMUSTEXIST;

// Owns the name buffer that the request points into. The constructor body runs once both members
// exist, so file.data() is valid there even though file is declared last. A copied SaveRequest
// would still point into the buffer of the first one. The zeroed buffer means that no name is
// proposed.
struct SaveRequest {
    explicit SaveRequest(DWORD bufferSize = 512) : file(bufferSize, '\0') {
        // The filter is a list of strings ended by an empty one: the written \0 ends the pattern,
        // and the literal's own terminator ends the list.
        request.lpstrFilter = "Bitmaps (*.bmp)\0*.bmp\0";
        request.lpstrFile = file.data();
        request.nMaxFile = bufferSize;
        request.lpstrTitle = "Select Bitmap File";
        request.lpstrDefExt = "BMP";
        request.Flags = saveFlags;
    }
    OPENFILENAME request;
    std::vector<char> file;
};

TEST(SaveDialog, AddsTheDefaultExtensionOnlyToANameWithout) {
    struct Case {
        const char* typed;
        const char* chosen;
    };
    // The third name has a dot in a folder, which must not count as an extension. The extension is
    // added in the case it was given, so graph becomes graph.BMP, while an existing .bmp stays as
    // typed.
    for (const Case& name :
         {Case{"/tmp/graph", "/tmp/graph.BMP"}, Case{"/tmp/graph.bmp", "/tmp/graph.bmp"},
          Case{"/tmp/v1.0/graph", "/tmp/v1.0/graph.BMP"}}) {
        AutomationAnswerSaveDialog(name.typed);
        SaveRequest save;
        ASSERT_TRUE(GetSaveFileName(&save.request));
        EXPECT_STREQ(save.request.lpstrFile, name.chosen);
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
}

TEST(SaveDialog, LogsWhatWasAsked) {
    AutomationCancelSaveDialog();
    SaveRequest save;
    EXPECT_FALSE(GetSaveFileName(&save.request));
    EXPECT_EQ(CommDlgExtendedError(), 0u); // a cancel is no error
    ASSERT_EQ(AutomationSaveDialogLog().size(), 1u);
    const SaveDialogRecord& asked = AutomationSaveDialogLog()[0];
    // The record shows the zero between the filter's strings as a bar.
    EXPECT_EQ(asked.filter, "Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(asked.title, "Select Bitmap File");
    EXPECT_EQ(asked.defaultExtension, "BMP");
    // The sum of the four flags in saveFlags: 2 + 4 + 16 + 2048.
    EXPECT_EQ(asked.flags, 2070u);
    EXPECT_EQ(asked.proposedName, "");
}

TEST(SaveDialog, FailuresReportTheirCode) {
    AutomationFailSaveDialog(CDERR_DIALOGFAILURE);
    SaveRequest failing;
    EXPECT_FALSE(GetSaveFileName(&failing.request));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_DIALOGFAILURE);
    AutomationAnswerSaveDialog("/tmp/a/rather/long/name");
    // The answer has 23 characters and needs 24 with its terminator, so 16 are too few.
    SaveRequest small(16);
    EXPECT_FALSE(GetSaveFileName(&small.request));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

class Printing : public testing::Test {
  protected:
    void SetUp() override {
        StartPlatformForTest();
        // The process id keeps test processes running at the same time from writing to one file.
        pdf_ = std::filesystem::temp_directory_path() /
               ("print_test_" + std::to_string(getpid()) + ".pdf");
        // A file left by an earlier run could otherwise pass for the output of this one.
        std::filesystem::remove(pdf_);
        print_.lStructSize = 66;
        print_.Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_RETURNDC | PD_SHOWHELP;
    }
    void TearDown() override { std::filesystem::remove(pdf_); }
    std::filesystem::path pdf_;
    PRINTDLG print_;
};

TEST_F(Printing, PdfPrinterHasThePageAndResolutionAsked) {
    // The arguments after the path are width and height in millimetres and the resolution in dots
    // per inch.
    AutomationAnswerPrintDialog(pdf_.string(), 127, 180, 200);
    ASSERT_TRUE(PrintDlg(&print_));
    ASSERT_NE(print_.hDC, nullptr);
    EXPECT_EQ(GetDeviceCaps(print_.hDC, HORZSIZE), 127);
    EXPECT_EQ(GetDeviceCaps(print_.hDC, VERTSIZE), 180);
    EXPECT_EQ(GetDeviceCaps(print_.hDC, LOGPIXELSX), 200);
    EXPECT_EQ(GetDeviceCaps(print_.hDC, LOGPIXELSY), 200);
    // 127 mm are 5 inches, and 5 times 200 dots give 1000.
    EXPECT_EQ(GetDeviceCaps(print_.hDC, HORZRES), 1000);
    EXPECT_TRUE(DeleteDC(print_.hDC));
}

TEST_F(Printing, JobWritesThePageToTheFile) {
    AutomationAnswerPrintDialog(pdf_.string(), 100, 100, 100);
    ASSERT_TRUE(PrintDlg(&print_));
    MemoryDc picture(8, 8, RGB(255, 0, 0));
    DOCINFO document;
    document.lpszDocName = "CTF";
    // The calls have to nest: the document is opened before the page, and the page is closed
    // before the document. The file is read after EndDoc, when the job is finished.
    ASSERT_GT(StartDoc(print_.hDC, &document), 0);
    ASSERT_GT(StartPage(print_.hDC), 0);
    EXPECT_TRUE(StretchBlt(print_.hDC, 10, 10, 80, 80, picture.dc(), 0, 0, 8, 8, SRCCOPY));
    ASSERT_GT(EndPage(print_.hDC), 0);
    ASSERT_GT(EndDoc(print_.hDC), 0);
    DeleteDC(print_.hDC);
    std::ifstream file(pdf_, std::ios::binary);
    const std::string pdf(std::istreambuf_iterator<char>(file), {});
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // 100 mm are 100 / 25.4 * 72 = 283.46 points, and the search stops before the fraction so that
    // its rounding does not matter.
    EXPECT_NE(pdf.find("/MediaBox [0 0 283"), std::string::npos);        // 100 mm square
    // The name is searched as two-byte characters with the high byte first. The length 6 is needed
    // because the text begins with a zero byte: without it the string would be empty and would be
    // found in any file.
    EXPECT_NE(pdf.find(std::string("\0C\0T\0F", 6)), std::string::npos); // the document name
}

TEST_F(Printing, SetupAndCancelGiveNoContext) {
    AutomationAnswerPrintDialog(pdf_.string(), 210, 297, 300);
    // With the setup flag the dialog succeeds but gives no context, so a caller cannot take a true
    // result as proof that hDC can be used.
    print_.Flags |= PD_PRINTSETUP;
    EXPECT_TRUE(PrintDlg(&print_));
    EXPECT_EQ(print_.hDC, nullptr);
    // The flag is cleared so that the cancel is tried on an ordinary print request.
    print_.Flags &= ~PD_PRINTSETUP;
    AutomationCancelPrintDialog();
    EXPECT_FALSE(PrintDlg(&print_));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(print_.hDC, nullptr);
    // The cancelled call counts as well as the setup call.
    EXPECT_EQ(AutomationPrintDialogCount(), 2);
}

TEST_F(Printing, DrawingOutsideAPageFails) {
    AutomationAnswerPrintDialog(pdf_.string(), 100, 100, 100);
    ASSERT_TRUE(PrintDlg(&print_));
    // The context exists, but neither StartDoc nor StartPage has been called, so there is no page
    // to draw on.
    EXPECT_FALSE(LineTo(print_.hDC, 10, 10));
    EXPECT_LE(StartPage(print_.hDC), 0); // no document yet
    DeleteDC(print_.hDC);
}

} // namespace
