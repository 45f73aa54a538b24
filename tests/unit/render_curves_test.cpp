// Curve drawing: order, pens, and the clipping of linear and square curves at the band.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "ctf/curve_sampling.h"
#include "ctf/graph_state.h"
#include "graph/graph_drawing.h"
#include "graph/graph_ranges.h"
#include "platform/automation.h"
#include "state/display_settings.h"
#include "tests/support/plain_window.h"

namespace {

constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Red = RGB(255, 0, 0);

struct Step {
    bool move; // MoveTo, else LineTo
    int x, y;
};

bool operator==(const Step& a, const Step& b) {
    return a.move == b.move && a.x == b.x && a.y == b.y;
}

void PrintTo(const Step& s, std::ostream* out) {
    *out << (s.move ? "move " : "line ") << s.x << ',' << s.y;
}

// 1000 x 700: samples every 2 pixels from x 100; band rows 116 to 489, zero line 303,
// half height 186.9 pixels.
class CurveTest : public testing::Test {
  protected:
    void SetUp() override {
        window_ = StartPlainMainWindow(1000, 700);
        ComputePlotGeometry(1000, 700);
        UseScale(ValueScale::Linear);
    }

    void UseScale(ValueScale scale) {
        DisplaySettings.valueScale = scale;
        GraphState.valueTop = scale == ValueScale::Linear ? 2 : 4;
        GraphState.valueBottom = scale == ValueScale::Linear ? -2 : 0;
    }

    // Draws and returns the steps made with each pen colour, in order.
    void Draw() {
        AutomationClearGdiLog();
        AutomationStartGdiLog();
        DrawOnWindow(window_, DrawCurves);
        AutomationStopGdiLog();
        steps_.clear();
        byPen_.clear();
        colours_.clear();
        COLORREF current = 0;
        for (const GdiCall& call : AutomationGdiLog()) {
            ASSERT_TRUE(call.kind == GdiCall::Kind::MoveTo || call.kind == GdiCall::Kind::LineTo);
            if (call.kind == GdiCall::Kind::LineTo) current = call.penColour;
            steps_.push_back({call.kind == GdiCall::Kind::MoveTo, call.x, call.y});
            if (call.kind == GdiCall::Kind::LineTo) {
                if (colours_.empty() || colours_.back() != current) colours_.push_back(current);
                ++byPen_[current];
            }
        }
    }

    // The steps of the CTF curve: everything after the last envelope line.
    std::vector<Step> CtfSteps() const {
        const std::vector<GdiCall>& log = AutomationGdiLog();
        std::size_t first = log.size();
        while (first > 0 &&
               !(log[first - 1].kind == GdiCall::Kind::LineTo && log[first - 1].penColour != Red))
            --first;
        std::vector<Step> steps;
        for (std::size_t i = first; i < log.size(); ++i)
            steps.push_back({log[i].kind == GdiCall::Kind::MoveTo, log[i].x, log[i].y});
        return steps;
    }

    void SetCtf(std::initializer_list<double> leading, double rest) {
        GraphState.ctfSamples.fill(rest);
        int i = 0;
        for (double v : leading)
            GraphState.ctfSamples[i++] = v;
    }

    static int Top() { return PlotGeometry.plotTop.pixel; }
    static int Bottom() { return PlotGeometry.plotBottom.pixel; }

    HWND window_ = nullptr;
    std::vector<Step> steps_;
    std::map<COLORREF, int> byPen_;
    std::vector<COLORREF> colours_;
};

TEST_F(CurveTest, DefaultLinearGraphDrawsEnvelopeMirrorAndCtf) {
    GraphState.graphKind = GraphKind::InverseFrequency;
    PrepareInverseFrequencyRanges();
    SampleCurve(CtfKind::Phase, ValueScale::Linear);
    Draw();
    EXPECT_EQ(colours_, (std::vector<COLORREF>{Blue, Red}));
    // The envelope is 1 (T = 2) at g = 0: at the top of the band, 186 pixels above the zero
    // line; the CTF starts on the zero line.
    ASSERT_FALSE(steps_.empty());
    EXPECT_EQ(steps_.front(), (Step{true, 100, 303 - 186}));
    int moves = 0;
    for (const Step& s : steps_)
        moves += s.move;
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(CtfSteps().front(), (Step{true, 100, 303}));
    EXPECT_EQ(byPen_[Blue], 800);
    EXPECT_EQ(byPen_[Red], 400);
    EXPECT_EQ(steps_.back().x, 900);
}

TEST_F(CurveTest, LinearCurveLeavesAndReentersThroughTheEdges) {
    GraphState.envelopeSamples.fill(0.5);
    // T = 1, then T = 3 (above the band) twice, back to 1 and 0; later T = -3 once.
    SetCtf({0, 0.5, 1.5, 1.5, 0.5, 0, -1.5, 0}, 0);
    Draw();
    const std::vector<Step> steps = CtfSteps();
    const std::vector<Step> expected{
        {true, 100, 303},  {false, 102, 210}, {false, 102, Top()},    {true, 106, Top()},
        {false, 108, 210}, {false, 110, 303}, {false, 110, Bottom()}, {true, 112, Bottom()},
        {false, 114, 303}, {false, 116, 303},
    };
    ASSERT_GE(steps.size(), expected.size());
    EXPECT_EQ(std::vector<Step>(steps.begin(), steps.begin() + expected.size()), expected);
}

TEST_F(CurveTest, NonFiniteSamplesAreOutsideTheBand) {
    GraphState.envelopeSamples.fill(0.5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    SetCtf({0, nan, 0, inf, 0}, 0);
    Draw();
    const std::vector<Step> steps = CtfSteps();
    const std::vector<Step> expected{
        {true, 100, 303},    {false, 100, Bottom()}, {true, 102, Bottom()}, {false, 104, 303},
        {false, 104, Top()}, {true, 106, Top()},     {false, 108, 303},
    };
    ASSERT_GE(steps.size(), expected.size());
    EXPECT_EQ(std::vector<Step>(steps.begin(), steps.begin() + expected.size()), expected);
}

TEST_F(CurveTest, SquarePhaseGraphStartsAtTheBottomAndHasNoMirror) {
    UseScale(ValueScale::Square);
    GraphState.graphKind = GraphKind::InverseFrequency;
    PrepareInverseFrequencyRanges();
    SampleCurve(CtfKind::Phase, ValueScale::Square);
    Draw();
    EXPECT_EQ(colours_, (std::vector<COLORREF>{Blue, Red}));
    // One envelope, from the top of the band down to where it vanishes onto the bottom
    // edge, after which the pen stays up.
    EXPECT_EQ(steps_.front(), (Step{true, 100, 303 + 186 - 2 * 186}));
    EXPECT_LT(byPen_[Blue], 400);
    for (const Step& s : steps_)
        EXPECT_LE(s.y, Bottom());
    EXPECT_EQ(CtfSteps().front(), (Step{true, 100, Bottom()}));
}

TEST_F(CurveTest, SquareCurveClipsInTheColumnOfTheFirstSampleOutside) {
    UseScale(ValueScale::Square);
    GraphState.envelopeSamples.fill(0.5);
    // T*T = 2, 6 (above), 2, 0 (bottom: the pen lifts), 2.
    SetCtf({0.5, 1.5, 0.5, 0, 0.5}, 0.5);
    Draw();
    // Row of T*T = 2: 303 + 186 - 2 * trunc(93.45).
    const int half = 303 + 186 - 2 * 93;
    const std::vector<Step> steps = CtfSteps();
    const std::vector<Step> expected{
        {true, 100, half},      {false, 102, Top()},   {true, 102, Top()}, {false, 104, half},
        {false, 106, Bottom()}, {true, 106, Bottom()}, {false, 108, half}, {false, 110, half},
    };
    ASSERT_GE(steps.size(), expected.size());
    EXPECT_EQ(std::vector<Step>(steps.begin(), steps.begin() + expected.size()), expected);
}

TEST_F(CurveTest, ComparedCurvesUseTheDarkPens) {
    DisplaySettings.compareMode = 1;
    GraphState.envelopeSamples.fill(0.5);
    SetCtf({}, 0.25);
    Draw();
    EXPECT_EQ(colours_, (std::vector<COLORREF>{RGB(0, 0, 65), RGB(65, 0, 0)}));
}

} // namespace
