// The main window: menu greying, command dispatch, the splash picture's placement, the
// repaint hold, the icon bar's layout and shut-down.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "ctf/graph_state.h"
#include "graph/graph_snapshot.h"
#include "output/printing.h"
#include "platform/entry.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"
#include "tests/support/command_effects.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/program_fixture.h"

namespace {

// A 1000 x 700 client: the plot spans x 100..900 and y 116..490.
constexpr int Width = 1000;
constexpr int Height = 700;
// The menu test walks this whole list, so a command left out of it would go unchecked there,
// whether greyed or enabled.
constexpr UINT kAllCommands[] = {
    CommandSaveAs,       CommandPrinterSetup, CommandPrintZoom,    CommandPrint,
    CommandExit,         CommandCopy,         CommandDisplayMode,  CommandEmModels,
    CommandCtfG,         CommandCtfDf,        CommandZoomMode,     CommandZoomHorizontal,
    CommandZoomVertical, CommandDeleteMarker, CommandImageCapture, CommandBitmapViewer,
    CommandAbout,        CommandHowToUse,     CommandVersion,      CommandLanguage};
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The client area without its top 21 rows, which keeps the pixel counts to what is drawn lower
// down. NonWhitePixels subtracts the same 21, so the two numbers must change together.
constexpr RECT kGraphArea{0, 21, Width, Height};

HGDIOBJ AsObject(auto handle) {
    return reinterpret_cast<HGDIOBJ>(handle);
}

// Paints the surface white outside any WM_PAINT and leaves the program's own state alone. Whatever
// is not white afterwards was therefore drawn after the wipe, which is how the hold and shut-down
// tests tell a repaint from old pixels.
void WipeWindow(HWND mainWindow) {
    HDC dc = GetDC(mainWindow);
    const RECT all{0, 0, Width, Height};
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(mainWindow, dc);
}

// Counts by subtraction: the area holds 1000 * 679 = 679000 pixels, and the white ones are taken
// off. The result is meaningful only for a window started with a Width x Height client.
int NonWhitePixels(HWND mainWindow) {
    return Width * (Height - 21) - AutomationCountPixels(mainWindow, kWhite, kGraphArea);
}

// True only when all three handles are null, so its negation says merely that at least one is
// still set.
bool SplashHandlesCleared() {
    return !ShellState.splashBitmap && !ShellState.splashMemoryDc && !ShellState.splashWindowDc;
}

// The splash objects as they were, so that a test can ask the layer whether they still live.
struct SplashObjects {
    // The initialisers copy the handles at construction, so an object must be made before the
    // shut-down that clears ShellState; made later, it would hold only nulls.
    HBITMAP bitmap = ShellState.splashBitmap;
    HDC memoryDc = ShellState.splashMemoryDc;
    HDC windowDc = ShellState.splashWindowDc;
    // With no buffer GetObject returns the size it would need, and 0 for a handle that is no
    // bitmap, so the bitmap can be probed without reading it.
    bool Live() const {
        return GetObject(AsObject(bitmap), 0, nullptr) != 0 &&
               GetDeviceCaps(memoryDc, HORZRES) != 0 && GetDeviceCaps(windowDc, HORZRES) != 0;
    }
    // Not the opposite of Live: if just one or two of the three objects are gone, both functions
    // return false, so a partial release fails the tests.
    bool Freed() const {
        return GetObject(AsObject(bitmap), 0, nullptr) == 0 &&
               GetDeviceCaps(memoryDc, HORZRES) == 0 && GetDeviceCaps(windowDc, HORZRES) == 0;
    }
};

// --- Start-up ----------------------------------------------------------------------------

TEST(ShellStartUp, TheWindowTakesNinetyPercentOfTheScreenFivePercentInAndPrintingIsPrepared) {
    HWND mainWindow = StartProgramForTest(0, 0);
    RECT frame;
    GetWindowRect(mainWindow, &frame);
    // The figures fit a 1280 x 1024 screen with fractions cut off: 5% gives 64 and 51.2, so 51;
    // 90% gives 1152 and 921.6, so 921.
    EXPECT_EQ(frame.left, 64);
    EXPECT_EQ(frame.top, 51);
    EXPECT_EQ(frame.right - frame.left, 1152);
    EXPECT_EQ(frame.bottom - frame.top, 921);
    char title[64] = {};
    GetWindowText(mainWindow, title, sizeof title);
    EXPECT_STREQ(title, "Contrast Transfer Function");
    EXPECT_EQ(printSetup.lStructSize, 66u);
    EXPECT_EQ(printSetup.Flags, 2316u);
    EXPECT_EQ(printSetup.hwndOwner, mainWindow);
}

// --- Menu greying ------------------------------------------------------------------------

TEST(MainWindowMenu, BeforeTheFirstGraphOnlyTheGraphAndMarkerItemsAreGreyed) {
    HWND mainWindow = StartProgramForTest();
    AutomationOpenMenu(mainWindow);
    // Six of the twenty commands. The loop checks both directions, so an item missing from this
    // set must be enabled, not merely left unexamined.
    const std::set<UINT> greyed{CommandSaveAs,         CommandPrint,        CommandCopy,
                                CommandZoomHorizontal, CommandZoomVertical, CommandDeleteMarker};
    for (UINT command : kAllCommands)
        EXPECT_EQ(AutomationMenuItemEnabled(mainWindow, command), !greyed.contains(command))
            << command;
}

// One combination of marker flags and zoom direction, followed by the expected enabled state of
// the three items that depend on them.
struct MarkerCase {
    const char* name;
    int left, right;
    ZoomDirection direction;
    bool horizontal, vertical, deleteMarker;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in failure messages
// instead of the bytes of the struct.
void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name;
}

class MainWindowMenuWithGraph : public testing::TestWithParam<MarkerCase> {};

TEST_P(MainWindowMenuWithGraph, ZoomItemsFollowTheMarkersAndTheZoomDirection) {
    const MarkerCase& c = GetParam();
    HWND mainWindow = StartProgramForTest(Width, Height);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    // The flags are written straight into the state, so every combination can be had without
    // placing markers by mouse. This comes before the menu is opened, so that the items are judged
    // on the new state.
    MarkerState.leftMarkerSet = c.left;
    MarkerState.rightMarkerSet = c.right;
    DisplaySettings.zoomDirection = c.direction;
    AutomationOpenMenu(mainWindow);
    // With a graph drawn these must be enabled in every case, whatever the markers and the
    // direction are.
    for (UINT command : {101u, 104u, 106u})
        EXPECT_TRUE(AutomationMenuItemEnabled(mainWindow, command)) << command;
    EXPECT_EQ(AutomationMenuItemEnabled(mainWindow, CommandZoomHorizontal), c.horizontal);
    EXPECT_EQ(AutomationMenuItemEnabled(mainWindow, CommandZoomVertical), c.vertical);
    EXPECT_EQ(AutomationMenuItemEnabled(mainWindow, CommandDeleteMarker), c.deleteMarker);
}

// The table's rule: a zoom item needs both markers and its own direction, while deleting needs
// just one marker. RightOnly, for example, has the direction Vertical and still expects Vertical
// greyed, but Delete Marker enabled.
INSTANTIATE_TEST_SUITE_P(
    MarkerStates, MainWindowMenuWithGraph,
    testing::Values(MarkerCase{"None", 0, 0, ZoomDirection::Horizontal, false, false, false},
                    MarkerCase{"LeftOnly", 1, 0, ZoomDirection::Horizontal, false, false, true},
                    MarkerCase{"RightOnly", 0, 1, ZoomDirection::Vertical, false, false, true},
                    MarkerCase{"BothHorizontal", 1, 1, ZoomDirection::Horizontal, true, false,
                               true},
                    MarkerCase{"BothVertical", 1, 1, ZoomDirection::Vertical, false, true, true}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

// --- Command dispatch ----------------------------------------------------------------------

struct RoutingCase {
    const char* name;
    int command;
    // The whole text is compared, each effect ending in "; ", so an additional effect fails the
    // case just as a missing one does.
    const char* effects;
};

void PrintTo(const RoutingCase& c, std::ostream* out) {
    *out << c.name;
}

class MainWindowCommandRouting : public testing::TestWithParam<RoutingCase> {};

TEST_P(MainWindowCommandRouting, EachNumberReachesItsOperation) {
    const RoutingCase& c = GetParam();
    HWND mainWindow = StartProgramForTest(Width, Height);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    if (c.command == CommandZoomVertical) DisplaySettings.zoomDirection = ZoomDirection::Vertical;
    // Both points lie inside the plot, which spans x 100..900 and y 116..490, so that the zoom and
    // delete cases have markers to work on; those cases expect "markers deleted" in their effects.
    AutomationMouseClick(mainWindow, 300, 200);
    AutomationMouseClick(mainWindow, 700, 400, true);
    // The high word as an accelerator sends it.
    EXPECT_EQ(EffectsOfCommand(mainWindow, c.command, 1), c.effects);
}

// Exit is the one command of kAllCommands not listed here. It ends the program rather than leaving
// an effect to compare, and has tests of its own.
INSTANTIATE_TEST_SUITE_P(
    Commands, MainWindowCommandRouting,
    testing::Values(
        RoutingCase{"SaveAs", CommandSaveAs, "save dialog; "},
        RoutingCase{"PrinterSetup", CommandPrinterSetup, "print dialog; "},
        RoutingCase{"PrintZoom", CommandPrintZoom, "dialog Print Zoom; "},
        RoutingCase{"Print", CommandPrint, "print dialog; "},
        RoutingCase{"Copy", CommandCopy, "clipboard; "},
        RoutingCase{"DisplayMode", CommandDisplayMode, "dialog Display Mode; "},
        RoutingCase{"EmModels", CommandEmModels, "dialog Electron Microscopes; "},
        RoutingCase{"CtfG", CommandCtfG, "dialog CTF(G^-1); "},
        RoutingCase{"CtfDf", CommandCtfDf, "dialog CTF(DF); "},
        RoutingCase{"ZoomMode", CommandZoomMode, "dialog Zoom Mode; "},
        RoutingCase{"Horizontal", CommandZoomHorizontal, "horizontal zoom; markers deleted; "},
        RoutingCase{"Vertical", CommandZoomVertical, "vertical zoom; markers deleted; "},
        RoutingCase{"DeleteMarker", CommandDeleteMarker, "markers deleted; "},
        RoutingCase{"ImageCapture", CommandImageCapture,
                    "box Error: Cannot execute GRABELO.EXE.; "},
        RoutingCase{"BitmapViewer", CommandBitmapViewer,
                    "box Error: Cannot execute VISTOMO.EXE.; "},
        RoutingCase{"About", CommandAbout, "box About: *** Contrast Transfer Function ***; "},
        RoutingCase{"HowToUse", CommandHowToUse, "box How to Use: *******  COMMANDS  *******; "},
        RoutingCase{"Version", CommandVersion, "box Version: Contrast Transfer Function; "},
        RoutingCase{"Language", CommandLanguage, "dialog MS Windows in Use; "}),
    [](const testing::TestParamInfo<RoutingCase>& info) { return info.param.name; });

TEST(MainWindowCommands, NumbersOutsideTheTableAreIgnored) {
    HWND mainWindow = StartProgramForTest();
    // 0x650000 carries Save As (101) in the high word only.
    const WPARAM numbers[] = {0x0, 100, 120, 170, 175, 179, 181, 0xFFFF, 0x650000};
    const std::string effects = CommandEffects().Of([&] {
        for (WPARAM number : numbers)
            EXPECT_EQ(SendMessage(mainWindow, WM_COMMAND, number, 0), 0) << number;
    });
    EXPECT_EQ(effects, "");
    // Handles still set show that none of the numbers was taken for Exit, which would have cleared
    // them.
    EXPECT_FALSE(SplashHandlesCleared());
}

TEST(MainWindowCommands, ExitWithANotificationCodeInTheHighWordStillExits) {
    HWND mainWindow = StartProgramForTest();
    // WM_COMMAND carries the command in the low word and a notification code in the high word; a
    // dispatcher that compared the whole value would miss this Exit.
    SendMessage(mainWindow, WM_COMMAND, MAKELONG(CommandExit, EN_CHANGE), 0);
    // Stops the test before the loop is entered if Exit did nothing, since a message loop without
    // a quit message would go on waiting.
    ASSERT_TRUE(SplashHandlesCleared());
    EXPECT_EQ(RunMessageLoop(), 0);
}

// --- Splash picture ------------------------------------------------------------------------

std::vector<GdiCall> SplashCopies() {
    std::vector<GdiCall> copies;
    // The splash is recognised by its size, 253 x 187, among the logged copies to a window. The
    // log must have been started before the drawing in question, or the result is empty.
    for (const GdiCall& call : AutomationGdiLog())
        if (call.kind == GdiCall::Kind::Blit && call.onWindow && call.x2 == 253 && call.y2 == 187)
            copies.push_back(call);
    return copies;
}

void ExpectCopiesAt(const std::vector<GdiCall>& copies, int x, int y) {
    // Without this an empty list would pass, as the loop below would compare nothing.
    ASSERT_FALSE(copies.empty());
    for (const GdiCall& copy : copies) {
        EXPECT_EQ(copy.x, x);
        EXPECT_EQ(copy.y, y);
    }
}

// Every sampled pixel of the picture that falls on the client area below the icon bar
// shows on the surface at the picture's place.
void ExpectSplashShownAt(HWND mainWindow, int x, int y) {
    // A fresh copy from the resources serves as the reference, so the comparison does not rely on
    // the bitmap the program itself holds.
    HBITMAP picture = LoadBitmap(ShellState.instance, "IBMP_1");
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, AsObject(picture));
    int compared = 0;
    for (int py = 0; py < 187; py += 7) {
        for (int px = 0; px < 253; px += 5) {
            const int sx = x + px, sy = y + py;
            // Skips samples right of or below the client area and those in the rows above 24.
            // There is no test for negative positions, so x and y must not be below zero.
            if (sx >= ShellState.clientWidth || sy >= ShellState.clientHeight || sy < 24) continue;
            ASSERT_EQ(AutomationPixel(mainWindow, sx, sy), GetPixel(memory, px, py))
                << "picture pixel " << px << "," << py;
            ++compared;
        }
    }
    // Guards against a pass in which nearly every sample was skipped. The smallest case, a 200 x
    // 150 client with the picture at 0,0, still compares 40 columns by 18 rows, 720 pixels.
    EXPECT_GT(compared, 100);
    // The context goes first, because a bitmap cannot be deleted while it is selected into one.
    DeleteDC(memory);
    DeleteObject(AsObject(picture));
}

TEST(SplashPicture, AtCreationItGoesToThePlainCentreEvenPartlyOffTheClientArea) {
    // Static, so that the argument count and strings outlive the call that receives them.
    static int argc = 1;
    static char programName[] = "orvalis-test";
    static char* argv[] = {programName, nullptr};
    HINSTANCE instance = PlatformStart(argc, argv);
    // The screen size and the log have to be in place before StartProgram, because the copy under
    // test is made while the window is being created; a log started afterwards would miss it.
    AutomationSetScreenSize(240, 200);
    SetResourceTable(&ProgramResources());
    AutomationStartGdiLog();
    HWND mainWindow = StartProgram(instance, SW_SHOWNORMAL);
    ASSERT_NE(mainWindow, nullptr);
    RECT client;
    GetClientRect(mainWindow, &client);
    ASSERT_LT(client.right, 254);
    const std::vector<GdiCall> copies = SplashCopies();
    ASSERT_FALSE(copies.empty());
    // 126 and 93 are half of 253 and 187, rounded down. A client 210 wide, for example, gives 105
    // - 126 = -21: at creation the position is not held at zero, unlike in the later paints.
    EXPECT_EQ(copies.front().x, client.right / 2 - 126);
    EXPECT_EQ(copies.front().y, client.bottom / 2 - 93);
    EXPECT_LT(copies.front().x, 0);
}

struct SplashCase {
    int clientWidth, clientHeight;
    int x, y;
};

void PrintTo(const SplashCase& c, std::ostream* out) {
    *out << c.clientWidth << "x" << c.clientHeight;
}

class SplashPlacement : public testing::TestWithParam<SplashCase> {};

TEST_P(SplashPlacement, PaintAndMoveCentreEachAxisThatIsLongEnoughAndStartOthersAtZero) {
    const SplashCase& c = GetParam();
    HWND mainWindow = StartProgramForTest(c.clientWidth, c.clientHeight);
    // The expected positions are worked out from these sizes, so a window that came out
    // differently stops the test here.
    ASSERT_EQ(ShellState.clientWidth, c.clientWidth);
    ASSERT_EQ(ShellState.clientHeight, c.clientHeight);
    AutomationStartGdiLog();

    AutomationExpose(mainWindow);
    AutomationProcessEvents();
    ExpectCopiesAt(SplashCopies(), c.x, c.y);
    ExpectSplashShownAt(mainWindow, c.x, c.y);

    // Drops the copies made by the exposure; otherwise they would satisfy the check below even if
    // the move drew nothing.
    AutomationClearGdiLog();
    AutomationMoveWindow(mainWindow, 30, 40);
    AutomationProcessEvents();
    ExpectCopiesAt(SplashCopies(), c.x, c.y);
}

// The sizes lie on both sides of the limit. Width 254 gives 127 - 126 = 1, while 250 would give -1
// and starts at 0; height 188 gives 94 - 93 = 1, while 184 would give -1 and starts at 0. In the
// last case both axes are too short.
INSTANTIATE_TEST_SUITE_P(ClientSizes, SplashPlacement,
                         testing::Values(SplashCase{250, 500, 0, 157}, SplashCase{254, 500, 1, 157},
                                         SplashCase{600, 184, 174, 0}, SplashCase{600, 188, 174, 1},
                                         SplashCase{200, 150, 0, 0}),
                         [](const testing::TestParamInfo<SplashCase>& info) {
                             return "Client" + std::to_string(info.param.clientWidth) + "x" +
                                    std::to_string(info.param.clientHeight);
                         });

// --- Repaint hold --------------------------------------------------------------------------

TEST(RepaintHold, AfterAMenuWasBrowsedOnePaintIsPassedOverAndTheNextRepaintsGraphAndMarkers) {
    HWND mainWindow = StartProgramForTest(Width, Height);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    const int graphOnly = NonWhitePixels(mainWindow);
    AutomationMouseClick(mainWindow, 300, 300);
    // Forces a full repaint before counting, so that the figure comes from the same kind of
    // drawing as the one it is compared with at the end.
    InvalidateRect(mainWindow, nullptr, TRUE);
    UpdateWindow(mainWindow);
    const int withMarker = NonWhitePixels(mainWindow);
    // The marker must add pixels, or the last check could not tell a repaint of graph and markers
    // from one of the graph alone.
    ASSERT_GT(withMarker, graphOnly);

    AutomationHighlightMenuItem(mainWindow, CommandCtfG);
    ASSERT_EQ(ShellState.repaintHold, 1);
    WipeWindow(mainWindow);
    InvalidateRect(mainWindow, nullptr, TRUE);
    // This paint uses up the hold: it resets the flag to 0 and draws nothing, so the wiped surface
    // stays white.
    UpdateWindow(mainWindow);
    EXPECT_EQ(ShellState.repaintHold, 0);
    EXPECT_EQ(NonWhitePixels(mainWindow), 0);

    // Nothing is invalidated again here. UpdateWindow sends WM_PAINT only while an update region
    // is left, so the paint that was passed over must have kept its region pending for this one.
    UpdateWindow(mainWindow);
    EXPECT_EQ(NonWhitePixels(mainWindow), withMarker);
}

TEST(RepaintHold, AResizeRestoresAHeldGraphAndClearsTheHold) {
    HWND mainWindow = StartProgramForTest(Width, Height);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    const int graph = NonWhitePixels(mainWindow);
    ShellState.repaintHold = 1;
    WipeWindow(mainWindow);
    // Sent directly with the size the window already has, so that the WM_SIZE handling is tested
    // without a real change of size.
    SendMessage(mainWindow, WM_SIZE, SIZE_RESTORED, MAKELONG(Width, Height));
    EXPECT_EQ(ShellState.repaintHold, 0);
    EXPECT_EQ(NonWhitePixels(mainWindow), graph);
}

// --- Icon bar layout -----------------------------------------------------------------------

int IconBarWidth() {
    RECT bar;
    // GetWindowRect includes the bar's own borders, which is why the tests add two border widths
    // to the client width.
    GetWindowRect(ShellState.iconBarWindow, &bar);
    return bar.right - bar.left;
}

TEST(IconBarLayout, TheBarSpansTheClientWidthExceptWhileMinimised) {
    HWND mainWindow = StartProgramForTest(Width, Height);
    ASSERT_NE(ShellState.iconBarWindow, nullptr);
    const int borders = 2 * GetSystemMetrics(SM_CXBORDER);
    EXPECT_EQ(IconBarWidth(), Width + borders);
    RECT bar;
    GetWindowRect(ShellState.iconBarWindow, &bar);
    EXPECT_EQ(bar.bottom - bar.top, GetSystemMetrics(SM_CYSIZE) + 3 * GetSystemMetrics(SM_CYFRAME) -
                                        GetSystemMetrics(SM_CYBORDER));

    // The resize to 700 happens while the window is minimised, so the bar is expected to keep the
    // width that belongs to the old client of 1000.
    AutomationMinimize(mainWindow);
    AutomationResizeClient(mainWindow, 700, 500);
    AutomationProcessEvents();
    EXPECT_EQ(IconBarWidth(), Width + borders);

    AutomationRestore(mainWindow);
    AutomationProcessEvents();
    // Compared with the width the program has recorded, not with a fixed 700, so the check holds
    // for whatever size the restore brings.
    EXPECT_EQ(IconBarWidth(), ShellState.clientWidth + borders);
}

// --- Shut-down -----------------------------------------------------------------------------

TEST(ShellShutDown, ExitFreesTheSplashKeepsTheWindowAndEndsTheLoopWithZero) {
    HWND mainWindow = StartProgramForTest();
    const SplashObjects splash;
    // Shows that the handles were valid beforehand; without it Freed would also be true for
    // objects that never existed.
    ASSERT_TRUE(splash.Live());
    SendMessage(mainWindow, WM_COMMAND, CommandExit, 0);
    ASSERT_TRUE(SplashHandlesCleared());
    EXPECT_TRUE(splash.Freed());
    // Exit ends the loop but does not destroy the window, in contrast to WM_CLOSE in the next
    // test.
    EXPECT_TRUE(IsWindow(mainWindow));
    EXPECT_EQ(RunMessageLoop(), 0);
}

TEST(ShellShutDown, ClosingTheWindowDestroysItAndFreesTheSplash) {
    HWND mainWindow = StartProgramForTest();
    const SplashObjects splash;
    SendMessage(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(mainWindow));
    ASSERT_TRUE(SplashHandlesCleared());
    EXPECT_TRUE(splash.Freed());
    EXPECT_EQ(RunMessageLoop(), 0);
}

TEST(ShellShutDown, WithAGraphExitFreesTheSnapshot) {
    HWND mainWindow = StartProgramForTest(Width, Height);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    SendMessage(mainWindow, WM_COMMAND, CommandExit, 0);
    // Possible because the window outlives Exit. On the white surface a snapshot that was still
    // held would show up as soon as it was restored, so a count of zero means that nothing was
    // left to draw.
    WipeWindow(mainWindow);
    RestoreGraphSnapshot();
    EXPECT_EQ(NonWhitePixels(mainWindow), 0);
    EXPECT_EQ(RunMessageLoop(), 0);
}

} // namespace
