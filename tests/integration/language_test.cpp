// The language setting: detected from the locale's code page, changed in its dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/language.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "tests/support/icon_bar_probe.h"
#include "tests/support/program_fixture.h"

namespace {
// Both caption checks probe the client point (160, 10), so the font after detection and the font
// after a click in the dialog are read at the same place.
constexpr int CtfgButtonX = 160;
constexpr int ButtonRow = 10;

struct LocaleCase {
    const char* name;
    const char* locale;
    WindowsLanguage language;
    int captionCharSet;
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageDetection : public testing::TestWithParam<LocaleCase> {};

// The locale has to be in the environment before the program starts, because windowsLanguage is
// already expected to be settled when StartProgramForTest returns.
TEST_P(LanguageDetection, AShiftJisCodePageMeansJapaneseAndChoosesTheCaptionFont) {
    const LocaleCase& c = GetParam();
    setenv("LC_ALL", c.locale, 1);
    HWND mainWindow = StartProgramForTest();
    EXPECT_EQ(windowsLanguage, c.language);
    const std::optional<GdiCall> caption = CaptionDrawnAt(mainWindow, CtfgButtonX, ButtonRow);
    // Stops the test here when no caption was drawn at the point, since the next line dereferences
    // the optional.
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->fontCharSet, c.captionCharSet);
}

// German and the plain C locale expect the same result as American English: whatever is not
// Japanese falls back to English. The Japanese case names UTF-8, so the encoding suffix of the
// locale must not decide the language.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageDetection,
    testing::Values(LocaleCase{"Japanese", "ja_JP.UTF-8", WindowsLanguage::Japanese, 128},
                    LocaleCase{"AmericanEnglish", "en_US.UTF-8", WindowsLanguage::English, 255},
                    LocaleCase{"German", "de_DE.UTF-8", WindowsLanguage::English, 255},
                    LocaleCase{"Plain", "C", WindowsLanguage::English, 255}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

struct CheckedButtons {
    bool english = false;
    bool japanese = false;
};

// Opens the dialog, notes its checked buttons, runs the user's actions in it and, if the
// dialog is still open, closes it with the close box.
CheckedButtons RunLanguageDialog(HWND mainWindow, std::function<void(HWND)> actions = {}) {
    CheckedButtons atOpening;
    // Queued before the command is sent, because the script runs while SendCommand is still inside
    // the dialog. That also keeps the by-reference captures valid.
    AutomationQueueDialogScript([&](HWND dialog) {
        EXPECT_EQ(AutomationDialogCaption(dialog), "MS Windows in Use");
        // Read before the actions run, so that their clicks cannot alter the recorded opening
        // state.
        atOpening = {AutomationControlChecked(dialog, EnglishRadioId),
                     AutomationControlChecked(dialog, JapaneseRadioId)};
        if (actions) actions(dialog);
        if (AutomationDialogVisible(dialog)) AutomationPressCloseBox(dialog);
    });
    SendCommand(mainWindow, CommandLanguage);
    // A script left over would mean that the dialog did not open; the expectations inside it would
    // then not have run and atOpening would still hold two false values.
    EXPECT_EQ(AutomationPendingDialogScripts(), 0);
    return atOpening;
}

TEST(LanguageDialog, OpensWithTheCurrentSettingChecked) {
    HWND mainWindow = StartProgramForTest();
    // Assigned after the start, which sets the language from the locale and would overwrite an
    // earlier value.
    windowsLanguage = WindowsLanguage::English;
    CheckedButtons checked = RunLanguageDialog(mainWindow);
    EXPECT_TRUE(checked.english);
    EXPECT_FALSE(checked.japanese);
    windowsLanguage = WindowsLanguage::Japanese;
    checked = RunLanguageDialog(mainWindow);
    EXPECT_FALSE(checked.english);
    EXPECT_TRUE(checked.japanese);
}

TEST(LanguageDialog, AClickTakesEffectAtOnceAndTheCloseBoxKeepsIt) {
    HWND mainWindow = StartProgramForTest();
    windowsLanguage = WindowsLanguage::English;
    RunLanguageDialog(mainWindow, [](HWND dialog) {
        AutomationClickControl(dialog, JapaneseRadioId);
        EXPECT_EQ(windowsLanguage, WindowsLanguage::Japanese);
        EXPECT_TRUE(AutomationControlChecked(dialog, JapaneseRadioId));
        EXPECT_FALSE(AutomationControlChecked(dialog, EnglishRadioId));
    });
    // Checked again after the close box: closing does not roll the click back, and the caption is
    // now drawn with character set 128, as after a Japanese start.
    EXPECT_EQ(windowsLanguage, WindowsLanguage::Japanese);
    const std::optional<GdiCall> caption = CaptionDrawnAt(mainWindow, CtfgButtonX, ButtonRow);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->fontCharSet, 128);
}

TEST(LanguageDialog, EscapeDoesNotCloseItAndOkKeepsTheCheckedLanguage) {
    HWND mainWindow = StartProgramForTest();
    windowsLanguage = WindowsLanguage::Japanese;
    RunLanguageDialog(mainWindow, [](HWND dialog) {
        AutomationClickControl(dialog, EnglishRadioId);
        // Escape must leave the dialog open, so that Enter is what closes it. RunLanguageDialog
        // then finds it gone and skips the close box.
        AutomationPressEscape(dialog);
        EXPECT_TRUE(AutomationDialogVisible(dialog));
        AutomationPressEnter(dialog);
        EXPECT_FALSE(AutomationDialogVisible(dialog));
    });
    EXPECT_EQ(windowsLanguage, WindowsLanguage::English);
}

TEST(LanguageDialog, ADialogThatCannotBeShownIsReportedAndChangesNothing) {
    HWND mainWindow = StartProgramForTest();
    const ResourceTable& shipped = ProgramResources();
    // Static, like the table below, so that both outlive the test body: SetResourceTable receives
    // just an address.
    static std::vector<DialogTemplate> others;
    for (const DialogTemplate& dialog : shipped.dialogs)
        if (std::string(dialog.name) != "LANGSELECT_DLG") others.push_back(dialog);
    // Menus, bitmaps and icons are passed on unchanged, so the language dialog is the one resource
    // that cannot be found.
    static const ResourceTable withoutIt{shipped.menus, others, shipped.bitmaps, shipped.icons};
    SetResourceTable(&withoutIt);
    windowsLanguage = WindowsLanguage::Japanese;
    SendCommand(mainWindow, CommandLanguage);
    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Unable to display dialog");
    EXPECT_EQ(log[0].title, "System Error");
    EXPECT_EQ(log[0].flags, MB_SYSTEMMODAL | MB_ICONHAND);
    EXPECT_EQ(log[0].owner, nullptr);
    EXPECT_EQ(windowsLanguage, WindowsLanguage::Japanese);
}

} // namespace
