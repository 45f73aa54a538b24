// The compute-and-draw sequence on a plain window: compare checks and their messages, the
// all-zero graph, the snapshots and flags it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "graph/compute_and_draw.h"
#include "graph/graph_drawing.h"
#include "graph/graph_ranges.h"
#include "platform/automation.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"
#include "tests/support/plain_window.h"

namespace {

// Runs ComputeAndDrawGraph on a bare window and judges it by three traces: the message box log,
// the GDI log and the pixels. Tests set the program-wide records first, then draw, then read the
// logs, which hold the latest drawing only.
class ComputeAndDrawTest : public testing::Test {
  protected:
    void SetUp() override {
        window_ = StartPlainMainWindow(1000, 700);
        // The cursor is noted while the box is up, since it may have changed back by the time the
        // drawing returns.
        AutomationAnswerMessageBoxes([this](const MessageBoxRecord&) {
            cursorDuringMessage_ = AutomationCurrentCursorName();
            return IDOK;
        });
    }

    // Prepares the ranges before drawing. Tests that plant a range of their own call Draw
    // directly, because preparing would overwrite it.
    void DrawInverseFrequencyGraph() {
        GraphState.graphKind = GraphKind::InverseFrequency;
        PrepareInverseFrequencyRanges();
        Draw();
    }

    // Both logs are emptied first, so messages and line counts belong to this drawing alone.
    void Draw() {
        AutomationClearMessageBoxLog();
        AutomationClearGdiLog();
        AutomationStartGdiLog();
        ComputeAndDrawGraph(window_);
        AutomationStopGdiLog();
    }

    // Besides collecting the texts, checks on each box that it belongs to the window and has the
    // warning title, button and icon.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : AutomationMessageBoxLog()) {
            EXPECT_EQ(box.owner, window_);
            EXPECT_EQ(box.title, "WARNING");
            EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
            texts.push_back(box.text);
        }
        return texts;
    }

    // The comparison adds 1 for each line drawn in exactly this colour, so the result is the
    // number of segments, not of curves.
    int LinesWithPen(COLORREF colour) const {
        int lines = 0;
        for (const GdiCall& call : AutomationGdiLog())
            lines += call.kind == GdiCall::Kind::LineTo && call.penColour == colour;
        return lines;
    }

    bool DrewText(const std::string& text) const {
        for (const GdiCall& call : AutomationGdiLog())
            if (call.kind == GdiCall::Kind::Text && call.text == text) return true;
        return false;
    }

    HWND window_ = nullptr;
    std::string cursorDuringMessage_;
};

TEST_F(ComputeAndDrawTest, CompareBeforeAnyGraphIsRefusedAndDrawsNothing) {
    DisplaySettings.compareMode = 1;
    // Set beforehand so that the test can see the refusal clear it.
    GraphState.comparedShown = 1;
    DrawInverseFrequencyGraph();
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"First graph NOT ready!\nCannot compare graphs."}));
    EXPECT_TRUE(AutomationGdiLog().empty());
    EXPECT_EQ(DisplaySettings.compareMode, 0);
    EXPECT_EQ(GraphState.comparedShown, 0);
    EXPECT_EQ(ShellState.graphShown, 0);
}

TEST_F(ComputeAndDrawTest, FirstGraphIsDrawnAndCaptured) {
    // Markers, the repaint hold and the compare flag start out set, so the checks below tell which
    // of them a drawing resets.
    MarkerState.leftMarkerSet = MarkerState.rightMarkerSet = 1;
    ShellState.repaintHold = 1;
    GraphState.comparedShown = 1;
    const std::string cursorBefore = AutomationCurrentCursorName();
    DrawInverseFrequencyGraph();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ShellState.graphShown, 1);
    EXPECT_EQ(ShellState.repaintHold, 0);
    EXPECT_EQ(MarkerState.leftMarkerSet, 0);
    EXPECT_EQ(MarkerState.rightMarkerSet, 0);
    EXPECT_EQ(GraphState.comparedShown, 1); // the commands reset it, not the drawing
    EXPECT_EQ(GraphState.firstSnapshot.gHigh, 10);
    EXPECT_EQ(GraphState.firstSnapshot.defocus, 60);
    EXPECT_EQ(GraphState.firstSnapshot.valueTop, 2);
    EXPECT_EQ(GraphState.firstSnapshot.wavelength, GraphState.coefficients.wavelength);
    EXPECT_EQ(GraphState.currentCaption.line2,
              " dI/I=0.000001; dV/V=0.000002; dE(eV)=0.3; Defocus(nm)=60");
    // The range is sampled in 400 steps, so one curve has 400 segments. The blue pen draws twice
    // as many as the red one.
    EXPECT_EQ(LinesWithPen(RGB(0, 0, 255)), 800);
    EXPECT_EQ(LinesWithPen(RGB(255, 0, 0)), 400);
    EXPECT_TRUE(DrewText("(nm)"));
    EXPECT_EQ(AutomationCurrentCursorName(), cursorBefore);
    // The last call captures the graph area.
    ASSERT_FALSE(AutomationGdiLog().empty());
    EXPECT_EQ(AutomationGdiLog().back().kind, GdiCall::Kind::StretchBlit);
    // The screen shows the red curve at the zero line where it starts, also once every
    // pending paint has come: the erase was painted at once, before the drawing.
    AutomationProcessEvents();
    EXPECT_EQ(AutomationPixel(window_, 100, 303), RGB(255, 0, 0));
}

TEST_F(ComputeAndDrawTest, NewGraphStartsOnAWhiteWindow) {
    HDC dc = GetDC(window_);
    const RECT stain{600, 600, 620, 620};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &stain, green);
    DeleteObject(green);
    ReleaseDC(window_, dc);
    // A held repaint passes over the erase of the synchronous paint.
    ShellState.repaintHold = 1;
    ShellState.graphShown = 1;
    DrawInverseFrequencyGraph();
    // The middle of the green square painted above; white here means that the old content was
    // erased despite the hold.
    EXPECT_EQ(AutomationPixel(window_, 610, 610), RGB(255, 255, 255));
}

TEST_F(ComputeAndDrawTest, AllZeroGraphShowsFrameAndLabelsButNoCurve) {
    // With no angle, no spread, no aberration and no defocus the phase shift is zero at every
    // frequency, and so is its sine.
    EmParameters.alpha = 0;
    EmParameters.dIOverI = EmParameters.dVOverV = EmParameters.dE = 0;
    EmParameters.cs = 0;
    EmParameters.defocus = 0;
    DrawInverseFrequencyGraph();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Data of CTF are all zero!"}));
    EXPECT_EQ(cursorDuringMessage_, "wait");
    EXPECT_EQ(LinesWithPen(RGB(255, 0, 0)), 0);
    EXPECT_EQ(LinesWithPen(RGB(0, 0, 255)), 0);
    EXPECT_GT(LinesWithPen(RGB(80, 80, 80)), 0);
    EXPECT_TRUE(DrewText("(nm)"));
    EXPECT_EQ(AutomationGdiLog().back().kind, GdiCall::Kind::StretchBlit);
    // The snapshot is taken for a graph without a curve too.
    EXPECT_EQ(GraphState.firstSnapshot.gHigh, 10);
}

TEST_F(ComputeAndDrawTest, ComparedAmplitudeCurveIsLaidOverThePhaseGraph) {
    DrawInverseFrequencyGraph();
    // Mode and kind are set before the ranges are prepared, because preparing in compare mode
    // takes the first graph's axes and files the current kind as the compared one.
    DisplaySettings.compareMode = 1;
    DisplaySettings.ctfKind = CtfKind::Amplitude;
    DrawInverseFrequencyGraph();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(GraphState.comparedShown, 1);
    EXPECT_EQ(DisplaySettings.compareMode, 0);
    EXPECT_EQ(GraphState.comparedCtfKind, CtfKind::Amplitude);
    EXPECT_EQ(GraphState.firstCtfKind, CtfKind::Phase);
    EXPECT_EQ(GraphState.comparedSnapshot.gHigh, 10);
    // The first graph comes back from its snapshot; no frame is drawn again.
    ASSERT_FALSE(AutomationGdiLog().empty());
    const GdiCall& first = AutomationGdiLog().front();
    EXPECT_EQ(first.kind, GdiCall::Kind::StretchBlit);
    EXPECT_TRUE(first.onWindow);
    EXPECT_EQ(LinesWithPen(RGB(80, 80, 80)), 0);
    // The compared curves have darker pens of their own, so their segments can be counted apart
    // from the first graph's: again 800 and 400.
    EXPECT_EQ(LinesWithPen(RGB(0, 0, 65)), 800);
    EXPECT_EQ(LinesWithPen(RGB(65, 0, 0)), 400);
    // Amplitude starts at T = 2 on top of the phase curve's start on the zero line.
    EXPECT_EQ(AutomationPixel(window_, 100, 303), RGB(255, 0, 0));
    // The vertical scale is 93 pixels to the unit, so T = 2 lies 186 pixels above the zero line at
    // 303.
    EXPECT_EQ(AutomationPixel(window_, 100, 303 - 186), RGB(65, 0, 0));
}

TEST_F(ComputeAndDrawTest, FailedCompareLeavesTheScreenAndClearsTheRequest) {
    DrawInverseFrequencyGraph();
    // The changes add up from case to case. Each one is tested earlier in the order of refusals
    // than the one before, so its message wins although the older differences are still there.
    // Another order of rows would repeat an earlier message.
    const struct {
        const char* message;
        void (*change)();
    } cases[] = {
        {"Different graph mode!\nCannot compare graphs.",
         [] { DisplaySettings.valueScale = ValueScale::Square; }},
        {"Different vertical scale!\nCannot compare graphs.", [] { GraphState.valueTop = 1; }},
        {"Different horizontal scale!\nCannot compare graphs.", [] { GraphState.gHigh = 5; }},
    };
    for (const auto& c : cases) {
        GraphState.comparedShown = 1;
        DisplaySettings.compareMode = 1;
        c.change();
        // Draw is called without preparing the ranges, which in compare mode would copy the first
        // graph's axes and undo the planted difference.
        Draw();
        EXPECT_EQ(Messages(), (std::vector<std::string>{c.message}));
        EXPECT_TRUE(AutomationGdiLog().empty());
        EXPECT_EQ(GraphState.comparedShown, 0);
        EXPECT_EQ(DisplaySettings.compareMode, 0);
    }
}

} // namespace
