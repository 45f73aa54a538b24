// Axis labels and captions: texts, positions and colours from the drawing call log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "graph/graph_drawing.h"
#include "graph/graph_ranges.h"
#include "platform/automation.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"
#include "tests/support/plain_window.h"

namespace {

struct Text {
    std::string text;
    int x, y;
};

// Text and position both count, so comparing whole vectors also checks the drawing order.
bool operator==(const Text& a, const Text& b) {
    return a.text == b.text && a.x == b.x && a.y == b.y;
}

void PrintTo(const Text& t, std::ostream* out) {
    *out << '"' << t.text << "\" at " << t.x << ',' << t.y;
}

// The bounding box as passed to GDI, whose right and bottom edges lie one pixel outside the
// outline.
struct Ellipse {
    int left, top, right, bottom;
    COLORREF pen;
};

class LabelTest : public testing::Test {
  protected:
    // 1000 x 700: plot 100 to 900 across, rows 116 to 489, zero line 303.
    void SetUp() override { window_ = StartPlainMainWindow(1000, 700); }

    // Takes gMax from EmParameters as it stands, so a test that needs another right end sets it
    // before this call. The sample range is then copied from the prepared range, which keeps the
    // two equal.
    void PrepareInverseFrequency(double gMin = 100000000.0) {
        GraphState.graphKind = GraphKind::InverseFrequency;
        EmParameters.gMin = gMin;
        PrepareInverseFrequencyRanges();
        GraphState.sampleStart = GraphState.gLow;
        GraphState.sampleEnd = GraphState.gHigh;
    }

    // The limits must be stored before PrepareDefocusRanges, since the sample range is copied from
    // the dfLow and dfHigh it leaves behind.
    void PrepareDefocus(double dfMax, double dfMin) {
        GraphState.graphKind = GraphKind::Defocus;
        EmParameters.dfMax = dfMax;
        EmParameters.dfMin = dfMin;
        PrepareDefocusRanges();
        GraphState.sampleStart = GraphState.dfLow;
        GraphState.sampleEnd = GraphState.dfHigh;
    }

    // The frame first, for the grid marks, then the labels alone.
    void DrawLabels() {
        ComputePlotGeometry(ShellState.clientWidth, ShellState.clientHeight);
        // Runs outside Record because its line calls would be reported there as unexpected
        // drawing.
        DrawOnWindow(window_, DrawPlotFrame);
        Record([&] { DrawOnWindow(window_, DrawAxisLabels); });
    }

    // Runs the given drawing with the GDI log on and sorts the calls into texts and ellipses, in
    // drawing order. Clearing the log first keeps earlier drawing out of the result.
    template <typename Drawing> void Record(Drawing drawing) {
        AutomationClearGdiLog();
        AutomationStartGdiLog();
        drawing();
        AutomationStopGdiLog();
        texts_.clear();
        ellipses_.clear();
        for (const GdiCall& call : AutomationGdiLog()) {
            if (call.kind == GdiCall::Kind::Text) {
                texts_.push_back({call.text, call.x, call.y});
                EXPECT_EQ(call.backgroundColour, RGB(255, 255, 255)) << call.text;
                EXPECT_TRUE(call.onWindow);
                colours_.push_back(call.textColour);
            } else if (call.kind == GdiCall::Kind::Ellipse) {
                ellipses_.push_back({call.x, call.y, call.x2, call.y2, call.penColour});
            } else {
                // Fails on lines and moves, so a test using Record also proves that the labels or
                // captions consist of texts and ellipses alone.
                ADD_FAILURE() << "unexpected drawing call " << static_cast<int>(call.kind);
            }
        }
    }

    bool Has(const Text& text) const {
        for (const Text& t : texts_)
            if (t == text) return true;
        return false;
    }

    // Ignores the position, which suits checks that a label is absent everywhere.
    bool HasText(const std::string& text) const {
        for (const Text& t : texts_)
            if (t.text == text) return true;
        return false;
    }

    // Reads the shared PlotGeometry, so it is meaningful only after ComputePlotGeometry has run
    // for the current window size.
    static int Bottom() { return PlotGeometry.plotBottom.pixel; }

    HWND window_ = nullptr;
    std::vector<Text> texts_;
    std::vector<COLORREF> colours_;
    std::vector<Ellipse> ellipses_;
};

TEST_F(LabelTest, DefaultInverseFrequencyLabels) {
    PrepareInverseFrequency();
    DrawLabels();
    // The upper label row. Its labels start 5 pixels left of their line: the decade line at x 180
    // has its "1" at 175, and the right border at 900 has "0.1" at 895.
    const int upper = Bottom() + 10;
    // s = 96 pixels between the value lines, zero line at 303.
    const std::vector<Text> expected{
        {"(nm)", 490, Bottom() + 25},
        {"-2", 905, 485},
        {"-1", 905, 391},
        {"0", 905, 297},
        {"1", 905, 201},
        {"2", 905, 107},
        {"0.1", 895, upper},
        {"1", 175, upper},
        {"10", 103, upper},
        {"0.2", 495, upper},
    };
    EXPECT_EQ(texts_, expected);
    for (COLORREF colour : colours_)
        EXPECT_EQ(colour, RGB(0, 0, 0));
    // The infinity sign under the left end: two outlines side by side.
    ASSERT_EQ(ellipses_.size(), 2u);
    // The boxes run from 95 to 101 and from 100 to 106. As the right edge is exclusive, the
    // outlines share column 100 and touch like the loops of the sign.
    EXPECT_EQ((std::vector<int>{ellipses_[0].left, ellipses_[0].top, ellipses_[0].right,
                                ellipses_[0].bottom}),
              (std::vector<int>{95, Bottom() + 28, 101, Bottom() + 38}));
    EXPECT_EQ((std::vector<int>{ellipses_[1].left, ellipses_[1].top, ellipses_[1].right,
                                ellipses_[1].bottom}),
              (std::vector<int>{100, Bottom() + 28, 106, Bottom() + 38}));
    for (const Ellipse& e : ellipses_)
        EXPECT_EQ(e.pen, RGB(0, 0, 0));
}

// Paints the area red first, so a filled ellipse would show: the outline at x 95 must be black
// while the insides at 97 and 102 keep the red.
TEST_F(LabelTest, InfinitySignIsDrawnAsOutlinesOnly) {
    PrepareInverseFrequency();
    ComputePlotGeometry(ShellState.clientWidth, ShellState.clientHeight);
    // Halfway between the ellipse top at 28 and bottom at 38 below the plot, where the outline is
    // at its widest.
    const int middle = Bottom() + 33;
    HDC dc = GetDC(window_);
    const RECT under{90, Bottom() + 26, 110, Bottom() + 40};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &under, red);
    DeleteObject(red);
    ReleaseDC(window_, dc);
    DrawOnWindow(window_, DrawAxisLabels);
    EXPECT_EQ(AutomationPixel(window_, 95, middle), RGB(0, 0, 0));
    EXPECT_EQ(AutomationPixel(window_, 97, middle), RGB(255, 0, 0));
    EXPECT_EQ(AutomationPixel(window_, 102, middle), RGB(255, 0, 0));
}

// Compares the row of the left end label for three values of 1/gLow: 10 and 10000 go in the upper
// row, 25000 in the lower one.
TEST_F(LabelTest, LeftEndLabelRow) {
    // Gmin 7: gLow 0.1, one decade line far from the left edge: upper row.
    PrepareInverseFrequency(7);
    DrawLabels();
    EXPECT_EQ(GridMarks.decadeCount, 1);
    EXPECT_TRUE(Has({"10", 95, Bottom() + 10}));
    EXPECT_TRUE(ellipses_.empty());
    // Gmax 800: two decade lines at most, the first far from the left edge; only the size
    // of 1/gLow decides the row.
    EmParameters.gMax = 800;
    PrepareInverseFrequency(25000);
    DrawLabels();
    // Stops the test before decadeX[0] is read if the expected decade lines were not found.
    ASSERT_EQ(GridMarks.decadeCount, 2);
    ASSERT_GT(GridMarks.decadeX[0], 135);
    EXPECT_TRUE(Has({"25000", 95, Bottom() + 25}));
    // gMax is still 800 here, so the label moves up because of the new left end alone.
    PrepareInverseFrequency(10000);
    DrawLabels();
    ASSERT_EQ(GridMarks.decadeCount, 1);
    EXPECT_TRUE(Has({"10000", 95, Bottom() + 10}));
}

TEST_F(LabelTest, CrowdedDecadesLabelTheLeftEndAtTheEdge) {
    // Gmax 0.6 ends the walk before the half-line of its last decade: the fine label names
    // the 2 nm line and the third decade from the right is written at the left edge.
    EmParameters.gMax = 0.6;
    PrepareInverseFrequency();
    DrawLabels();
    ASSERT_EQ(GridMarks.gridStop, 0);
    const int upper = Bottom() + 10;
    // With X(f) = 100 + 480 f, the 1 nm line is at 580 and the 10 nm line at 148, which puts their
    // labels at 575 and 143.
    EXPECT_TRUE(Has({"0.6", 895, upper}));
    EXPECT_TRUE(Has({"1", 575, upper}));
    EXPECT_TRUE(Has({"10", 143, upper}));
    // The 2 nm line is computed a hair below 340, so truncation gives 334 and not 335.
    EXPECT_TRUE(Has({"2", 334, upper}));
    EXPECT_TRUE(Has({"100", 100, upper}));
}

// With gMax 0.3, 0.2 nm would lie at 100 + 240 * 5 = 1300, far beyond the right border at 900.
TEST_F(LabelTest, NoFineLabelWhenTheWalkPassedTheHalfLine) {
    EmParameters.gMax = 0.3;
    PrepareInverseFrequency();
    DrawLabels();
    ASSERT_EQ(GridMarks.gridStop, 2);
    EXPECT_FALSE(HasText("0.2"));
}

TEST_F(LabelTest, DefaultDefocusLabels) {
    PrepareDefocus(3000, -3000);
    DrawLabels();
    const int upper = Bottom() + 10;
    EXPECT_TRUE(Has({"3000", 895, upper}));
    EXPECT_TRUE(Has({"-3000", 95, upper}));
    EXPECT_TRUE(Has({"0", 497, upper}));
    // 6000 nm cover 800 pixels with DF = 0 at 500, so 1200 nm is at 660 and its label starts 5
    // pixels before it.
    EXPECT_TRUE(Has({"1200", 655, upper}));
    // The total catches an additional or doubled label that the four lookups would miss.
    EXPECT_EQ(texts_.size(), 10u);
}

TEST_F(LabelTest, DefocusZeroRightOfCentreLabelsTheLeftSide) {
    // -3000 to 1000: DF = 0 at x 700, step 400 (80 pixels); -800 two steps to its left.
    PrepareDefocus(1000, -3000);
    DrawLabels();
    const int upper = Bottom() + 10;
    EXPECT_TRUE(Has({"0", 697, upper}));
    // Two steps of 80 pixels left of 700 is 540, less the 5 pixel offset.
    EXPECT_TRUE(Has({"-800", 535, upper}));
}

// Lines counted from DF = 0 outside the plot: each label names the line under it.
TEST_F(LabelTest, DefocusStepLabelsNameTheirLines) {
    for (const auto& [dfMax, dfMin] : {std::pair{234.5, 100.0}, std::pair{-100.0, -234.5}}) {
        PrepareDefocus(dfMax, dfMin);
        DrawLabels();
        // Pixels per grid step. For 100 to 240 the step is 20 and the tenth 14, so dx = 800 * 20 /
        // 140, about 114.29.
        const double dx = 800 * GridMarks.defocusStep / (10 * GridMarks.defocusTenth);
        int stepLabels = 0;
        for (const Text& t : texts_) {
            // Leaves only the step labels: other rows and the two end labels are skipped, which
            // also keeps text such as "(nm)" away from std::stod.
            if (t.y != Bottom() + 10 || t.x == 895 || t.x == 95) continue;
            const double steps = std::stod(t.text) / GridMarks.defocusStep;
            // Turns the label back into a count of steps from zero. A label of 140 is 7 steps;
            // with zero at about -471.4 its line is at 328, so the text must start at 323.
            EXPECT_EQ(t.x, static_cast<int>(GridMarks.defocusZeroX + steps * dx) - 5) << t.text;
            EXPECT_GT(t.x, 95);
            EXPECT_LT(t.x, 895);
            ++stepLabels;
        }
        // Without this count the test would pass when no step label was drawn at all.
        EXPECT_EQ(stepLabels, 2) << dfMax;
    }
}

class CaptionTest : public LabelTest {
  protected:
    void SetUp() override {
        // The override replaces the base SetUp, so it has to be called here, and first, for
        // window_ to exist before a test draws.
        LabelTest::SetUp();
        GraphState.graphKind = GraphKind::InverseFrequency;
        ComputePlotGeometry(ShellState.clientWidth, ShellState.clientHeight);
    }
    void Draw() {
        Record([&] { DrawOnWindow(window_, DrawCaption); });
    }
};

TEST_F(CaptionTest, FirstGraphCaptionIsRedAroundThePlot) {
    Draw();
    // The wording comes from the same state the drawing uses, so this test fixes positions, order
    // and colour, not the text itself.
    const CaptionTexts expected = MakeCaptionTexts();
    EXPECT_EQ(texts_, (std::vector<Text>{{expected.title, 280, 98},
                                         {expected.line1, 100, Bottom() + 40},
                                         {expected.line2, 100, Bottom() + 55}}));
    for (COLORREF colour : colours_)
        EXPECT_EQ(colour, RGB(255, 0, 0));
}

TEST_F(CaptionTest, ComparedCaptionIsDarkRedFurtherOut) {
    DisplaySettings.compareMode = 1;
    Draw();
    ASSERT_EQ(texts_.size(), 3u);
    EXPECT_EQ(texts_[0].y, 116 - 34);
    EXPECT_EQ(texts_[1].y, Bottom() + 70);
    EXPECT_EQ(texts_[2].y, Bottom() + 85);
    for (COLORREF colour : colours_)
        EXPECT_EQ(colour, RGB(65, 0, 0));
}

TEST_F(CaptionTest, NarrowScreenStartsTheLinesAt15) {
    ShellState.screenWidth = 641;
    Draw();
    ASSERT_EQ(texts_.size(), 3u);
    // The title keeps its place; only the two lines below the plot move left from 100.
    EXPECT_EQ(texts_[0].x, 280);
    EXPECT_EQ(texts_[1].x, 15);
    EXPECT_EQ(texts_[2].x, 15);
}

TEST_F(CaptionTest, ZoomRedrawShowsTheFirstCaptionButBuildsTheCurrentOne) {
    BuildCaptionTexts();
    // Changed after the captions were built, so the first caption keeps the old value and a
    // rebuilt current caption must differ from it.
    EmParameters.eoText = "300.0";
    zoomBusy = 1;
    Draw();
    ASSERT_EQ(texts_.size(), 3u);
    EXPECT_EQ(texts_[1].text, GraphState.firstCaption.line1);
    EXPECT_NE(GraphState.currentCaption.line1, GraphState.firstCaption.line1);
    // A compared curve during a zoom shows its own caption.
    DisplaySettings.compareMode = 1;
    Draw();
    EXPECT_EQ(texts_[1].text, GraphState.currentCaption.line1);
}

} // namespace
