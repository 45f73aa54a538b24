// Print and Print Zoom: the printout's place on the page, its refusals, and the zoom-out
// factor dialog.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/dib_capture.h"
#include "output/printing.h"
#include "resources/command_ids.h"
#include "state/shell_state.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// Keeps the stretches that went to the printer and drops those on a window, which would otherwise
// spoil the count. The records are copied in the order of the calls, and an empty result means
// that nothing was put on the page.
std::vector<GdiCall> PrinterStretches() {
    std::vector<GdiCall> stretches;
    for (const GdiCall& call : AutomationGdiLog())
        if (call.kind == GdiCall::Kind::StretchDib && !call.onWindow) stretches.push_back(call);
    return stretches;
}

// The size assertion guards the access to the first record. It leaves just this helper, so the
// calling test continues with its remaining checks; the texts of all boxes are printed to show
// what came instead.
void ExpectOneMessage(const std::string& text, const std::string& title, UINT flags) {
    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 1u) << MessageBoxTexts();
    EXPECT_EQ(log[0].text, text);
    EXPECT_EQ(log[0].title, title);
    EXPECT_EQ(log[0].flags, flags);
}

struct PrintCase {
    int zoom;
    int left, top, width, height;
};

void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << "factor " << c.zoom;
}

class PrintPlacementOnPage : public testing::TestWithParam<PrintCase> {};

// At factor 100 the width is 80 % of 1000 dots, 800, and the height follows the 1000 x 700 client:
// 800 * 700 / 1000 = 560. Factor 50 halves all four numbers, with the top margin of 125 cut down
// to 62.
TEST_P(PrintPlacementOnPage, StretchesTheCaptureToTheZoomedShareOfThePage) {
    const PrintCase& c = GetParam();
    HWND mainWindow = StartProgramForTest(1000, 700);
    // The factor and its scroll position are set as a pair, the state an accepted Print Zoom
    // dialog leaves behind.
    printZoom = printZoomPosition = c.zoom;
    const fs::path pdf = fs::current_path() / "graph.pdf";
    // Has to precede the command: without a prepared answer the real, modal print dialog would
    // open and wait.
    AutomationAnswerPrintDialog(pdf.string(), 127, 200, 200);
    AutomationStartGdiLog();
    SendCommand(mainWindow, CommandPrint);
    AutomationStopGdiLog();
    EXPECT_EQ(MessageBoxTexts(), "");
    const std::vector<GdiCall> stretches = PrinterStretches();
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(stretches[0].x, c.left);
    EXPECT_EQ(stretches[0].y, c.top);
    // For a stretch record x2 and y2 hold the width and height, not the lower right corner.
    EXPECT_EQ(stretches[0].x2, c.width);
    EXPECT_EQ(stretches[0].y2, c.height);
    EXPECT_GT(fs::file_size(pdf), 0u);
    // A finished print frees the capture, releases the repaint hold and puts the arrow cursor
    // back.
    EXPECT_EQ(DibBuffer.block, nullptr);
    EXPECT_EQ(ShellState.repaintHold, 0);
    EXPECT_STREQ(AutomationCurrentCursorName(), "arrow");
}

// 127 mm at 200 dpi: 1000 dots of which 80 % are drawn; the top margin is a tenth of the
// height limit, and the height keeps the whole client area's shape.
INSTANTIATE_TEST_SUITE_P(Factors, PrintPlacementOnPage,
                         testing::Values(PrintCase{100, 80, 125, 800, 560},
                                         PrintCase{50, 40, 62, 400, 280}));

class TallWindowPrint : public testing::TestWithParam<int> {};

// The client's ratio of 800 / 300, about 2.67, exceeds the page's 287 / 200, about 1.44. At factor
// 20 the shrunken picture would fit, yet it is refused as well, so the check must work on the
// unscaled shape.
TEST_P(TallWindowPrint, IsRefusedAtEveryFactor) {
    HWND mainWindow = StartProgramForTest(300, 800);
    printZoom = printZoomPosition = GetParam();
    const fs::path pdf = fs::current_path() / "graph.pdf";
    AutomationAnswerPrintDialog(pdf.string(), 200, 287, 300);
    AutomationStartGdiLog();
    SendCommand(mainWindow, CommandPrint);
    AutomationStopGdiLog();
    ExpectOneMessage("Too large screen ratio Y/X.", "Warning", MB_ICONEXCLAMATION);
    EXPECT_TRUE(PrinterStretches().empty());
    EXPECT_FALSE(fs::exists(pdf));
    // Unlike a finished print, which ends with 0, the refusal ends with the repaint hold at 1.
    EXPECT_EQ(ShellState.repaintHold, 1);
}

INSTANTIATE_TEST_SUITE_P(Factors, TallWindowPrint, testing::Values(100, 20));

TEST(PrintJob, AJobThatCannotStartIsReported) {
    HWND mainWindow = StartProgramForTest(400, 300);
    // The folder "missing" is not created, so the output file cannot be opened and the job fails
    // at its start, before anything is stretched onto a page.
    AutomationAnswerPrintDialog((fs::current_path() / "missing" / "graph.pdf").string(), 127, 200,
                                200);
    AutomationStartGdiLog();
    SendCommand(mainWindow, CommandPrint);
    ExpectOneMessage("Unable to start print job.", "Warning", MB_ICONHAND);
    EXPECT_TRUE(PrinterStretches().empty());
}

TEST(PrintJob, ACancelledDialogPrintsNothingAndKeepsTheCapture) {
    HWND mainWindow = StartProgramForTest(400, 300);
    AutomationCancelPrintDialog();
    SendCommand(mainWindow, CommandPrint);
    EXPECT_EQ(AutomationPrintDialogCount(), 1);
    EXPECT_EQ(MessageBoxTexts(), "");
    // The capture is made before the dialog is shown, and a cancel leaves it allocated; a finished
    // print ends with a null block instead.
    EXPECT_NE(DibBuffer.block, nullptr);
}

TEST(PrinterSetupCommand, ShowsThePrintDialogAndKeepsTheRecordsFlags) {
    HWND mainWindow = StartProgramForTest(400, 300);
    AutomationAnswerPrintDialog((fs::current_path() / "graph.pdf").string(), 127, 200, 200);
    // Starts from 1, so that the 0 checked at the end shows the command released the hold.
    ShellState.repaintHold = 1;
    SendCommand(mainWindow, CommandPrinterSetup);
    EXPECT_EQ(AutomationPrintDialogCount(), 1);
    // The whole flag word is compared, so a single bit added or dropped while the dialog runs
    // makes the test fail.
    EXPECT_EQ(printSetup.Flags, 2316u);
    EXPECT_EQ(ShellState.repaintHold, 0);
}

// The real dialog: its title and the text of the button that accepts it, read once it is up,
// then cancelled.
struct PrintDialogCase {
    const char* what;
    int command;
    const char* title;
    const char* acceptButton;
};

class RealPrintDialog : public testing::TestWithParam<PrintDialogCase> {};

TEST_P(RealPrintDialog, NamesItsButtonForWhatItDoes) {
    HWND mainWindow = StartProgramForTest(400, 300);
    QString title, button;
    // SendCommand does not return while the modal dialog is open, so the timer is set first and
    // fires inside the dialog's own event loop. The by-reference captures stay valid because the
    // command ends after the dialog does.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Without a dialog both strings stay empty, and the comparisons below report it.
        if (dialog == nullptr) return;
        title = dialog->windowTitle();
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            button = buttons->button(QDialogButtonBox::Ok)->text();
        // Ends the modal loop; without it SendCommand would wait for a user.
        dialog->close();
    });
    SendCommand(mainWindow, GetParam().command);
    // The ampersand in the expected button texts marks the keyboard shortcut and is part of the
    // string Qt returns.
    EXPECT_EQ(title.toStdString(), GetParam().title);
    EXPECT_EQ(button.toStdString(), GetParam().acceptButton);
}

INSTANTIATE_TEST_SUITE_P(Commands, RealPrintDialog,
                         testing::Values(PrintDialogCase{"PrinterSetup", CommandPrinterSetup,
                                                         "Print Setup", "&Select"},
                                         PrintDialogCase{"Print", CommandPrint, "Print", "&Print"}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- Print Zoom dialog -----------------------------------------------------------------

const char kOutOfLimits[] =
    "Zoom out factor was out of the limits\nso that the previous value has been set.";

// Runs the dialog once with the script.
void RunPrintZoom(HWND mainWindow, DialogScript script) {
    // The script must be waiting before the command opens the dialog, as nothing else would
    // operate it.
    AutomationQueueDialogScript(std::move(script));
    SendCommand(mainWindow, CommandPrintZoom);
}

void TypeFactorAndPress(HWND mainWindow, const std::string& factor, int button) {
    // The factor and the button are captured by value, so the queued script owns its copies and
    // does not depend on the caller's arguments.
    RunPrintZoom(mainWindow, [factor, button](HWND dialog) {
        AutomationSelectAllAndType(dialog, ZoomFactorFieldId, factor);
        AutomationClickControl(dialog, button);
    });
}

// The first run stores 60 and the second reads it back on opening, so both the field and the
// scroll bar must be filled from the stored factor. The values are read inside the script, while
// the dialog still exists.
TEST(PrintZoomDialog, OpensWithTheFactorInFieldAndScrollBar) {
    HWND mainWindow = StartProgramForTest(400, 300);
    TypeFactorAndPress(mainWindow, "60", ZoomOkButtonId);
    std::string field;
    int position = 0;
    RunPrintZoom(mainWindow, [&](HWND dialog) {
        field = AutomationControlText(dialog, ZoomFactorFieldId);
        position = AutomationScrollPosition(dialog, ZoomScrollBarId);
        AutomationClickControl(dialog, ZoomOkButtonId);
    });
    EXPECT_EQ(field, "60");
    EXPECT_EQ(position, 60);
}

TEST(PrintZoomDialog, ATypedValueBelowTheRangeIsRefusedAtOk) {
    HWND mainWindow = StartProgramForTest(400, 300);
    TypeFactorAndPress(mainWindow, "60", ZoomOkButtonId);
    int position = 0;
    // Typing 5 moves the scroll bar to the lower limit, 20, but that is not accepted in place of
    // 5: OK compares the typed value, warns, and both globals go back to 60.
    RunPrintZoom(mainWindow, [&](HWND dialog) {
        AutomationSelectAllAndType(dialog, ZoomFactorFieldId, "5");
        position = AutomationScrollPosition(dialog, ZoomScrollBarId);
        AutomationClickControl(dialog, ZoomOkButtonId);
    });
    EXPECT_EQ(position, 20);
    EXPECT_EQ(printZoom, 60);
    EXPECT_EQ(printZoomPosition, 60);
    ExpectOneMessage(kOutOfLimits, "Warning", MB_ICONHAND);
}

// 55 lies within the range, so OK takes it without a warning and the field's value ends up in
// printZoom.
TEST(PrintZoomDialog, OkKeepsTheLastTypedValue) {
    HWND mainWindow = StartProgramForTest(400, 300);
    TypeFactorAndPress(mainWindow, "55", ZoomOkButtonId);
    EXPECT_EQ(printZoom, 55);
    EXPECT_EQ(MessageBoxTexts(), "");
}

struct ScrollCase {
    const char* name;
    // Several steps run in one dialog, so a case can first move the thumb to a starting point and
    // then try a line or page step.
    std::vector<std::pair<WORD, int>> steps; // scroll code and thumb position
    int expected;
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintZoomScrolling : public testing::TestWithParam<ScrollCase> {};

TEST_P(PrintZoomScrolling, MovesTheFactorWithinTheRangeAndShowsIt) {
    HWND mainWindow = StartProgramForTest(400, 300);
    std::string field;
    RunPrintZoom(mainWindow, [&](HWND dialog) {
        for (const auto& [code, thumb] : GetParam().steps)
            AutomationScroll(dialog, ZoomScrollBarId, code, thumb);
        // Read before OK is pressed, because the control goes away with the dialog.
        field = AutomationControlText(dialog, ZoomFactorFieldId);
        AutomationClickControl(dialog, ZoomOkButtonId);
    });
    EXPECT_EQ(printZoom, GetParam().expected);
    EXPECT_EQ(field, std::to_string(GetParam().expected));
}

// The program starts at 100; a line step changes the factor by 1 and a page step by 10. From 25 a
// page right gives 35, and from 24 a page left would give 14 but stops at 20. A line right at 100
// stays at 100, and the end-scroll code changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, PrintZoomScrolling,
    testing::Values(ScrollCase{"PageLeft", {{SB_PAGELEFT, 0}}, 90},
                    ScrollCase{"LineLeftTwice", {{SB_LINELEFT, 0}, {SB_LINELEFT, 0}}, 98},
                    ScrollCase{"LineRightAtTheTop", {{SB_LINERIGHT, 0}}, 100},
                    ScrollCase{"PageRightFromLow", {{SB_THUMBPOSITION, 25}, {SB_PAGERIGHT, 0}}, 35},
                    ScrollCase{"PageLeftAtTheBottom", {{SB_THUMBTRACK, 24}, {SB_PAGELEFT, 0}}, 20},
                    ScrollCase{"EndScrollLeavesIt", {{SB_THUMBTRACK, 42}, {SB_ENDSCROLL, 0}}, 42}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

enum class Leave { Cancel, CloseBox };

void PrintTo(Leave leave, std::ostream* out) {
    *out << (leave == Leave::Cancel ? "Cancel" : "CloseBox");
}

class PrintZoomLeaving : public testing::TestWithParam<Leave> {};

// The accepted 70 is followed by 33 and one line left in a second dialog. Both ways out must
// discard these edits and restore the factor together with the scroll position, without a warning.
TEST_P(PrintZoomLeaving, RestoresTheFactorFromBeforeTheDialog) {
    HWND mainWindow = StartProgramForTest(400, 300);
    TypeFactorAndPress(mainWindow, "70", ZoomOkButtonId);
    RunPrintZoom(mainWindow, [](HWND dialog) {
        AutomationSelectAllAndType(dialog, ZoomFactorFieldId, "33");
        AutomationScroll(dialog, ZoomScrollBarId, SB_LINELEFT);
        // GetParam is static in the test class, so the lambda can call it without capturing
        // anything.
        if (GetParam() == Leave::Cancel)
            AutomationClickControl(dialog, ZoomCancelButtonId);
        else
            AutomationPressCloseBox(dialog);
    });
    EXPECT_EQ(printZoom, 70);
    EXPECT_EQ(printZoomPosition, 70);
    EXPECT_EQ(MessageBoxTexts(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, PrintZoomLeaving, testing::Values(Leave::Cancel, Leave::CloseBox));

// Escape must neither close the dialog nor undo the typing, so the OK that follows still stores
// 44. Visibility is noted inside the script, because OK closes the dialog.
TEST(PrintZoomDialog, EscapeDoesNothing) {
    HWND mainWindow = StartProgramForTest(400, 300);
    bool openAfterEscape = false;
    RunPrintZoom(mainWindow, [&](HWND dialog) {
        AutomationSelectAllAndType(dialog, ZoomFactorFieldId, "44");
        AutomationPressEscape(dialog);
        openAfterEscape = AutomationDialogVisible(dialog);
        AutomationClickControl(dialog, ZoomOkButtonId);
    });
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(printZoom, 44);
}

} // namespace
