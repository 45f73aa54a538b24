// The window side of the platform layer: painting, owner-drawn buttons, input routing,
// frame changes and the message loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/entry.h"
#include "platform/platform.h"
#include "platform/surface_access.h"

namespace {

// Drives real windows through the platform layer and checks what reaches their window procedures
// and what ends up in their pixels. Window procedures record messages in file-wide probes, while
// the automation calls play the user and run pending events. Each test starts the layer first and
// then creates a window, mostly through MakeProbeWindow. Nothing resets the probes between tests,
// so a test clears the fields it is about to count.
void StartLayer() {
    static int argc = 1;
    static char name[] = "platform-window-test";
    static char* argv[] = {name, nullptr};
    ASSERT_NE(PlatformStart(argc, argv), nullptr);
}

// The two switches leave a paint unvalidated in different ways: validate set to false does so
// until it is set back, holds only for the given number of paints.
struct PaintProbe {
    int paints = 0;
    bool validate = true;
    int holds = 0; // paints to pass over without validating
    std::vector<UINT> messages;
    std::vector<WPARAM> sizes;
};
PaintProbe probe;

LRESULT ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the switch, so messages left to DefWindowProc appear in the list too.
    probe.messages.push_back(message);
    switch (message) {
    case WM_PAINT:
        ++probe.paints;
        // Returning without BeginPaint leaves the region invalid, so another WM_PAINT has to
        // follow.
        if (probe.holds > 0) {
            --probe.holds;
            return 0;
        }
        // BeginPaint is what validates the region. The pair is enough to end the repeated paints,
        // although nothing is drawn between the two calls.
        if (probe.validate) {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
        }
        return 0;
    case WM_SIZE: probe.sizes.push_back(wParam); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// Registers a new class on each call, so each test must pass a name of its own; a name already
// taken would fail the registration. The title is the same for all of these windows.
HWND MakeProbeWindow(const char* className) {
    WNDCLASS windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    EXPECT_TRUE(RegisterClass(&windowClass));
    HWND window = CreateWindow(className, "Probe", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // Runs the first paint now, so the returned window has nothing left to repaint.
    AutomationProcessEvents();
    return window;
}

} // namespace

TEST(PlatformWindow, RegisteringAClassTwiceFails) {
    StartLayer();
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.lpszClassName = "TwiceClass";
    EXPECT_TRUE(RegisterClass(&windowClass));
    EXPECT_FALSE(RegisterClass(&windowClass));
}

TEST(PlatformWindow, PaintComesAgainWhileTheRegionStaysInvalid) {
    StartLayer();
    HWND window = MakeProbeWindow("PaintAgainWindow");
    EXPECT_GE(probe.paints, 1);

    probe.paints = 0;
    probe.validate = false;
    InvalidateRect(window, nullptr, TRUE);
    AutomationProcessEvents();
    // Only a lower bound, since how often the paint repeats within one run of events isn't fixed.
    EXPECT_GE(probe.paints, 2) << "an unvalidated paint must come again";

    probe.paints = 0;
    // No new InvalidateRect here: the region still invalid from before must bring exactly one more
    // paint, which then validates it.
    probe.validate = true;
    AutomationProcessEvents();
    EXPECT_EQ(probe.paints, 1);
    AutomationProcessEvents();
    EXPECT_EQ(probe.paints, 1) << "a validated window gets no more paints";
    DestroyWindow(window);
}

TEST(PlatformWindow, APassedOverPaintIsFollowedByTheOneThatRepaints) {
    StartLayer();
    HWND window = MakeProbeWindow("PaintHoldWindow");
    probe.paints = 0;
    probe.holds = 1;
    InvalidateRect(window, nullptr, TRUE);
    AutomationProcessEvents();
    // The first paint takes holds from 1 to 0 and validates nothing; the second validates, and no
    // third one comes.
    EXPECT_EQ(probe.paints, 2);
    EXPECT_EQ(probe.holds, 0);
    DestroyWindow(window);
}

TEST(PlatformWindow, BeginPaintErasesToTheClassBackground) {
    StartLayer();
    HWND window = MakeProbeWindow("EraseWindow");
    Surface* surface = WindowSurface(window);
    ASSERT_NE(surface, nullptr);
    RECT client;
    // A client rectangle starts at 0,0, so right and bottom are its width and height and can be
    // compared with the surface directly.
    GetClientRect(window, &client);
    EXPECT_EQ(surface->Width(), client.right);
    EXPECT_EQ(surface->Height(), client.bottom);
    // Writes straight into the pixels and invalidates nothing. The black dot at column 5 of row 5
    // stays until an erase covers it, which makes it a marker for erasing.
    surface->Row(5)[5] = PixelOf(0, 0, 0);
    EXPECT_EQ(AutomationPixel(window, 5, 5), RGB(0, 0, 0));
    UpdateWindow(window); // nothing is invalid: nothing happens
    EXPECT_EQ(AutomationPixel(window, 5, 5), RGB(0, 0, 0));
    InvalidateRect(window, nullptr, TRUE);
    // Paints at once, with no run of events in between. The white comes from the class background
    // brush when BeginPaint erases.
    UpdateWindow(window);
    EXPECT_EQ(AutomationPixel(window, 5, 5), RGB(255, 255, 255));
    DestroyWindow(window);
}

TEST(PlatformWindow, UpdateWindowErasesBeforeAPaintThatIsPassedOver) {
    StartLayer();
    HWND window = MakeProbeWindow("EraseFirstWindow");
    Surface* surface = WindowSurface(window);
    surface->Row(5)[5] = PixelOf(0, 0, 0);
    // Makes the procedure skip BeginPaint once, so the white pixel below can't come from there:
    // UpdateWindow itself must have erased.
    probe.holds = 1;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(AutomationPixel(window, 5, 5), RGB(255, 255, 255));
    // What is drawn before the next paint (a child's picture, say) is not erased again.
    surface->Row(5)[5] = PixelOf(0, 0, 0);
    // This paint does reach BeginPaint, but the erase asked for was already used up, so the new
    // black dot has to survive.
    AutomationProcessEvents();
    EXPECT_EQ(probe.holds, 0);
    EXPECT_EQ(AutomationPixel(window, 5, 5), RGB(0, 0, 0));
    DestroyWindow(window);
}

TEST(PlatformWindow, ResizeKeepsTheSurfaceAndReportsTheSize) {
    StartLayer();
    HWND window = MakeProbeWindow("ResizeWindow");
    WindowSurface(window)->Row(3)[3] = PixelOf(255, 0, 0);
    // Forgets the sizes reported while the window was first shown.
    probe.sizes.clear();
    AutomationResizeClient(window, 400, 250);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 250);
    ASSERT_FALSE(probe.sizes.empty());
    // Looks at the last report only, as one resize may send several WM_SIZE messages.
    EXPECT_EQ(probe.sizes.back(), SIZE_RESTORED);

    AutomationMinimize(window);
    EXPECT_TRUE(IsIconic(window));
    ASSERT_FALSE(probe.sizes.empty());
    EXPECT_EQ(probe.sizes.back(), SIZE_MINIMIZED);
    // Restoring must send a WM_SIZE again, so a program that stopped work while minimised learns
    // that it can go on.
    AutomationRestore(window);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(probe.sizes.back(), SIZE_RESTORED);
    DestroyWindow(window);
}

// --- Owner-drawn buttons and input -----------------------------------------------------

namespace {

// Keeps each draw request as a pair, so that one comparison covers both why the button was drawn
// and how it should look.
struct ButtonProbe {
    std::vector<std::pair<UINT, UINT>> draws; // action, state
    std::vector<WPARAM> commands;
    int setCursors = 0;
};
ButtonProbe buttons;

LRESULT ButtonParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        EXPECT_EQ(item->CtlType, ODT_BUTTON);
        EXPECT_NE(item->hDC, nullptr);
        // Copies the two values out, since the structure belongs to the sender and is read only
        // during the message.
        buttons.draws.emplace_back(item->itemAction, item->itemState);
        return 0;
    }
    case WM_COMMAND: buttons.commands.push_back(wParam); return 0;
    case WM_SETCURSOR:
        ++buttons.setCursors;
        // Counted first and then passed on, so the default handling still takes place.
        DefWindowProc(window, message, wParam, lParam);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

TEST(PlatformWindow, OwnerDrawnButtonShowsThePressAndClicksOnRelease) {
    StartLayer();
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = ButtonParentProc;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "ButtonParent";
    ASSERT_TRUE(RegisterClass(&windowClass));
    HWND window = CreateWindow("ButtonParent", "Buttons", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // For a child window the menu argument carries the control id, hence the cast of 42. The
    // button covers x 10 to 42 and y 10 to 30 of the parent, so the point 20,15 used below lies
    // inside it.
    HWND button = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 32, 20,
                               window, reinterpret_cast<HMENU>(42), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GetDlgCtrlID(button), 42);
    EXPECT_EQ(GetParent(button), window);
    AutomationProcessEvents();
    ASSERT_FALSE(buttons.draws.empty());
    EXPECT_EQ(buttons.draws.back(), std::make_pair(ODA_DRAWENTIRE, 0u));

    buttons.draws.clear();
    buttons.setCursors = 0;
    AutomationMouseMove(window, 20, 15);
    EXPECT_GE(buttons.setCursors, 1) << "a child passes WM_SETCURSOR to its parent";
    AutomationMouseDown(window, 20, 15);
    ASSERT_FALSE(buttons.draws.empty());
    // Pressing only redraws the button as selected. The command has to wait for the release, which
    // first shows it unselected again.
    EXPECT_EQ(buttons.draws.back(), std::make_pair(ODA_SELECT, ODS_SELECTED));
    EXPECT_TRUE(buttons.commands.empty()) << "no click before the release";
    AutomationMouseUp(window, 20, 15);
    EXPECT_EQ(buttons.draws.back(), std::make_pair(ODA_SELECT, 0u));
    ASSERT_EQ(buttons.commands.size(), 1u);
    // The low word holds the control id and the high word the notification code.
    EXPECT_EQ(buttons.commands[0], MAKELONG(42, BN_CLICKED));

    // Disabled: drawn as such, and deaf to the mouse.
    buttons.draws.clear();
    buttons.commands.clear();
    // Changing the enabled state must by itself ask for a complete redraw, with no call to
    // InvalidateRect.
    EnableWindow(button, FALSE);
    AutomationProcessEvents();
    ASSERT_FALSE(buttons.draws.empty());
    EXPECT_EQ(buttons.draws.back(), std::make_pair(ODA_DRAWENTIRE, ODS_DISABLED));
    // Checks the Qt widget of the frame, since disabling the button must not spread to the window
    // around it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowTitle() == QStringLiteral("Buttons")) {
            EXPECT_TRUE(widget->isEnabled()) << "a disabled child leaves its frame usable";
        }
    }
    AutomationMouseClick(window, 20, 15);
    EXPECT_TRUE(buttons.commands.empty());
    DestroyWindow(window);
}

TEST(PlatformWindow, ChildGeometryAndCoordinates) {
    StartLayer();
    HWND window = MakeProbeWindow("GeometryWindow");
    HWND child = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0,
                              window, nullptr, nullptr, nullptr);
    // SWP_NOMOVE makes the call ignore the two zeros for the position; only the size 120 by 21 is
    // taken.
    SetWindowPos(child, nullptr, 0, 0, 120, 21, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HDWP batch = BeginDeferWindowPos(1);
    // DeferWindowPos may return a different handle, so the result replaces the old one. The new
    // place and size are checked only after EndDeferWindowPos, which applies the batch.
    batch = DeferWindowPos(batch, child, nullptr, 5, 7, 100, 21, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(EndDeferWindowPos(batch));
    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.bottom - rect.top, 21);
    EXPECT_EQ(rect.right - rect.left, 100);
    POINT point{0, 0};
    ClientToScreen(child, &point);
    POINT topOrigin{0, 0};
    ClientToScreen(window, &topOrigin);
    // Compares differences, because the place of the window on the screen isn't known. The child's
    // origin less the parent's must be its offset 5,7.
    EXPECT_EQ(point.x - topOrigin.x, 5);
    EXPECT_EQ(point.y - topOrigin.y, 7);
    ScreenToClient(window, &point);
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(point.y, 7);
    const POINT origin = WindowSurfaceOrigin(child);
    EXPECT_EQ(origin.x, 5);
    EXPECT_EQ(origin.y, 7);
    const PixelRect clip = WindowSurfaceClip(child);
    EXPECT_EQ(clip.left, 5);
    EXPECT_EQ(clip.top, 7);
    // Right and bottom lie one past the last pixel: 5 + 100 = 105 and 7 + 21 = 28.
    EXPECT_EQ(clip.right, 105);
    EXPECT_EQ(clip.bottom, 28);
    EXPECT_FALSE(WindowIsTopLevel(child));
    EXPECT_TRUE(WindowIsTopLevel(window));
    // Ties three system metrics together: they may change one by one only if this sum stays 21.
    EXPECT_EQ(GetSystemMetrics(SM_CYSIZE) + 3 * GetSystemMetrics(SM_CYFRAME) -
                  GetSystemMetrics(SM_CYBORDER),
              21);
    // Destroying the parent takes the child with it, and the old handle then has no surface.
    DestroyWindow(window);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(WindowSurface(window), nullptr);
}

TEST(PlatformWindow, CloseBoxDestroysByDefault) {
    StartLayer();
    HWND window = MakeProbeWindow("CloseWindow");
    probe.messages.clear();
    // Closes the window from the Qt side, as its close box would. The procedure doesn't handle
    // WM_CLOSE itself, so the default handling must destroy the window.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == QStringLiteral("Probe"))
            widget->close();
    AutomationProcessEvents();
    ASSERT_GE(probe.messages.size(), 2u);
    EXPECT_EQ(probe.messages[0], WM_CLOSE);
    // WM_CLOSE has to come first, but the place of WM_DESTROY is left open, as other messages may
    // arrive in between.
    EXPECT_NE(std::find(probe.messages.begin(), probe.messages.end(), WM_DESTROY),
              probe.messages.end());
    EXPECT_FALSE(IsWindow(window));
}

TEST(PlatformWindow, MessageLoopReturnsPostedMessagesThenQuits) {
    StartLayer();
    HWND window = MakeProbeWindow("LoopWindow");
    PostMessage(window, WM_USER + 5, 7, 8);
    // Asked for before the loop has fetched anything, yet the posted message must still come out
    // first. Only then does GetMessage return false, with the exit code 3 in wParam.
    PostQuitMessage(3);
    MSG message;
    ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_USER + 5);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    DestroyWindow(window);
}
