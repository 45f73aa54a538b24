// The graph snapshot: what it copies from the window, what it restores, and small windows.
#include <gtest/gtest.h>

#include <vector>

#include "graph/graph_snapshot.h"
#include "platform/automation.h"
#include "state/shell_state.h"
#include "tests/support/plain_window.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);

// The client area is 400 by 300 pixels with a band of 21 rows at the top, which leaves a graph
// area of 400 by 279 starting at row 21.
class SnapshotTest : public testing::Test {
  protected:
    void SetUp() override { window_ = StartPlainMainWindow(400, 300); }
    // RestoreGraphSnapshot takes no window, so the snapshot lives outside the fixture and would
    // reach the next test if it were not released.
    void TearDown() override { ReleaseGraphSnapshot(window_); }

    // FillRect leaves out the right and bottom edges, so {50, 100, 60, 110} colours columns 50 to
    // 59 and rows 100 to 109.
    void Fill(const RECT& area, COLORREF colour) {
        HDC dc = GetDC(window_);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        ReleaseDC(window_, dc);
    }

    // Keeps the stretching copies alone, so the fills a test makes are not counted as snapshot
    // work.
    std::vector<GdiCall> Copies() const {
        std::vector<GdiCall> copies;
        for (const GdiCall& call : AutomationGdiLog())
            if (call.kind == GdiCall::Kind::StretchBlit) copies.push_back(call);
        return copies;
    }

    // Clearing first makes Copies() count from this point on.
    void StartLog() {
        AutomationClearGdiLog();
        AutomationStartGdiLog();
    }

    HWND window_ = nullptr;
};

TEST_F(SnapshotTest, CopiesTheGraphAreaBelowTheBandAndRestoresIt) {
    Fill({50, 100, 60, 110}, Red);
    StartLog();
    TakeGraphSnapshot(window_);
    ASSERT_EQ(Copies().size(), 1u);
    // Copied by value, because Copies() returns a temporary vector and a reference into it would
    // dangle.
    const GdiCall take = Copies()[0];
    EXPECT_FALSE(take.onWindow);
    // The last two values are width and height, not a far corner. The snapshot has no band, so its
    // origin is 0,0 and its height is 300 - 21 = 279.
    EXPECT_EQ((std::vector<int>{take.x, take.y, take.x2, take.y2}),
              (std::vector<int>{0, 0, 400, 279}));

    // Wipes the graph area, so red found afterwards can come only from the snapshot.
    Fill({0, 21, 400, 300}, White);
    StartLog();
    RestoreGraphSnapshot();
    ASSERT_EQ(Copies().size(), 1u);
    const GdiCall restore = Copies()[0];
    EXPECT_TRUE(restore.onWindow);
    EXPECT_EQ((std::vector<int>{restore.x, restore.y, restore.x2, restore.y2}),
              (std::vector<int>{0, 21, 400, 279}));
    EXPECT_EQ(AutomationPixel(window_, 55, 105), Red);
    EXPECT_EQ(AutomationPixel(window_, 45, 105), White);
}

TEST_F(SnapshotTest, TheBandIsNeitherTakenNorWritten) {
    Fill({0, 0, 400, 21}, Red);
    TakeGraphSnapshot(window_);
    Fill({0, 0, 400, 300}, White);
    RestoreGraphSnapshot();
    EXPECT_EQ(AutomationPixel(window_, 10, 10), White);
    // Row 21 is the first below the band. A copy that started a row too high would bring red here.
    EXPECT_EQ(AutomationPixel(window_, 10, 21), White);
}

TEST_F(SnapshotTest, RestoreStretchesToTheNewClientSize) {
    // Within the graph area this square starts at 100,100, since 121 - 21 = 100. Doubled, it
    // covers 200 to 219 both ways, so the sample at 210 is inside and the one at 195 is left of
    // it.
    Fill({100, 121, 110, 131}, Red);
    TakeGraphSnapshot(window_);
    AutomationResizeClient(window_, 800, 579); // graph area 800 x 558: twice the old one
    // The restore gets no size argument, so the stored client size has to be updated before it.
    UpdateClientSize(window_);
    Fill({0, 0, 800, 579}, White);
    RestoreGraphSnapshot();
    EXPECT_EQ(AutomationPixel(window_, 210, 21 + 2 * 105), Red);
    EXPECT_EQ(AutomationPixel(window_, 195, 21 + 2 * 105), White);
}

TEST_F(SnapshotTest, NothingIsRestoredAfterTheRelease) {
    TakeGraphSnapshot(window_);
    ReleaseGraphSnapshot(window_);
    StartLog();
    RestoreGraphSnapshot();
    EXPECT_TRUE(Copies().empty());
}

TEST_F(SnapshotTest, AWindowWithoutGraphAreaCopiesNothing) {
    // A height of 21 leaves exactly no graph rows, and 10 and 0 would give a negative height.
    for (int height : {21, 10, 0}) {
        AutomationResizeClient(window_, 400, height);
        StartLog();
        TakeGraphSnapshot(window_);
        RestoreGraphSnapshot();
        EXPECT_TRUE(Copies().empty()) << height;
        ReleaseGraphSnapshot(window_);
    }
    // A snapshot of a normal window restored into a minimised one copies nothing either.
    AutomationResizeClient(window_, 400, 300);
    TakeGraphSnapshot(window_);
    AutomationResizeClient(window_, 400, 15);
    UpdateClientSize(window_);
    // Started after the snapshot is taken, so the copy made by taking it does not count.
    StartLog();
    RestoreGraphSnapshot();
    EXPECT_TRUE(Copies().empty());
}

} // namespace
