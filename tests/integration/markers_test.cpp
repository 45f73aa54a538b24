/*
 * Drives the graph window with simulated mouse clicks, moves and menu commands and checks the
 * markers that result. A left click places or moves the left marker and a right click the right
 * one; their flags, values and readout texts are read from the shared MarkerState, their lines
 * from the window's pixels. A graph has to be drawn before clicks count, and drawing another one
 * clears the markers. The last group of tests places two markers, runs the Zoom Mode dialog
 * through a queued script and checks which markers and menu items survive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ctf/number_text.h"
#include "resources/command_ids.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"
#include "tests/support/screen_pixels.h"

namespace {

// A 1000 x 700 client: the plot spans x 100..900 and y 116..490.
constexpr int Width = 1000;
constexpr int Height = 700;

class Markers : public testing::Test {
  protected:
    // Each test gets a freshly started program at the size the plot coordinates assume; another
    // size would shift every click and pixel position used below.
    void SetUp() override { window = StartProgramForTest(Width, Height); }
    HWND window = nullptr;
};

bool MarkersAre(int left, int right) {
    return MarkerState.leftMarkerSet == left && MarkerState.rightMarkerSet == right;
}

TEST_F(Markers, NothingIsDrawnBeforeTheFirstGraph) {
    AutomationStartGdiLog();
    AutomationMouseMove(window, 400, 300);
    AutomationMouseClick(window, 400, 300);
    // The last argument selects the right mouse button, so both kinds of click are tried without a
    // graph.
    AutomationMouseClick(window, 500, 300, true);
    // The hover caption in the top band may be erased; the graph area stays untouched.
    for (const GdiCall& call : AutomationGdiLog())
        EXPECT_LT(call.y, 21) << "drawing at " << call.x << "," << call.y;
    EXPECT_TRUE(MarkersAre(0, 0));
}

// Pixels map linearly to defocus: x = 700 is 600 of 800 pixels into the plot, so it gives -3000 +
// 0.75 * 6000 = 1500, and x = 500 gives 0. A second left click moves the left marker and leaves
// the right one, and one delete command clears both.
TEST_F(Markers, FollowTheStateTableOfClicksDeletionAndNewGraphs) {
    DrawGraphAsUser(window, CommandCtfDf);
    AutomationMouseClick(window, 300, 300);
    EXPECT_TRUE(MarkersAre(1, 0));
    EXPECT_DOUBLE_EQ(MarkerState.leftMarkerValue, -1500); // 1/4 of -3000..3000
    AutomationMouseClick(window, 700, 300, true);
    EXPECT_TRUE(MarkersAre(1, 1));
    AutomationMouseClick(window, 500, 300);
    EXPECT_TRUE(MarkersAre(1, 1));
    EXPECT_DOUBLE_EQ(MarkerState.leftMarkerValue, 0);
    EXPECT_EQ(MarkerState.row1Text, "0");
    EXPECT_EQ(MarkerState.row2Text, "1500");
    SendCommand(window, CommandDeleteMarker);
    EXPECT_TRUE(MarkersAre(0, 0));
    AutomationMouseClick(window, 700, 300, true);
    EXPECT_TRUE(MarkersAre(0, 1));
    DrawGraphAsUser(window, CommandCtfDf);
    EXPECT_TRUE(MarkersAre(0, 0));
}

// The plot's bounds are exclusive on all four sides: each point has one coordinate exactly on an
// edge and the other well inside. Hovering follows the same rule, so the position box is hidden at
// x = 100.
TEST_F(Markers, AClickOnAnEdgePixelIsOutside) {
    DrawGraphAsUser(window, CommandCtfDf);
    for (const POINT p : {POINT{100, 300}, POINT{900, 300}, POINT{500, 116}, POINT{500, 490}}) {
        AutomationMouseClick(window, p.x, p.y);
        EXPECT_TRUE(MarkersAre(0, 0)) << p.x << "," << p.y;
    }
    AutomationMouseMove(window, 500, 300);
    EXPECT_EQ(MarkerState.positionBoxHidden, 0);
    AutomationMouseMove(window, 100, 300);
    EXPECT_EQ(MarkerState.positionBoxHidden, 1);
}

TEST_F(Markers, ReadoutOfAnInverseFrequencyGraphShowsTheInverse) {
    DrawGraphAsUser(window, CommandCtfG);
    // x = 500 is 400 of 800 pixels along the axis, hence g = 5 and a readout of 1 / 5 = 0.2. At x
    // = 100 the inverse would divide by zero.
    AutomationMouseMove(window, 500, 300); // g = 5 on the default 0..10 axis
    EXPECT_EQ(MarkerState.row1Text, "0.2");
    AutomationMouseMove(window, 100, 300); // g = 0: outside, and no text to draw
    EXPECT_EQ(MarkerState.row1Text, "");
}

TEST_F(Markers, ComeBackAfterARepaintWithTheLeftOneBlueAndNoTexts) {
    DrawGraphAsUser(window, CommandCtfDf);
    AutomationMouseClick(window, 300, 300);
    AutomationMouseClick(window, 700, 300, true);
    // Sampled at y = 250 although the clicks were at y = 300, because a marker is a vertical line
    // through the plot.
    EXPECT_EQ(AutomationPixel(window, 300, 250), RGB(128, 128, 0));
    EXPECT_EQ(AutomationPixel(window, 700, 250), RGB(0, 128, 0));
    // Black pixels in this corner stand for the readout text: some must be there after the clicks
    // and none after the repaint, which brings back the lines alone.
    const RECT readout{870, 530, Width, 600};
    EXPECT_GT(AutomationCountPixels(window, RGB(0, 0, 0), readout), 0);
    AutomationExpose(window);
    EXPECT_EQ(AutomationPixel(window, 300, 250), RGB(0, 0, 255));
    EXPECT_EQ(AutomationPixel(window, 700, 250), RGB(0, 128, 0));
    EXPECT_EQ(AutomationCountPixels(window, RGB(0, 0, 0), readout), 0);
}

// Markers carry values of the direction they were placed in: horizontal-axis values or
// plotted values. Choosing the other direction in Zoom Mode deletes them, from the screen
// too, and the zoom commands grey out until two markers of the new direction are placed.
struct DirectionChangeCase {
    const char* name;
    ZoomDirection placedIn;
    // As the cases below show, control 150 chooses the vertical direction and 151 the horizontal
    // one.
    std::vector<int> clicks; // in the Zoom Mode dialog
    bool closeBox;           // else OK
    bool deleted;
};

void PrintTo(const DirectionChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class MarkersAndZoomMode : public Markers,
                           public testing::WithParamInterface<DirectionChangeCase> {};

TEST_P(MarkersAndZoomMode, AreDeletedWhenTheDirectionChanges) {
    const DirectionChangeCase& c = GetParam();
    DrawGraphAsUser(window, CommandCtfDf);
    // The graph without markers, kept as the reference for whether marker lines and texts are on
    // the screen later.
    const std::vector<COLORREF> graph = GraphAreaPixels(window);
    // Set before the clicks, since the direction in force at that moment decides which kind of
    // value a marker carries.
    DisplaySettings.zoomDirection = c.placedIn;
    // The two points differ in x and in y, so they mark out a range in either direction.
    AutomationMouseClick(window, 300, 200);
    AutomationMouseClick(window, 700, 400, true);
    ASSERT_TRUE(MarkersAre(1, 1));
    AutomationQueueDialogScript([&c](HWND dialog) {
        for (int id : c.clicks)
            AutomationClickControl(dialog, id);
        if (c.closeBox)
            AutomationPressCloseBox(dialog);
        else
            AutomationPressEnter(dialog);
    });
    SendCommand(window, CommandZoomMode);
    EXPECT_EQ(MessageBoxTexts(), "");
    EXPECT_EQ(MarkersAre(0, 0), c.deleted);
    // One comparison covers both outcomes: after a deletion the pixels must equal the bare graph,
    // otherwise they must still differ from it.
    EXPECT_EQ(GraphAreaPixels(window) == graph, c.deleted) << "marker lines and texts";
    AutomationOpenMenu(window);
    const bool horizontal = DisplaySettings.zoomDirection == ZoomDirection::Horizontal;
    // With both markers left, just the command of the current direction is enabled; after a
    // deletion both zoom commands and Delete Marker are grey.
    EXPECT_EQ(AutomationMenuItemEnabled(window, CommandZoomHorizontal), !c.deleted && horizontal);
    EXPECT_EQ(AutomationMenuItemEnabled(window, CommandZoomVertical), !c.deleted && !horizontal);
    EXPECT_EQ(AutomationMenuItemEnabled(window, CommandDeleteMarker), !c.deleted);
}

// The close box keeps a clicked direction, so that case deletes the markers just as OK does.
// Clicking 150 and then 151 ends in the starting direction and the markers survive, so a passing
// change inside the dialog must not delete them.
INSTANTIATE_TEST_SUITE_P(
    Choices, MarkersAndZoomMode,
    testing::Values(
        DirectionChangeCase{"HorizontalToVertical", ZoomDirection::Horizontal, {150}, false, true},
        DirectionChangeCase{"VerticalToHorizontal", ZoomDirection::Vertical, {151}, false, true},
        DirectionChangeCase{"ClickKeptByTheCloseBox", ZoomDirection::Horizontal, {150}, true, true},
        DirectionChangeCase{
            "BackToTheSameDirection", ZoomDirection::Horizontal, {150, 151}, false, false},
        DirectionChangeCase{
            "SameDirectionConfirmed", ZoomDirection::Vertical, {150}, false, false}),
    [](const testing::TestParamInfo<DirectionChangeCase>& info) { return info.param.name; });

} // namespace
