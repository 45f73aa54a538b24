// What the 16-bit build does differently: the language from system.ini and a probe font,
// the caption font, no thread priorities, WinExec companions and its version text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/language.h"
#include "resources/command_ids.h"
#include "tests/support/caption_legibility.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/icon_bar_probe.h"
#include "tests/support/print_checks.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// The height in the client area at which the mouse hovers over the icon bar.
constexpr int ButtonRow = 10;

// A Windows directory and a font set of the test's own, made before the program starts.
class Quenmar : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/quenmar-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
        // Tests write their files into this folder before they start the program, which looks
        // there for system.ini.
        setenv("WINDIR", name, 1);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program can read it.
    void WriteSystemIni(const std::string& text) { std::ofstream(folder_ / "system.ini") << text; }
    // Leaves the program the Latin fonts only: no font can show Shift-JIS.
    void HideJapaneseFonts() {
        // The configuration names a single font directory and keeps its cache in the test's
        // folder, so the fonts installed elsewhere are not offered and the cache goes away with
        // the folder.
        const fs::path config = folder_ / "fonts.conf";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                 "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>"
                              << (folder_ / "cache").string() << "</cachedir>\n</fontconfig>\n";
        // Must be set before the program starts, because Fontconfig reads the variable when it
        // loads its configuration. setenv copies the text, so the local path may end here.
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
    }
    const fs::path& Folder() const { return folder_; }

  private:
    fs::path folder_;
};

// A null systemIni means that no file is written at all, which differs from a file without the
// key.
struct IniCase {
    const char* name;
    const char* systemIni;
    bool japaneseFonts;
    WindowsLanguage language;
};

void PrintTo(const IniCase& c, std::ostream* out) {
    *out << c.name;
}

class QuenmarLanguage : public Quenmar, public testing::WithParamInterface<IniCase> {};

// LC_ALL is set to the language that is not expected, so a program that followed the locale would
// fail in every case.
TEST_P(QuenmarLanguage, ComesFromTheCodePageOfSystemIniOrElseFromTheProbeFont) {
    const IniCase& c = GetParam();
    if (c.systemIni) WriteSystemIni(c.systemIni);
    if (!c.japaneseFonts) HideJapaneseFonts();
    // The locale is not consulted by this build.
    setenv("LC_ALL", c.language == WindowsLanguage::Japanese ? "en_US.UTF-8" : "ja_JP.UTF-8", 1);
    // Comes last, since the file, the fonts and the locale all have to be in place when the
    // language is determined.
    StartProgramForTest();
    EXPECT_EQ(windowsLanguage, c.language);
}

// A codepage key in [boot.description] decides alone: 932 gives Japanese even without a Japanese
// font, and text after the number does no harm. An empty value still counts as a key and gives
// English although the font is there. Only without the key does the font decide, and a key in
// [boot] counts as none, so 437 there still ends in Japanese.
INSTANTIATE_TEST_SUITE_P(
    SystemIni, QuenmarLanguage,
    testing::Values(
        IniCase{"CodePage932", "[boot.description]\ncodepage=932\n", true,
                WindowsLanguage::Japanese},
        IniCase{"CodePage932WithoutJapaneseFont", "[boot.description]\ncodepage=932\n", false,
                WindowsLanguage::Japanese},
        IniCase{"CodePage932AndMore", "[boot.description]\ncodepage=932 (Japan)\n", true,
                WindowsLanguage::Japanese},
        IniCase{"CodePage437", "[boot.description]\ncodepage=437\n", true,
                WindowsLanguage::English},
        IniCase{"CodePage850", "[boot]\nshell=progman.exe\n[boot.description]\ncodepage=850\n",
                true, WindowsLanguage::English},
        IniCase{"EmptyValue", "[boot.description]\ncodepage=\n", true, WindowsLanguage::English},
        IniCase{"NoKeyWithJapaneseFont", "[boot.description]\nkeyboard.typ=Enhanced\n", true,
                WindowsLanguage::Japanese},
        IniCase{"NoKeyWithoutJapaneseFont", "[boot.description]\nkeyboard.typ=Enhanced\n", false,
                WindowsLanguage::English},
        IniCase{"KeyInAnotherSection", "[boot]\ncodepage=437\n", true, WindowsLanguage::Japanese},
        IniCase{"NoFileWithoutJapaneseFont", nullptr, false, WindowsLanguage::English}),
    [](const testing::TestParamInfo<IniCase>& info) { return info.param.name; });

// Names on Windows ignore case: the code page of SYSTEM.INI says English although the
// Japanese probe font alone would say Japanese.
class QuenmarSystemIniName : public Quenmar, public testing::WithParamInterface<const char*> {};

// The folder holds just this one file, so on a file system that tells case apart an exact search
// for one spelling would miss the others.
TEST_P(QuenmarSystemIniName, IsFoundWhateverItsCase) {
    std::ofstream(Folder() / GetParam()) << "[boot.description]\ncodepage=437\n";
    StartProgramForTest();
    EXPECT_EQ(windowsLanguage, WindowsLanguage::English);
}

INSTANTIATE_TEST_SUITE_P(Names, QuenmarSystemIniName,
                         testing::Values("SYSTEM.INI", "System.Ini", "system.ini"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // GoogleTest allows only letters, digits and underscores in such
                             // names, so the dot is taken out: System.Ini becomes SystemIni. The
                             // three results still differ by case.
                             std::string name = info.param;
                             name.erase(name.find('.'), 1);
                             return name;
                         });

// A Windows directory longer than the 128-byte buffer holds no file that is read: its
// system.ini says English, but the probe font's default rules.
TEST_F(Quenmar, AWindowsDirectoryTooLongForTheBufferIsOneWithoutSystemIni) {
    // The name alone is 130 characters, so the path exceeds 128 bytes wherever the folder is, yet
    // it stays within the usual 255-byte limit for one file name.
    const fs::path directory = Folder() / std::string(130, 'w');
    fs::create_directory(directory);
    std::ofstream(directory / "system.ini") << "[boot.description]\ncodepage=437\n";
    // Replaces the folder that SetUp had named.
    setenv("WINDIR", directory.c_str(), 1);
    StartProgramForTest();
    EXPECT_EQ(windowsLanguage, WindowsLanguage::Japanese);
}

// The face, character set and vertical position are those expected of the caption in the given
// language.
struct CaptionCase {
    const char* name;
    WindowsLanguage language;
    const char* face;
    int charSet;
    int y;
};

void PrintTo(const CaptionCase& c, std::ostream* out) {
    *out << c.name;
}

class QuenmarCaption : public Quenmar, public testing::WithParamInterface<CaptionCase> {};

// Text, height and x are the same in both languages; face, character set and y differ, with y at 4
// in English and 5 in Japanese.
TEST_P(QuenmarCaption, UsesTheSystemFaceInEnglishAndDropsOnePixelInJapanese) {
    const CaptionCase& c = GetParam();
    HWND mainWindow = StartProgramForTest();
    DrawGraphAsUser(mainWindow, CommandCtfG);
    // Overrides the language found at the start. It has to be set after the start and before the
    // hover, because the caption takes its font and position from it.
    windowsLanguage = c.language;
    const std::optional<GdiCall> caption = CaptionDrawnAt(mainWindow, 20, ButtonRow);
    // The optional is dereferenced below, so a missing caption must end the test here.
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "Save As");
    EXPECT_EQ(caption->fontFace, c.face);
    EXPECT_EQ(caption->fontCharSet, c.charSet);
    EXPECT_EQ(caption->fontHeight, 12);
    EXPECT_EQ(caption->x, 256);
    EXPECT_EQ(caption->y, c.y);
    // The next movement erases it where it was drawn.
    const std::vector<GdiCall> erased = TextsDrawnWhileHovering(mainWindow, 600, ButtonRow);
    // Exactly one text call means that the old caption was erased and no new one was drawn at x
    // 600. An erase at another y would leave traces of the old text behind.
    ASSERT_EQ(erased.size(), 1u);
    EXPECT_EQ(erased[0].y, c.y);
}

TEST_P(QuenmarCaption, IsLegibleWhereItIsDrawn) {
    HWND mainWindow = StartProgramForTest();
    DrawGraphAsUser(mainWindow, CommandCtfG); // so that every button has its caption
    // Set after the start again, so that the detected language does not replace it.
    windowsLanguage = GetParam().language;
    ExpectLegibleCaptions(mainWindow, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, QuenmarCaption,
    testing::Values(CaptionCase{"English", WindowsLanguage::English, "System", 255, 4},
                    CaptionCase{"Japanese", WindowsLanguage::Japanese, JapaneseFaceName, 128, 5}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return info.param.name; });

TEST_F(Quenmar, PrintsTheSavedBitmapPixelForPixel) {
    HWND mainWindow = StartProgramForTest(640, 400);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    // The colours are painted after the graph, so that they are on the screen when the picture is
    // saved and printed.
    PaintStandardColours(mainWindow);
    ExpectPrintedAsSaved(mainWindow, 160, 152);
}

TEST_F(Quenmar, APrintJobThatFillsTheDiskIsReported) {
    HWND mainWindow = StartProgramForTest(640, 400);
    DrawGraphAsUser(mainWindow, CommandCtfG);
    ExpectPrintOnAFullDiskReported(mainWindow, false);
}

TEST_F(Quenmar, TheVersionTextHasNo32BitLineAndItsOwnVersion) {
    HWND mainWindow = StartProgramForTest();
    SendCommand(mainWindow, CommandVersion);
    const auto& log = AutomationMessageBoxLog();
    // Ends the test if there is no message, since the lines below read the first entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].title, "Version");
    EXPECT_EQ(log[0].text,
              "Contrast Transfer Function\n      Phase and Amplitude\n\n           Version 1.59E");
}

// The name serves both as the test's name and as the file name of the stand-alone program, while
// the failure text spells it in capitals with .EXE.
struct CompanionCase {
    const char* name;
    int command;
    const char* failure;
};

void PrintTo(const CompanionCase& c, std::ostream* out) {
    *out << c.name;
}

class QuenmarCompanion : public Quenmar, public testing::WithParamInterface<CompanionCase> {};

TEST_P(QuenmarCompanion, ACompanionNotOnTheSearchPathIsReportedAndTheProgramGoesOn) {
    const CompanionCase& c = GetParam();
    // The search path is reduced to the test's folder, which is still empty, so the companion
    // can't be found even if one is installed.
    setenv("PATH", Folder().c_str(), 1);
    HWND mainWindow = StartProgramForTest();
    SendCommand(mainWindow, c.command);
    const auto& log = AutomationMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, c.failure);
    EXPECT_EQ(log[0].title, "Error");
    EXPECT_EQ(log[0].flags, MB_ICONHAND);
    EXPECT_EQ(log[0].owner, mainWindow);
    // The message alone would not show that nothing was started.
    EXPECT_TRUE(AutomationStartedProcesses().empty());
    AutomationOpenMenu(mainWindow);
    // A failed start must not disable the command: the user can try again.
    EXPECT_TRUE(AutomationMenuItemEnabled(mainWindow, c.command));
}

TEST_P(QuenmarCompanion, ACompanionOnTheSearchPathIsStartedByItsName) {
    const CompanionCase& c = GetParam();
    const fs::path program = Folder() / c.name;
    // A script that ends at once with success takes the place of the companion. The stream is
    // closed by the end of the statement, before the file is made executable and run.
    std::ofstream(program) << "#!/bin/sh\nexit 0\n";
    // A newly written file has no execute permission, and without it the search would not accept
    // the script.
    fs::permissions(program, fs::perms::owner_all);
    // The test's folder comes first, so its script is found ahead of a program of the same name in
    // the system directories.
    setenv("PATH", (Folder().string() + ":/usr/bin:/bin").c_str(), 1);
    HWND mainWindow = StartProgramForTest();
    SendCommand(mainWindow, c.command);
    EXPECT_EQ(MessageBoxTexts(), "");
    ASSERT_EQ(AutomationStartedProcesses().size(), 1u);
    // The start is recorded under the name with .exe, such as grabeno.exe, although the file on
    // the disk has no extension.
    EXPECT_EQ(AutomationStartedProcesses()[0], std::string(c.name) + ".exe");
}

INSTANTIATE_TEST_SUITE_P(
    Companions, QuenmarCompanion,
    testing::Values(CompanionCase{"grabeno", CommandImageCapture, "Cannot execute GRABENO.EXE."},
                    CompanionCase{"vistono", CommandBitmapViewer, "Cannot execute VISTONO.EXE."}),
    [](const testing::TestParamInfo<CompanionCase>& info) { return info.param.name; });

// Typing into two fields and accepting the dialog covers both editing and the drawing that
// follows.
TEST_F(Quenmar, EditingTheCtfGDialogNeverChangesTheThreadPriority) {
    HWND mainWindow = StartProgramForTest();
    // Queued before the command is sent, because the dialog holds up SendCommand until it is
    // closed.
    AutomationQueueDialogScript([](HWND dialog) {
        AutomationSelectAllAndType(dialog, CtfgEoId, "300");
        AutomationSelectAllAndType(dialog, CtfgCsId, "1.2");
        AutomationPressEnter(dialog);
    });
    SendCommand(mainWindow, CommandCtfG);
    // Shows that the dialog really opened and took the script. Otherwise the count of 0 below
    // would hold without any editing.
    EXPECT_EQ(AutomationPendingDialogScripts(), 0);
    EXPECT_EQ(AutomationThreadPriorityChanges(), 0);
}

} // namespace
