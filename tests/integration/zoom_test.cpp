#include <gtest/gtest.h>

#include "ctf/graph_state.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr int CommandHorizontal = 112;
constexpr int CommandVertical = 113;

class Zoom : public testing::Test {
protected:
    void SetUp() override { window = StartProgramForTest(1000, 700); }
    // Markers as the mouse would leave them, at these axis values.
    static void PlaceMarkers(double left, double right) {
        MarkerState.leftMarkerSet = 1;
        MarkerState.rightMarkerSet = 1;
        MarkerState.leftMarkerValue = left;
        MarkerState.rightMarkerValue = right;
    }
    HWND window = nullptr;
};

struct DefocusZoomCase {
    double left, right, low, high;
};

TEST_F(Zoom, HorizontalOnADefocusGraphWidensOutwardToTwoDigits) {
    DrawGraphAsUser(window, CommandCtfDf);
    for (const DefocusZoomCase c : {DefocusZoomCase{-123.45, 234.56, -130, 240},
                                    DefocusZoomCase{150.3, 98.7, 98, 160},
                                    DefocusZoomCase{98.7, 150.3, 98, 160}}) {
        DrawGraphAsUser(window, CommandCtfDf);
        PlaceMarkers(c.left, c.right);
        SendCommand(window, CommandHorizontal);
        EXPECT_EQ(GraphState.dfLow, c.low) << c.left << " " << c.right;
        EXPECT_EQ(GraphState.dfHigh, c.high);
        EXPECT_EQ(GraphState.firstSnapshot.dfLow, c.low);
        EXPECT_EQ(GraphState.firstSnapshot.dfHigh, c.high);
        EXPECT_EQ(MarkerState.leftMarkerSet + MarkerState.rightMarkerSet, 0);
    }
}

TEST_F(Zoom, HorizontalOnAnInverseFrequencyGraphRoundsTheInverses) {
    DrawGraphAsUser(window, CommandCtfG);
    PlaceMarkers(0.5, 2.5);
    SendCommand(window, CommandHorizontal);
    EXPECT_EQ(GraphState.gHighInverse, 0.4);
    EXPECT_EQ(GraphState.gHigh, 2.5);
    EXPECT_EQ(GraphState.gLow, 0.5);
    PlaceMarkers(3, 0.3);
    SendCommand(window, CommandHorizontal);
    EXPECT_EQ(GraphState.gHighInverse, 0.33);
    EXPECT_EQ(GraphState.gHigh, 1 / 0.33);
    EXPECT_EQ(GraphState.gLow, 1 / 3.4);
}

TEST_F(Zoom, VerticalNarrowsThePlottedValues) {
    DrawGraphAsUser(window, CommandCtfDf);
    DisplaySettings.zoomDirection = ZoomDirection::Vertical;
    PlaceMarkers(0.123, -0.456);
    SendCommand(window, CommandHorizontal); // the other direction does nothing
    EXPECT_EQ(GraphState.valueTop, 2);
    SendCommand(window, CommandVertical);
    EXPECT_EQ(GraphState.valueBottom, -0.46);
    EXPECT_EQ(GraphState.valueTop, 0.13);
    EXPECT_EQ(GraphState.dfLow, -3000);
    EXPECT_EQ(GraphState.dfHigh, 3000);
}

TEST_F(Zoom, RedrawsAComparedCurveWithItsOwnCtfKind) {
    DrawGraphAsUser(window, CommandCtfDf);
    DisplaySettings.ctfKind = CtfKind::Amplitude;
    DisplaySettings.compareMode = 1;
    DrawGraphAsUser(window, CommandCtfDf);
    ASSERT_EQ(GraphState.comparedShown, 1);
    PlaceMarkers(-1000, 1000);
    SendCommand(window, CommandHorizontal);
    EXPECT_EQ(GraphState.comparedShown, 1);
    EXPECT_EQ(DisplaySettings.ctfKind, CtfKind::Amplitude);
    EXPECT_EQ(GraphState.comparedSnapshot.dfLow, -1000);
    const RECT plot{101, 117, 899, 489};
    EXPECT_GT(AutomationCountPixels(window, RGB(65, 0, 0), plot), 0);
    EXPECT_GT(AutomationCountPixels(window, RGB(255, 0, 0), plot), 0);
}

TEST_F(Zoom, EqualMarkersWarnAndChangeNothing) {
    DrawGraphAsUser(window, CommandCtfDf);
    AutomationMouseClick(window, 400, 300);
    AutomationMouseClick(window, 400, 300, true);
    const COLORREF marker = AutomationPixel(window, 400, 250);
    AutomationClearMessageBoxLog();
    SendCommand(window, CommandHorizontal);
    ASSERT_EQ(AutomationMessageBoxLog().size(), 1u);
    EXPECT_EQ(AutomationMessageBoxLog()[0].text, "Two cursors are in\n the same position!");
    EXPECT_EQ(AutomationMessageBoxLog()[0].title, "WARNING");
    EXPECT_EQ(GraphState.dfLow, -3000);
    EXPECT_EQ(MarkerState.leftMarkerSet + MarkerState.rightMarkerSet, 2);
    EXPECT_EQ(AutomationPixel(window, 400, 250), marker);
}

} // namespace
