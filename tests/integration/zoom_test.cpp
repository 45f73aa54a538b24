/*
 * Drives the program through menu commands, mouse clicks and markers written straight into its
 * state, then reads the global graph, marker and display state, the message box log and the screen
 * pixels. Each test draws a graph first, sets two markers, sends a zoom command and compares the
 * new axis limits with hand-worked two-digit values. The later groups repeat zooms around zero
 * until one is refused, and zoom after a display setting has moved away from the curves on the
 * screen. Markers have to be set again before each further zoom, because a successful one clears
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ctf/graph_state.h"
#include "resources/command_ids.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen_pixels.h"

namespace {

class Zoom : public testing::Test {
  protected:
    void SetUp() override { window = StartProgramForTest(1000, 700); }
    // Markers as the mouse would leave them, at these axis values.
    static void PlaceMarkers(double left, double right) {
        // Only the state is written: nothing is drawn and the marker row texts stay as they were.
        // Left may be the larger value, and several tests rely on that to check that the zoom
        // sorts the two.
        MarkerState.leftMarkerSet = 1;
        MarkerState.rightMarkerSet = 1;
        MarkerState.leftMarkerValue = left;
        MarkerState.rightMarkerValue = right;
    }
    HWND window = nullptr;
};

// The first two values are the markers, the last two the axis limits expected after the zoom.
struct DefocusZoomCase {
    double left, right, low, high;
};

// Each end is rounded away from the range at its own second digit. For -123.45 and 234.56 the step
// is 10 at both ends, giving -130 and 240. For 98.7 and 150.3 it is 1 at the low end and 10 at the
// high end, giving 98 and 160. The last two cases swap the markers and expect the same axis.
TEST_F(Zoom, HorizontalOnADefocusGraphWidensOutwardToTwoDigits) {
    DrawGraphAsUser(window, CommandCtfDf);
    for (const DefocusZoomCase c :
         {DefocusZoomCase{-123.45, 234.56, -130, 240}, DefocusZoomCase{150.3, 98.7, 98, 160},
          DefocusZoomCase{98.7, 150.3, 98, 160}}) {
        // Drawn anew in each pass, so that a case starts from a graph made by the menu command and
        // not from the redraw of the zoom before it.
        DrawGraphAsUser(window, CommandCtfDf);
        PlaceMarkers(c.left, c.right);
        SendCommand(window, CommandZoomHorizontal);
        EXPECT_EQ(GraphState.dfLow, c.low) << c.left << " " << c.right;
        EXPECT_EQ(GraphState.dfHigh, c.high);
        // The snapshot of the first curve holds its own copy of the limits, which has to agree
        // with the live ones.
        EXPECT_EQ(GraphState.firstSnapshot.dfLow, c.low);
        EXPECT_EQ(GraphState.firstSnapshot.dfHigh, c.high);
        // Each flag is 0 or 1, so a sum of 0 means that both markers are gone.
        EXPECT_EQ(MarkerState.leftMarkerSet + MarkerState.rightMarkerSet, 0);
    }
}

// The limits come from rounding the inverses, not the frequencies. Markers 0.5 and 2.5 have the
// inverses 2 and 0.4, which already have two digits or fewer, so the axis ends exactly on the
// markers.
TEST_F(Zoom, HorizontalOnAnInverseFrequencyGraphRoundsTheInverses) {
    DrawGraphAsUser(window, CommandCtfG);
    PlaceMarkers(0.5, 2.5);
    SendCommand(window, CommandZoomHorizontal);
    EXPECT_EQ(GraphState.gHighInverse, 0.4);
    EXPECT_EQ(GraphState.gHigh, 2.5);
    EXPECT_EQ(GraphState.gLow, 0.5);
    // Here the rounding shows, and the markers are swapped. The inverse of 3 is 0.333, cut to
    // 0.33, which puts the high end at about 3.03. The inverse of 0.3 is 3.33, raised to 3.4,
    // which puts the low end at about 0.294. Both ends move outward.
    PlaceMarkers(3, 0.3);
    SendCommand(window, CommandZoomHorizontal);
    EXPECT_EQ(GraphState.gHighInverse, 0.33);
    EXPECT_EQ(GraphState.gHigh, 1 / 0.33);
    EXPECT_EQ(GraphState.gLow, 1 / 3.4);
}

TEST_F(Zoom, VerticalNarrowsThePlottedValues) {
    DrawGraphAsUser(window, CommandCtfDf);
    DisplaySettings.zoomDirection = ZoomDirection::Vertical;
    PlaceMarkers(0.123, -0.456);
    SendCommand(window, CommandZoomHorizontal); // the other direction does nothing
    // The markers also survive the ignored command, since the vertical zoom below uses them
    // without placing them again.
    EXPECT_EQ(GraphState.valueTop, 2);
    SendCommand(window, CommandZoomVertical);
    // Outward rounding again: -0.456 goes down to -0.46 and 0.123 up to 0.13, while the defocus
    // axis keeps its full range.
    EXPECT_EQ(GraphState.valueBottom, -0.46);
    EXPECT_EQ(GraphState.valueTop, 0.13);
    EXPECT_EQ(GraphState.dfLow, -3000);
    EXPECT_EQ(GraphState.dfHigh, 3000);
}

TEST_F(Zoom, RedrawsAComparedCurveWithItsOwnCtfKind) {
    DrawGraphAsUser(window, CommandCtfDf);
    // The first curve is already on the screen with the former kind. Changing the kind before the
    // second draw gives two curves of different kinds, so the zoom can't redraw both from the one
    // current setting.
    DisplaySettings.ctfKind = CtfKind::Amplitude;
    DisplaySettings.compareMode = 1;
    DrawGraphAsUser(window, CommandCtfDf);
    ASSERT_EQ(GraphState.comparedShown, 1);
    PlaceMarkers(-1000, 1000);
    SendCommand(window, CommandZoomHorizontal);
    EXPECT_EQ(GraphState.comparedShown, 1);
    // After redrawing both curves the setting has to end at the kind of the compared one, as it
    // was before the zoom.
    EXPECT_EQ(DisplaySettings.ctfKind, CtfKind::Amplitude);
    EXPECT_EQ(GraphState.comparedSnapshot.dfLow, -1000);
    // One pixel inside the plot on each side, so that its frame is not counted.
    const RECT plot{101, 117, 899, 489};
    EXPECT_GT(AutomationCountPixels(window, RGB(65, 0, 0), plot), 0);
    EXPECT_GT(AutomationCountPixels(window, RGB(255, 0, 0), plot), 0);
}

TEST_F(Zoom, EqualMarkersWarnAndChangeNothing) {
    DrawGraphAsUser(window, CommandCtfDf);
    AutomationMouseClick(window, 400, 300);
    AutomationMouseClick(window, 400, 300, true);
    // Taken in the column of the clicks but 50 pixels higher, to see later that the refused zoom
    // left this part of the screen alone.
    const COLORREF marker = AutomationPixel(window, 400, 250);
    // Only messages of the zoom itself may be counted below.
    AutomationClearMessageBoxLog();
    SendCommand(window, CommandZoomHorizontal);
    ASSERT_EQ(AutomationMessageBoxLog().size(), 1u);
    EXPECT_EQ(AutomationMessageBoxLog()[0].text, "Two cursors are in\n the same position!");
    EXPECT_EQ(AutomationMessageBoxLog()[0].title, "WARNING");
    EXPECT_EQ(GraphState.dfLow, -3000);
    EXPECT_EQ(MarkerState.leftMarkerSet + MarkerState.rightMarkerSet, 2);
    EXPECT_EQ(AutomationPixel(window, 400, 250), marker);
}

// --- A zoom never collapses an axis --------------------------------------------------------

// A 1000 x 700 client: the plot spans x 100..900 and y 116.2..490.
constexpr double PlotLeft = 100, PlotRight = 900, PlotTop = 116.2, PlotBottom = 490;

struct Axis {
    double low, high;
};

// Returns the pair of limits that a zoom in this direction changes. Vertical is tested first
// because the value axis is the same pair for both graph kinds.
Axis ZoomedAxis(ZoomDirection direction) {
    if (direction == ZoomDirection::Vertical) return {GraphState.valueBottom, GraphState.valueTop};
    if (GraphState.graphKind == GraphKind::Defocus) return {GraphState.dfLow, GraphState.dfHigh};
    return {GraphState.gLow, GraphState.gHigh};
}

// A left and a right click on the pixels just either side of the axis value 0.
void ClickMarkersAroundZero(HWND window, ZoomDirection direction) {
    const Axis axis = ZoomedAxis(direction);
    if (direction == ZoomDirection::Horizontal) {
        // The fraction -low / (high - low) is where 0 lies along the axis. For -3000..3000 it is
        // 0.5, so x is 500 and the clicks fall on 499 and 501. Cutting to a whole pixel n leaves 0
        // at or after n and before n + 1, so it stays strictly between the clicks. The axis must
        // have a width and contain 0.
        const int x = int(PlotLeft + (PlotRight - PlotLeft) * -axis.low / (axis.high - axis.low));
        AutomationMouseClick(window, x - 1, 300);
        AutomationMouseClick(window, x + 1, 300, true);
    } else {
        // Pixels count downward, so the distance is measured from the high end. For -2..2 this
        // gives 303.1, cut to 303, and clicks at 302 and 304.
        const int y = int(PlotTop + (PlotBottom - PlotTop) * axis.high / (axis.high - axis.low));
        AutomationMouseClick(window, 500, y - 1);
        AutomationMouseClick(window, 500, y + 1, true);
    }
}

// The command has to match the direction, because a zoom command of the other direction does
// nothing.
struct CollapseCase {
    const char* name;
    int graphCommand;
    ZoomDirection direction;
    int zoomCommand;
};

// Found by GoogleTest through its argument type, so that a failing case is shown by its name and
// not as raw bytes.
void PrintTo(const CollapseCase& c, std::ostream* out) {
    *out << c.name;
}

class ZoomAroundZero : public Zoom, public testing::WithParamInterface<CollapseCase> {};

// Each zoom around 0 narrows the axis fiftyfold or more, until the two-digit rounding would
// cut both ends to 0.
TEST_P(ZoomAroundZero, IsRefusedBeforeTheAxisCollapses) {
    const CollapseCase& c = GetParam();
    DrawGraphAsUser(window, c.graphCommand);
    DisplaySettings.zoomDirection = c.direction;
    int zooms = 0;
    // The limit of 12 ends the loop even if no zoom is ever refused; the message count after the
    // loop then fails the test. On a refusal, zooms holds the number that succeeded.
    for (; zooms < 12; ++zooms) {
        ClickMarkersAroundZero(window, c.direction);
        // The state to compare with is taken after the clicks, which themselves set the markers,
        // and before the command.
        const Axis before = ZoomedAxis(c.direction);
        const std::vector<COLORREF> screen = GraphAreaPixels(window);
        const std::string row1 = MarkerState.row1Text, row2 = MarkerState.row2Text;
        SendCommand(window, c.zoomCommand);
        if (!AutomationMessageBoxLog().empty()) {
            EXPECT_EQ(ZoomedAxis(c.direction).low, before.low);
            EXPECT_EQ(ZoomedAxis(c.direction).high, before.high);
            EXPECT_EQ(MarkerState.leftMarkerSet + MarkerState.rightMarkerSet, 2);
            EXPECT_EQ(MarkerState.row1Text, row1);
            EXPECT_EQ(MarkerState.row2Text, row2);
            // Compared inside EXPECT_TRUE so that a failure does not print every pixel of both
            // pictures.
            EXPECT_TRUE(GraphAreaPixels(window) == screen) << "the screen changed";
            break;
        }
        const Axis after = ZoomedAxis(c.direction);
        // Has to stop the test, since an axis without width would make the next click position a
        // division by zero.
        ASSERT_LT(after.low, after.high) << "zoom " << zooms + 1;
        // The clicks are two pixels apart on an axis of 800 or about 374 pixels, so the range
        // shrinks to about 1/400 or 1/187. A fiftieth leaves room for the outward rounding.
        EXPECT_LT(after.high - after.low, (before.high - before.low) / 50) << "zoom " << zooms + 1;
    }
    // Guards against a refusal that comes too early, while the rounded ends still differ.
    EXPECT_GE(zooms, 3);
    ASSERT_EQ(AutomationMessageBoxLog().size(), 1u) << MessageBoxTexts();
    const MessageBoxRecord& box = AutomationMessageBoxLog()[0];
    EXPECT_EQ(box.text,
              "Cannot zoom any further!\nBoth markers are nearer to zero than 0.0000001.");
    EXPECT_EQ(box.title, "WARNING");
    EXPECT_EQ(box.flags, UINT(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(box.owner, window);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, ZoomAroundZero,
    testing::Values(CollapseCase{"DefocusAxis", CommandCtfDf, ZoomDirection::Horizontal,
                                 CommandZoomHorizontal},
                    CollapseCase{"ValueAxisOverDefocus", CommandCtfDf, ZoomDirection::Vertical,
                                 CommandZoomVertical},
                    CollapseCase{"ValueAxisOverFrequency", CommandCtfG, ZoomDirection::Vertical,
                                 CommandZoomVertical}),
    [](const testing::TestParamInfo<CollapseCase>& info) { return info.param.name; });

// A range of two-digit ends that keeps a width, however small, is still zoomed to.
TEST_F(Zoom, MarkersOnOneSideOfZeroStillZoom) {
    DrawGraphAsUser(window, CommandCtfDf);
    // The low marker is nearer to zero than 0.0000001 and becomes 0, but the high one keeps its
    // two digits. The ends differ, so no warning is due.
    PlaceMarkers(0.00000005, 0.00000012);
    SendCommand(window, CommandZoomHorizontal);
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_EQ(GraphState.dfLow, 0);
    EXPECT_DOUBLE_EQ(GraphState.dfHigh, 0.00000012);
}

// --- A zoom redraws each curve on the scale it was drawn on ----------------------------------

class ZoomAfterTheScaleChanged : public Zoom, public testing::WithParamInterface<bool> {};

// Display Mode now asks for Square, but the curves on the screen are linear: the zoom draws
// them linear again (values below the zero line), and the setting follows the redrawn curves
// as the CTF kind does.
TEST_P(ZoomAfterTheScaleChanged, RedrawsTheCurvesLinear) {
    const bool compared = GetParam();
    DrawGraphAsUser(window, CommandCtfDf);
    if (compared) {
        DisplaySettings.ctfKind = CtfKind::Amplitude;
        DisplaySettings.compareMode = 1;
        DrawGraphAsUser(window, CommandCtfDf);
        ASSERT_EQ(GraphState.comparedShown, 1);
    }
    // Only the setting changes here; nothing is redrawn, so the screen and the samples still hold
    // linear curves when the zoom begins.
    DisplaySettings.valueScale = ValueScale::Square;
    PlaceMarkers(-1000, 1000);
    SendCommand(window, CommandZoomHorizontal);
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_EQ(GraphState.comparedShown, compared ? 1 : 0);
    EXPECT_EQ(GraphState.valueTop, 2);
    EXPECT_EQ(GraphState.valueBottom, -2);
    // Squared values can't be negative, so a sample below -0.1 proves that the linear scale was
    // used.
    EXPECT_LT(*std::min_element(GraphState.ctfSamples.begin(), GraphState.ctfSamples.end()), -0.1);
    EXPECT_EQ(DisplaySettings.valueScale, ValueScale::Linear);
    // With -2..2 on the axis the zero line lies near y 303. Starting at 320, about -0.18 on the
    // axis, keeps curve pixels close to that line out of the count.
    const RECT belowZeroLine{101, 320, 899, 489};
    EXPECT_GT(AutomationCountPixels(window, RGB(255, 0, 0), belowZeroLine), 50);
}

INSTANTIATE_TEST_SUITE_P(Curves, ZoomAfterTheScaleChanged, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "FirstAndCompared" : "FirstOnly";
                         });

} // namespace
