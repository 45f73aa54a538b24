// The frame and grid of both graph kinds, read from the drawing call log of a real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "graph/graph_drawing.h"
#include "graph/graph_ranges.h"
#include "platform/automation.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "tests/support/plain_window.h"

namespace {

struct Segment {
    int fromX, fromY, toX, toY;
    int style;
    COLORREF colour;
};

class GridTest : public testing::Test {
  protected:
    // 1000 x 700: the plot runs from x 100 to 900, so X(f) = 100 + 80 f on 0 to 10 nm^-1.
    void SetUp() override {
        window_ = StartPlainMainWindow(1000, 700);
        ComputePlotGeometry(1000, 700);
    }

    void DrawInverseFrequency(double gMax, double gMin) {
        GraphState.graphKind = GraphKind::InverseFrequency;
        EmParameters.gMax = gMax;
        EmParameters.gMin = gMin;
        PrepareInverseFrequencyRanges();
        Draw();
    }

    void DrawDefocus(double dfMax, double dfMin) {
        GraphState.graphKind = GraphKind::Defocus;
        EmParameters.dfMax = dfMax;
        EmParameters.dfMin = dfMin;
        PrepareDefocusRanges();
        Draw();
    }

    void Draw() {
        AutomationClearGdiLog();
        AutomationStartGdiLog();
        DrawOnWindow(window_, DrawPlotFrame);
        AutomationStopGdiLog();
        segments_.clear();
        for (const GdiCall& call : AutomationGdiLog()) {
            ASSERT_NE(call.kind, GdiCall::Kind::Text);
            if (call.kind == GdiCall::Kind::LineTo)
                segments_.push_back(
                    {call.x2, call.y2, call.x, call.y, call.penStyle, call.penColour});
        }
    }

    // Columns of the vertical lines from plotTop to plotBottom in this style, sorted.
    std::vector<int> FullLines(int style) const {
        std::vector<int> columns;
        for (const Segment& s : segments_)
            if (s.style == style && s.fromX == s.toX && s.fromY == Top() && s.toY == Bottom())
                columns.push_back(s.fromX);
        std::sort(columns.begin(), columns.end());
        return columns;
    }

    std::vector<int> Ticks(int length) const {
        std::vector<int> columns;
        for (const Segment& s : segments_)
            if (s.fromX == s.toX && s.fromY == Bottom() && s.toY == Bottom() - length) {
                EXPECT_EQ(s.style, PS_SOLID);
                columns.push_back(s.fromX);
            }
        std::sort(columns.begin(), columns.end());
        return columns;
    }

    std::vector<int> HorizontalRows(int style) const {
        std::vector<int> rows;
        for (const Segment& s : segments_)
            if (s.style == style && s.fromY == s.toY) {
                EXPECT_EQ(s.fromX, 100);
                EXPECT_EQ(s.toX, 900);
                rows.push_back(s.fromY);
            }
        return rows;
    }

    static int Top() { return PlotGeometry.plotTop.pixel; }
    static int Bottom() { return PlotGeometry.plotBottom.pixel; }

    HWND window_ = nullptr;
    std::vector<Segment> segments_;
};

using Columns = std::vector<int>;

TEST_F(GridTest, DefaultInverseFrequencyGrid) {
    DrawInverseFrequency(0.1, 100000000.0);
    EXPECT_EQ(GridMarks.decadeCount, 3);
    EXPECT_EQ(GridMarks.decadeFrequency[0], 0.01);
    EXPECT_EQ(GridMarks.decadeFrequency[1], 0.1);
    EXPECT_EQ(GridMarks.decadeFrequency[2], 1);
    EXPECT_EQ(GridMarks.decadeX[2], 180);
    EXPECT_EQ(GridMarks.gridStop, 1);
    EXPECT_EQ(GridMarks.fineLabelX, 500);

    // Decade lines at G^-1 = 100, 10 and 1 nm and the two borders; none over the right
    // border, where the walk ended at f = 10.
    EXPECT_EQ(FullLines(PS_SOLID), (Columns{100, 100, 108, 180, 900}));
    // Half-lines at 5 and 0.5 nm, and the 0.15 nm fine line.
    EXPECT_EQ(FullLines(PS_DASH), (Columns{116, 260, 633}));
    // G^-1 = 0.9 ... 0.2 nm, then 0.19 ... 0.11 nm without 0.15.
    EXPECT_EQ(FullLines(PS_DOT),
              (Columns{188, 200, 214, 233, 300, 366, 500, 521, 544, 570, 600, 671, 715, 766, 827}));
    // The first half-line, at 50 nm, lies 1.6 pixels right of the left edge.
    EXPECT_EQ(Ticks(10), (Columns{101}));
    EXPECT_EQ(Ticks(5), (Columns{100, 101, 101, 101, 102, 102, 104, 108, 110, 111, 113,
                                 120, 126, 140, 188, 200, 214, 233, 300, 366, 500}));
    EXPECT_EQ(HorizontalRows(PS_SOLID), (Columns{116, 209, 303, 396, 489}));
    EXPECT_EQ(HorizontalRows(PS_DOT), (Columns{162, 256, 349, 443}));
    for (const Segment& s : segments_)
        ASSERT_EQ(s.colour, RGB(80, 80, 80));
}

TEST_F(GridTest, WithAMarkerTheFirstHalfLineIsAFullDashedLine) {
    MarkerState.rightMarkerSet = 1;
    DrawInverseFrequency(0.1, 100000000.0);
    EXPECT_TRUE(Ticks(10).empty());
    EXPECT_EQ(FullLines(PS_DASH), (Columns{101, 116, 260, 633}));
}

TEST_F(GridTest, OnlyTheFirstHalfLineBecomesATick) {
    // A zoomed axis from 0.019 nm^-1: the half-lines at 50 and 5 nm both lie within 15
    // pixels of the left edge.
    GraphState.graphKind = GraphKind::InverseFrequency;
    GraphState.gLow = 0.019;
    GraphState.gHigh = 10;
    Draw();
    EXPECT_EQ(Ticks(10), (Columns{100}));
    EXPECT_EQ(FullLines(PS_DASH).front(), 114);
}

TEST_F(GridTest, WalkEndingBeforeTheHalfLineDrawsTheDecadeBelowDotted) {
    // Gmax 0.6: gHigh 1/0.6, X(f) = 100 + 480 f; the half-line of 1 nm^-1 passes the edge.
    DrawInverseFrequency(0.6, 100000000.0);
    EXPECT_EQ(GridMarks.gridStop, 0);
    EXPECT_EQ(GridMarks.decadeCount, 3);
    EXPECT_EQ(GridMarks.decadeX[2], 580);
    EXPECT_NEAR(GridMarks.fineLabelX, 340, 1e-9);
    // Dotted: 0.9 ... 0.6 nm of the last decade, 9 ... 2 nm of the one below, then the fine
    // lines between 2 and 1 nm.
    EXPECT_EQ(FullLines(PS_DOT), (Columns{153, 160, 168, 179, 220, 259, 339, 352, 366, 382, 399,
                                          442, 469, 499, 536, 633, 700, 785, 899}));
    EXPECT_EQ(FullLines(PS_DASH), (Columns{196, 419}));
    // 0.6 nm, 0.4 pixels short of the right edge, still gets its tick.
    EXPECT_EQ(Ticks(5).back(), 899);
}

TEST_F(GridTest, WalkEndingPastTheHalfLineDrawsNoFineLines) {
    // Gmax 0.3: gHigh 1/0.3, X(f) = 100 + 240 f; the mark at 5 f passes the edge.
    DrawInverseFrequency(0.3, 100000000.0);
    EXPECT_EQ(GridMarks.gridStop, 2);
    EXPECT_EQ(FullLines(PS_DOT), (Columns{366, 399, 442, 499, 700, 899}));
    EXPECT_NEAR(GridMarks.fineLabelX, 1300, 1e-9);
    EXPECT_EQ(FullLines(PS_DASH), (Columns{148, 580}));
}

TEST_F(GridTest, DarkGrayDrawsTheWholeGridInLevel60) {
    DisplaySettings.gridGray = 60;
    DrawInverseFrequency(0.1, 100000000.0);
    ASSERT_FALSE(segments_.empty());
    for (const Segment& s : segments_)
        ASSERT_EQ(s.colour, RGB(60, 60, 60));
    DrawDefocus(3000, -3000);
    ASSERT_FALSE(segments_.empty());
    for (const Segment& s : segments_)
        ASSERT_EQ(s.colour, RGB(60, 60, 60));
}

TEST_F(GridTest, DefaultDefocusGridHasALineEvery600Nm) {
    DrawDefocus(3000, -3000);
    EXPECT_EQ(GridMarks.defocusZeroX, 500);
    EXPECT_EQ(GridMarks.defocusTenth, 600);
    EXPECT_EQ(GridMarks.defocusStep, 600);
    // The outer lines of the walk fall on the borders.
    EXPECT_EQ(FullLines(PS_SOLID),
              (Columns{100, 100, 180, 260, 340, 420, 500, 580, 660, 740, 820, 900, 900}));
    EXPECT_TRUE(FullLines(PS_DOT).empty());
    EXPECT_TRUE(FullLines(PS_DASH).empty());
    EXPECT_EQ(HorizontalRows(PS_SOLID), (Columns{116, 209, 303, 396, 489}));
}

TEST_F(GridTest, DefocusGridWalksFromZeroOutsideThePlot) {
    // 100 to 234.5 is prepared as 100 to 240: steps of 20 nm, 114.29 pixels each.
    DrawDefocus(234.5, 100);
    EXPECT_EQ(GridMarks.defocusTenth, 14);
    EXPECT_EQ(GridMarks.defocusStep, 20);
    EXPECT_LT(GridMarks.defocusZeroX, 100);
    const Columns inner{214, 328, 442, 557, 671, 785};
    Columns lines = FullLines(PS_SOLID);
    lines.erase(
        std::remove_if(lines.begin(), lines.end(), [](int x) { return x == 100 || x == 900; }),
        lines.end());
    EXPECT_EQ(lines, inner);

    // The same range on the other side of zero is walked to the left.
    DrawDefocus(-100, -234.5);
    EXPECT_GT(GridMarks.defocusZeroX, 900);
    EXPECT_GE(GridMarks.ticksLeft, 7);
    lines = FullLines(PS_SOLID);
    EXPECT_TRUE(std::includes(lines.begin(), lines.end(), inner.begin(), inner.end()));
}

TEST_F(GridTest, DegenerateRangesDrawOnlyTheFrame) {
    DrawDefocus(0.00000001, 0.00000001); // both ends are prepared to 0
    EXPECT_EQ(FullLines(PS_SOLID), (Columns{100, 900}));
    DrawInverseFrequency(0.00000001, 100000000.0); // gHigh is infinite
    EXPECT_EQ(FullLines(PS_SOLID), (Columns{100, 900}));
}

} // namespace
