// The icon bar: its pictures in each state, its commands, and the hover captions.
#include <gtest/gtest.h>

#include <string>

#include "app/icon_bar.h"
#include "app/language.h"
#include "state/shell_state.h"
#include "tests/support/command_effects.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/icon_bar_probe.h"
#include "tests/support/program_fixture.h"

namespace {

// Starts a fresh 1000 by 700 program window for each test, drives it with simulated mouse events
// and checks what the user would see or trigger. Bar places are addressed by index: 1 to 7 are
// buttons, while 0 and 8 stay inactive and do nothing. Clicks are judged by a text of recorded
// effects, hovering by the text drawn meanwhile. Save As, Print and Copy (1 to 3) answer only once
// a graph has been drawn, so tests that need them draw one first.
constexpr int Width = 1000;
constexpr int Height = 700;
constexpr int ButtonRow = 10;

// The width is capped at 32, so the point lies at most 16 pixels from the left edge even in a
// wider place. A place at left 144 and 32 wide gives 144 + 16 = 160.
int ButtonCentre(int index) {
    const ButtonPlace place = IconButtonPlace(index);
    return place.left + std::min(place.width, 32) / 2;
}

// Only effects that occur while the click runs are recorded. A click that does nothing gives an
// empty text, and each effect in the expected texts ends with "; ".
std::string EffectsOfClick(HWND mainWindow, int x, int y) {
    return CommandEffects().Of([&] { AutomationMouseClick(mainWindow, x, y); });
}

// No caption drawn becomes an empty text, so a test can compare every point with a plain string.
std::string CaptionAt(HWND mainWindow, int x, int y) {
    const std::optional<GdiCall> caption = CaptionDrawnAt(mainWindow, x, y);
    return caption ? caption->text : "";
}

TEST(IconBar, BeforeTheFirstGraphSaveAsPrintAndCopyAreInactiveAndDoNothing) {
    HWND mainWindow = StartProgramForTest(Width, Height);
    const char* expected[] = {"inactive", "inactive", "inactive", "inactive", "up",
                              "up",       "up",       "up",       "inactive"};
    for (int index = 0; index < 9; ++index)
        EXPECT_EQ(PictureShown(mainWindow, index), expected[index]) << index;
    // These three are both clicked and hovered, because an inactive button must neither run its
    // command nor show a caption.
    for (int index = 1; index <= 3; ++index) {
        EXPECT_EQ(EffectsOfClick(mainWindow, ButtonCentre(index), ButtonRow), "") << index;
        EXPECT_EQ(CaptionAt(mainWindow, ButtonCentre(index), ButtonRow), "") << index;
    }
}

TEST(IconBar, AfterTheFirstGraphAndAPaintSaveAsPrintAndCopyShowTheirUpPictures) {
    HWND mainWindow = StartProgramForTest(Width, Height);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    for (int index = 1; index <= 7; ++index)
        EXPECT_EQ(PictureShown(mainWindow, index), "up") << index;
    // The two outer places are checked apart from the loop, since a graph must not activate them.
    EXPECT_EQ(PictureShown(mainWindow, 0), "inactive");
    EXPECT_EQ(PictureShown(mainWindow, 8), "inactive");
}

TEST(IconBar, APressedButtonShowsItsDownPictureUntilReleasedAndRedrawnAfterItsCommand) {
    HWND mainWindow = StartProgramForTest(Width, Height);
    const int x = ButtonCentre(4);
    // Press and release are sent separately so that the down picture can be read in between. The
    // recorder surrounds the release alone, which ties the dialog to letting go of the button.
    AutomationMouseDown(mainWindow, x, ButtonRow);
    EXPECT_EQ(PictureShown(mainWindow, 4), "down");
    const std::string effects =
        CommandEffects().Of([&] { AutomationMouseUp(mainWindow, x, ButtonRow); });
    EXPECT_EQ(effects, "dialog Display Mode; ");
    EXPECT_EQ(PictureShown(mainWindow, 4), "up");
}

struct ButtonCase {
    const char* name;
    int index;
    const char* effects;
};

// GoogleTest finds this overload by argument type and shows the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class IconBarButton : public testing::TestWithParam<ButtonCase> {};

// The button sends the same command number as the menu item: same effects either way.
TEST_P(IconBarButton, DoesWhatTheMenuCommandDoes) {
    const ButtonCase& c = GetParam();
    HWND mainWindow = StartProgramForTest(Width, Height);
    // Without this graph, the Save As, Print and Copy cases would give no effects.
    DrawGraphAsUser(mainWindow, CommandCtfG);
    EXPECT_EQ(EffectsOfClick(mainWindow, ButtonCentre(c.index), ButtonRow), c.effects);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, IconBarButton,
    testing::Values(ButtonCase{"Gap", 0, ""}, ButtonCase{"SaveAs", 1, "save dialog; "},
                    ButtonCase{"Print", 2, "print dialog; "}, ButtonCase{"Copy", 3, "clipboard; "},
                    ButtonCase{"Modes", 4, "dialog Display Mode; "},
                    ButtonCase{"CtfG", 5, "dialog CTF(G^-1); "},
                    ButtonCase{"EmModels", 6, "dialog Electron Microscopes; "},
                    ButtonCase{"CtfDf", 7, "dialog CTF(DF); "}, ButtonCase{"Space", 8, ""}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

int GraphInk(HWND mainWindow) {
    // The area begins at y 21, leaving out the bar, whose pictures would otherwise add to the
    // count. It holds 1000 * 679 = 679000 pixels, so 670000 white ones would mean 9000 of ink.
    const RECT graphArea{0, 21, Width, Height};
    return Width * (Height - 21) - AutomationCountPixels(mainWindow, RGB(255, 255, 255), graphArea);
}

TEST(IconBar, TheGraphDrawnFromTheButtonEqualsTheOneFromTheMenu) {
    HWND mainWindow = StartProgramForTest(Width, Height);
    // The script has to be queued before the click, because the click itself opens the dialog that
    // the script accepts with Enter.
    AutomationQueueDialogScript([](HWND dialog) { AutomationPressEnter(dialog); });
    AutomationMouseClick(mainWindow, ButtonCentre(5), ButtonRow);
    AutomationProcessEvents();
    ASSERT_EQ(ShellState.graphShown, 1);
    // Both results are taken before the menu command draws again. Ink compares only how many
    // pixels are coloured, so the samples are compared as well.
    const int buttonInk = GraphInk(mainWindow);
    const auto buttonSamples = GraphState.ctfSamples;
    DrawGraphAsUser(mainWindow, CommandCtfG);
    EXPECT_EQ(GraphInk(mainWindow), buttonInk);
    EXPECT_EQ(GraphState.ctfSamples, buttonSamples);
}

// The points sit on the column edges: columns are 32 pixels wide from x 16, with the left edge
// included and the right excluded. Thus 47 is still Save As, 48 is Print, and 239 is the last x
// with a caption.
struct HoverCase {
    int x, y;
    const char* caption;
};

void PrintTo(const HoverCase& c, std::ostream* out) {
    *out << c.x << "," << c.y;
}

class HoverCaption : public testing::TestWithParam<HoverCase> {};

TEST_P(HoverCaption, NamesTheButtonColumnUnderTheMouseOnceAGraphIsShown) {
    const HoverCase& c = GetParam();
    HWND mainWindow = StartProgramForTest(Width, Height);
    // The graph makes the first three buttons active; before it their captions are empty.
    DrawGraphAsUser(mainWindow, CommandCtfG);
    EXPECT_EQ(CaptionAt(mainWindow, c.x, c.y), c.caption);
}

// The buttons' row is y 2 to 21 (below the one-pixel border).
INSTANTIATE_TEST_SUITE_P(Points, HoverCaption,
                         testing::Values(HoverCase{15, 10, ""}, HoverCase{16, 10, "Save As"},
                                         HoverCase{47, 10, "Save As"}, HoverCase{48, 10, "Print"},
                                         HoverCase{80, 10, "Copy"}, HoverCase{112, 10, "Modes"},
                                         HoverCase{144, 10, "CTF(1/g)"},
                                         HoverCase{176, 10, "EM Models"},
                                         HoverCase{239, 10, "CTF(df)"}, HoverCase{240, 10, ""},
                                         HoverCase{150, 1, ""}, HoverCase{150, 2, "CTF(1/g)"},
                                         HoverCase{150, 21, "CTF(1/g)"}, HoverCase{150, 22, ""}),
                         [](const testing::TestParamInfo<HoverCase>& info) {
                             // Appended rather than prefixed, which GCC 12 at -O3 misreads
                             // as an overlapping copy.
                             std::string name = "X";
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so the point 16,10 becomes X16Y10.
                             name += std::to_string(info.param.x);
                             name += 'Y';
                             name += std::to_string(info.param.y);
                             return name;
                         });

TEST(HoverCaptions, LeavingAButtonErasesItsCaptionInWhite) {
    HWND mainWindow = StartProgramForTest(Width, Height);
    // This hover is a required step: it draws the caption that the next move has to erase.
    ASSERT_EQ(CaptionAt(mainWindow, ButtonCentre(5), ButtonRow), "CTF(1/g)");
    // Moving to x 600, beyond the buttons, must draw exactly one text: the old caption at its old
    // x, now in white. The stored caption text itself is not cleared.
    const std::vector<GdiCall> texts = TextsDrawnWhileHovering(mainWindow, 600, ButtonRow);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "CTF(1/g)");
    EXPECT_EQ(texts[0].textColour, RGB(255, 255, 255));
    EXPECT_EQ(texts[0].x, 256);
    EXPECT_EQ(std::string(hoverCaption), "CTF(1/g)");
}

struct FontCase {
    const char* name;
    WindowsLanguage language;
    const char* face;
    int charSet;
    int y;
};

void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.name;
}

class HoverCaptionFont : public testing::TestWithParam<FontCase> {};

TEST_P(HoverCaptionFont, FollowsTheLanguageSetting) {
    const FontCase& c = GetParam();
    HWND mainWindow = StartProgramForTest(Width, Height);
    // The language changes after the program has started, so the caption must follow the setting
    // in force when it is drawn.
    windowsLanguage = c.language;
    const std::optional<GdiCall> caption = CaptionDrawnAt(mainWindow, ButtonCentre(5), ButtonRow);
    // The caption is dereferenced below, so the test must stop here if none was drawn.
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "CTF(1/g)");
    EXPECT_EQ(caption->fontFace, c.face);
    EXPECT_EQ(caption->fontCharSet, c.charSet);
    EXPECT_EQ(caption->fontHeight, 12);
    EXPECT_EQ(caption->x, 256);
    EXPECT_EQ(caption->y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HoverCaptionFont,
    testing::Values(FontCase{"English", WindowsLanguage::English, "Helv", 255, 4},
                    FontCase{"Japanese", WindowsLanguage::Japanese, JapaneseFaceName, 128, 4}),
    [](const testing::TestParamInfo<FontCase>& info) { return info.param.name; });

} // namespace
