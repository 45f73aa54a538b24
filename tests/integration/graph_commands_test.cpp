// The CTF(G^-1) and CTF(DF) commands and the Display Mode and Zoom Mode settings, driven
// through their dialogs as a user types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "resources/command_ids.h"
#include "state/dialog_copies.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"
#include "tests/support/dialog_openings.h"
#include "tests/support/program_fixture.h"

namespace {

// Drives dialogs through scripts, one for each time a dialog opens, then checks the message box
// log, the texts in the reopened dialog and the shared state records. A value refused while typing
// ends the dialog, shows a warning and opens the dialog again, so such a test passes a second
// script that reads the restored field and leaves by the close box. Edits reach EmParameters as
// they are typed, whereas a graph needs OK. Parameterised suites carry the value tables, and
// fixtures built on GraphCommands add a starting condition such as Scherzer focus.
constexpr UINT WarningFlags = MB_OK | MB_ICONEXCLAMATION;
// The icon tells the two kinds of refusal apart: an exclamation mark when a dialog field is
// refused, a hand when the command refuses values the dialog has already accepted.
constexpr UINT RefusalFlags = MB_OK | MB_ICONHAND;
constexpr const char* StartModel = "FE-TEM/side+-15";
constexpr const char* ScherzerWarning =
    "Cannot modify the numerical value\nbecause of Scherzer Focus condition.";

// Shared base of the fixtures here. SetUp runs before each test and each parameter case, so the
// handle in window comes from that test's own program start.
class GraphCommands : public testing::Test {
  protected:
    void SetUp() override {
        window = StartProgramForTest();
        ServeDialogOpenings();
    }

    // The scripts are used in order, one per opening of the dialog. A test that expects a refusal
    // therefore lists the refused input first and the script for the reopened dialog second.
    void Run(int command, std::vector<DialogScript> scripts) {
        RunWithDialogOpenings(window, command, std::move(scripts));
    }

    // Reports a wrong count without stopping the test, then returns the latest box so that its
    // text can still be compared.
    const MessageBoxRecord& OnlyMessage() {
        const auto& log = AutomationMessageBoxLog();
        EXPECT_EQ(log.size(), 1u) << MessageBoxTexts();
        // Static because a reference to it is returned. Its empty texts and null owner make the
        // caller's comparisons fail on an empty log, where back() would be undefined.
        static const MessageBoxRecord none{nullptr, "", "", 0};
        return log.empty() ? none : log.back();
    }

    void ExpectOnlyMessage(const std::string& text, UINT flags) {
        const MessageBoxRecord& box = OnlyMessage();
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.title, "WARNING");
        EXPECT_EQ(box.flags, flags);
        // The owner is the program window and not the dialog, which has already ended when the
        // warning appears.
        EXPECT_EQ(box.owner, window);
    }

    HWND window = nullptr;
};

const DialogScript PressEnter = [](HWND dialog) { AutomationPressEnter(dialog); };
const DialogScript PressCloseBox = [](HWND dialog) { AutomationPressCloseBox(dialog); };

// The script holds a reference to text and runs later, inside Run, so the caller's string must
// outlive that call. It leaves by the close box because Enter would accept the values and draw a
// graph.
DialogScript ReadThenClose(int id, std::string& text) {
    return [id, &text](HWND dialog) {
        text = AutomationControlText(dialog, id);
        AutomationPressCloseBox(dialog);
    };
}

// The edits are copied into the script, which runs after this function has returned. They are
// typed in list order, and each keystroke meets the live checks with the other fields as they
// stand at that moment.
DialogScript TypeThenEnter(std::vector<std::pair<int, std::string>> edits) {
    return [edits](HWND dialog) {
        for (const auto& [id, text] : edits)
            AutomationSelectAllAndType(dialog, id, text);
        AutomationPressEnter(dialog);
    };
}

// --- Refusal while typing ------------------------------------------------------------

struct RefusalCase {
    int command;
    int id;
    const char* validPrefix; // typed over the field's text, still accepted
    const char* lastKey;     // the keystroke that makes the value invalid
    const char* warning;
    // The field's start-up text, expected in the reopened dialog.
    const char* restored;
};

// Lets the test framework print a readable case on failure. Prefix and key are joined into the
// full typed text, such as "3501" for "350" and "1".
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) {
    return out << c.id << " \"" << c.validPrefix << c.lastKey << "\"";
}

class RefusalWhileTyping : public GraphCommands, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalWhileTyping, EndsTheDialogWarnsAndReopensWithTheFieldRestored) {
    const RefusalCase& c = GetParam();
    // Both flags start at the opposite of what is expected, so a script that never runs fails the
    // test.
    bool openAfterPrefix = false;
    bool openAfterLastKey = true;
    std::string reopenedText;
    Run(c.command, {[&](HWND dialog) {
                        AutomationSelectAllAndType(dialog, c.id, c.validPrefix);
                        openAfterPrefix = AutomationDialogVisible(dialog);
                        // Types without selecting first, so the key joins the prefix already in
                        // the field and does not replace it.
                        AutomationTypeText(dialog, c.id, c.lastKey);
                        openAfterLastKey = AutomationDialogVisible(dialog);
                    },
                    ReadThenClose(c.id, reopenedText)});
    EXPECT_TRUE(openAfterPrefix);
    EXPECT_FALSE(openAfterLastKey);
    ExpectOnlyMessage(c.warning, WarningFlags);
    EXPECT_EQ(reopenedText, c.restored);
    EXPECT_EQ(ShellState.graphShown, 0);
}

// The live check reads the leading number and takes a lone "-" as zero. Thus "-" passes for Cs and
// "-5" does not; "1e99" passes and "1e999" is beyond the range of a double. For Gmax, "2e" still
// reads as 2, but "2e8" exceeds the Gmin of 1e8. For Gmin, "1e-" reads as 1, but "1e-5" falls
// below the Gmax of 0.1.
INSTANTIATE_TEST_SUITE_P(
    InverseFrequency, RefusalWhileTyping,
    testing::Values(RefusalCase{CommandCtfG, CtfgEoId, "350", "1",
                                "Input a proper value!\n        (1<=Eo<=3500)", "200.0"},
                    RefusalCase{CommandCtfG, CtfgAlphaId, "157", "1",
                                "Input a proper value!\n     (0<=Alpha<=1570)", "0.2"},
                    RefusalCase{CommandCtfG, CtfgCsId, "-", "5",
                                "Input a proper value!\n              (0<=Cs)", "1.2"},
                    RefusalCase{CommandCtfG, CtfgCsId, "1e99", "9",
                                "Input a proper value!\n              (0<=Cs)", "1.2"},
                    RefusalCase{CommandCtfG, CtfgDeId, "-", "1",
                                "Input a proper value!\n              (0<=dE)", "0.3"},
                    RefusalCase{CommandCtfG, CtfgDefocusId, "10000", "1",
                                "Input a proper value!\n       (|DF|<=100000)", "60.0"},
                    RefusalCase{CommandCtfG, CtfgGMaxId, "-", "1",
                                "Input a proper value!\n             (0<Gmax)", "0.1"},
                    RefusalCase{CommandCtfG, CtfgGMaxId, "2e", "8",
                                "Input a proper value!\n          (Gmax<Gmin)", "0.1"},
                    RefusalCase{CommandCtfG, CtfgGMinId, "1e-", "5",
                                "Input a proper value!\n          (Gmax<Gmin)", "100000000.0"}));

// The DF ends must differ, since the comparison is strict: "-300" is a valid DFmax, but "-3000"
// equals the starting DFmin and is refused. In the same way "3000" is refused as DFmin because it
// equals DFmax.
INSTANTIATE_TEST_SUITE_P(
    Defocus, RefusalWhileTyping,
    testing::Values(RefusalCase{CommandCtfDf, CtfdfEoId, "350", "1",
                                "Input a proper value!\n        (1<=Eo<=3500)", "200.0"},
                    RefusalCase{CommandCtfDf, CtfdfGId, "-", "1",
                                "Input a proper value!\n                (0<G)", "1.0"},
                    RefusalCase{CommandCtfDf, CtfdfDfMaxId, "10000", "1",
                                "Input a proper value!\n    (|DFmax|<=100000)", "3000.0"},
                    RefusalCase{CommandCtfDf, CtfdfDfMaxId, "-300", "0",
                                "Input a proper value!\n        (DFmin<DFmax)", "3000.0"},
                    RefusalCase{CommandCtfDf, CtfdfDfMinId, "300", "0",
                                "Input a proper value!\n        (DFmin<DFmax)", "-3000.0"}));

TEST_F(GraphCommands, ClearingEoRefusesAtOnce) {
    std::string eo;
    // The text "200.0" has five characters. Each shorter rest down to "2" still lies between 1 and
    // 3500, so only the emptied field, read as zero, brings the warning.
    Run(CommandCtfG, {[](HWND dialog) { AutomationPressBackspace(dialog, CtfgEoId, 5); },
                      ReadThenClose(CtfgEoId, eo)});
    ExpectOnlyMessage("Input a proper value!\n        (1<=Eo<=3500)", WarningFlags);
    EXPECT_EQ(eo, "200.0");
}

// Restoring the refused Gmin alone would leave Gmax above it, and every opening would
// refuse Gmin again.
TEST_F(GraphCommands, ARestoredRangeEndNeverLeavesTheRangeOutOfOrder) {
    std::string gMax, gMin;
    Run(CommandCtfG, {[](HWND dialog) {
                          // Gmin has to be raised first: with Gmin still at 1e8, typing 2e8 into
                          // Gmax would be refused and the test would never reach the case it is
                          // about.
                          AutomationSelectAllAndType(dialog, CtfgGMinId, "3e8");
                          AutomationSelectAllAndType(dialog, CtfgGMaxId, "2e8");
                          // Read as zero, this is below the Gmax of 2e8. Putting back only the
                          // Gmin of 1e8 would still leave it under Gmax, hence both fields are
                          // expected at their start-up texts.
                          AutomationSelectAllAndType(dialog, CtfgGMinId, "-");
                      },
                      [&](HWND dialog) {
                          gMax = AutomationControlText(dialog, CtfgGMaxId);
                          gMin = AutomationControlText(dialog, CtfgGMinId);
                          AutomationPressCloseBox(dialog);
                      }});
    ExpectOnlyMessage("Input a proper value!\n          (Gmax<Gmin)", WarningFlags);
    EXPECT_EQ(gMax, "0.1");
    EXPECT_EQ(gMin, "100000000.0");
}

// A catalogue model may hold a value the dialog refuses as it fills the field; restoring
// that same text would refuse it at every opening, so the start-up text comes back.
TEST_F(GraphCommands, ARefusedModelValueFallsBackToTheStartUpText) {
    gModelLoaded = 1;
    // The first text goes to Eo, and 5000 is above the limit of 3500. The refusal comes from
    // filling the field, so no script types anything.
    gDialogCopy.texts = {"5000", "0.2", "1.2", "1.5", "0.000001", "0.000002", "0.3"};
    std::string eo;
    Run(CommandCtfG, {ReadThenClose(CtfgEoId, eo)});
    ExpectOnlyMessage("Input a proper value!\n        (1<=Eo<=3500)", WarningFlags);
    EXPECT_EQ(eo, "200.0");
}

// A field holds what a text slot holds: typing stops at 11 characters.
TEST_F(GraphCommands, AFieldTakesElevenCharacters) {
    std::string cs;
    Run(CommandCtfG, {[&](HWND dialog) {
            // Of these 15 characters the first 11, "1.234567890", are kept. The value follows the
            // shortened text.
            AutomationSelectAllAndType(dialog, CtfgCsId, "1.2345678901234");
            cs = AutomationControlText(dialog, CtfgCsId);
            AutomationPressCloseBox(dialog);
        }});
    EXPECT_EQ(cs, "1.234567890");
    // The parameters already hold the edit although the dialog was left by the close box and not
    // by OK.
    EXPECT_EQ(EmParameters.csText, "1.234567890");
    EXPECT_DOUBLE_EQ(EmParameters.cs, 1.23456789);
}

// --- The whole text at OK ---------------------------------------------------------------

struct TrailingTextCase {
    int command;
    int id;
    const char* text; // passes the live check as its leading number
    const char* warning;
    const char* restored;
};

std::ostream& operator<<(std::ostream& out, const TrailingTextCase& c) {
    return out << c.id << " \"" << c.text << "\"";
}

class TextAfterTheNumber : public GraphCommands,
                           public testing::WithParamInterface<TrailingTextCase> {};

TEST_P(TextAfterTheNumber, IsRefusedAtOkWithTheFieldsWarningAndTheFieldRestored) {
    const TrailingTextCase& c = GetParam();
    bool openAfterTyping = false;
    std::string reopenedText;
    Run(c.command, {[&](HWND dialog) {
                        AutomationSelectAllAndType(dialog, c.id, c.text);
                        openAfterTyping = AutomationDialogVisible(dialog);
                        AutomationPressEnter(dialog);
                    },
                    ReadThenClose(c.id, reopenedText)});
    EXPECT_TRUE(openAfterTyping);
    ExpectOnlyMessage(c.warning, WarningFlags);
    EXPECT_EQ(reopenedText, c.restored);
    EXPECT_EQ(ShellState.graphShown, 0);
    // Each command has its own accepted flag. A refusal at OK must leave it at zero, or the next
    // opening could treat the bad texts as accepted ones.
    EXPECT_EQ(c.command == CommandCtfG ? gAccepted : dfAccepted, 0);
}

// The leading numbers here are 1, 2, 1, 0.5 and minus zero, and the empty text reads as zero,
// which is a valid defocus. None breaks its field's range, so the refusal can come only from the
// rest of the text or from its absence.
INSTANTIATE_TEST_SUITE_P(
    Fields, TextAfterTheNumber,
    testing::Values(TrailingTextCase{CommandCtfG, CtfgCsId, "1,2",
                                     "Input a proper value!\n              (0<=Cs)", "1.2"},
                    TrailingTextCase{CommandCtfG, CtfgEoId, "2x",
                                     "Input a proper value!\n        (1<=Eo<=3500)", "200.0"},
                    TrailingTextCase{CommandCtfG, CtfgGMinId, "1e",
                                     "Input a proper value!\n          (Gmax<Gmin)", "100000000.0"},
                    TrailingTextCase{CommandCtfG, CtfgDefocusId, "",
                                     "Input a proper value!\n       (|DF|<=100000)", "60.0"},
                    TrailingTextCase{CommandCtfDf, CtfdfDfMaxId, "0.5mm",
                                     "Input a proper value!\n    (|DFmax|<=100000)", "3000.0"},
                    TrailingTextCase{CommandCtfDf, CtfdfGId, "-0 .5",
                                     "Input a proper value!\n                (0<G)", "1.0"}));

// The counterpart of the cases above: exponents, a missing digit on either side of the point, a
// signed zero and surrounding blanks all form whole numbers. The texts are compared as strings to
// show that none is reformatted.
TEST_F(GraphCommands, TextsThatAreWhollyANumberAreAcceptedAndKeptAsTyped) {
    Run(CommandCtfG, {TypeThenEnter({{CtfgEoId, "2e2"},
                                     {CtfgCsId, ".5"},
                                     {CtfgDeId, "5."},
                                     {CtfgDefocusId, "-0"},
                                     {CtfgGMaxId, " 0.2 "}})});
    EXPECT_TRUE(AutomationMessageBoxLog().empty()) << MessageBoxTexts();
    EXPECT_EQ(ShellState.graphShown, 1);
    EXPECT_EQ(EmParameters.eoText, "2e2");
    EXPECT_EQ(EmParameters.csText, ".5");
    EXPECT_EQ(EmParameters.dEText, "5.");
    EXPECT_EQ(EmParameters.defocusText, "-0");
    EXPECT_EQ(EmParameters.gMaxText, " 0.2 ");
    // The upper frequency is the reciprocal of Gmax: 1 / 0.2 = 5. It also shows that the blanks do
    // not disturb the conversion.
    EXPECT_DOUBLE_EQ(GraphState.gHigh, 5);
}

// --- Texts and the model name ----------------------------------------------------------

TEST_F(GraphCommands, AnAcceptedTextIsKeptAsTypedAndShownInTheCaption) {
    Run(CommandCtfG, {TypeThenEnter({{CtfgEoId, "2e2"}})});
    EXPECT_EQ(EmParameters.eoText, "2e2");
    EXPECT_DOUBLE_EQ(EmParameters.eo, 200);
    EXPECT_EQ(ShellState.graphShown, 1);
    // A search limited to position 0 tests for a prefix. The caption shows the typed "2e2", not a
    // reformatted 200.
    EXPECT_EQ(GraphState.firstCaption.line1.rfind(" Eo(kV)=2e2; ", 0), 0u)
        << GraphState.firstCaption.line1;
    EXPECT_TRUE(AutomationMessageBoxLog().empty()) << MessageBoxTexts();
}

// Typing into a field just entered inserts at its start: "00.2" is 0.2 in another text.
TEST_F(GraphCommands, AnInstrumentTextOfTheSameValueMakesTheModelUnknown) {
    // The name belongs to the instrument texts as strings, so a changed text drops it even where
    // the number is unchanged. The name read before the edit proves that the edit made the
    // difference.
    std::string before, after;
    Run(CommandCtfG, {[&](HWND dialog) {
            before = AutomationControlText(dialog, EmFieldId);
            AutomationTypeText(dialog, CtfgAlphaId, "0");
            after = AutomationControlText(dialog, EmFieldId);
            AutomationPressCloseBox(dialog);
        }});
    EXPECT_EQ(before, StartModel);
    EXPECT_EQ(EmParameters.alphaText, "0.20");
    EXPECT_EQ(after, "Name Unknown");
    EXPECT_EQ(EmParameters.modelName, "Name Unknown");
}

// The field gets its old text back after the refusal, but the model name does not return with it.
TEST_F(GraphCommands, ARefusedInstrumentValueStillMakesTheModelUnknown) {
    std::string model;
    Run(CommandCtfDf, {[](HWND dialog) { AutomationSelectAllAndType(dialog, CtfdfEoId, "0"); },
                       ReadThenClose(EmFieldId, model)});
    EXPECT_EQ(model, "Name Unknown");
}

// Unlike a refused instrument value, typing here leaves the model name as it was in the reopened
// dialog.
TEST_F(GraphCommands, TheEmFieldTakesNoTyping) {
    std::string model;
    Run(CommandCtfG, {[](HWND dialog) { AutomationTypeText(dialog, EmFieldId, "x"); },
                      ReadThenClose(EmFieldId, model)});
    ExpectOnlyMessage("Please use EM Model Selection Dialog\nfor getting an EM model.",
                      WarningFlags);
    EXPECT_EQ(model, StartModel);
}

// --- Scherzer focus ----------------------------------------------------------------------

class ScherzerFocus : public GraphCommands {
  protected:
    void SetUp() override {
        // Must come first, as Run needs the window that the base fixture creates.
        GraphCommands::SetUp();
        Run(CommandDisplayMode, {[](HWND dialog) {
                AutomationClickControl(dialog, ScherzerYesRadioId);
                AutomationPressEnter(dialog);
            }});
        // An assertion rather than an expectation, because the tests that follow mean nothing
        // without this setting.
        ASSERT_EQ(DisplaySettings.scherzerFocus, 1);
    }
};

TEST_F(ScherzerFocus, ShowsTheIndicatorAndFollowsEo) {
    std::string indicator, opened, followed;
    Run(CommandCtfG, {[&](HWND dialog) {
            indicator = AutomationControlText(dialog, ScherzerIndicatorId);
            opened = AutomationControlText(dialog, CtfgDefocusId);
            // A higher voltage gives a shorter electron wavelength and so a smaller Scherzer
            // defocus: 65.8212 at 200 kV becomes 58.318486 at 300 kV, at once and without leaving
            // the dialog.
            AutomationSelectAllAndType(dialog, CtfgEoId, "300");
            followed = AutomationControlText(dialog, CtfgDefocusId);
            AutomationPressEnter(dialog);
        }});
    EXPECT_EQ(indicator, "SF");
    EXPECT_EQ(opened, "65.8212");
    EXPECT_EQ(followed, "58.318486");
    EXPECT_EQ(EmParameters.defocusText, "58.318486");
    // The graph uses the value of the text shown in the field, to its six decimals.
    EXPECT_DOUBLE_EQ(GraphState.defocus, 58.318486);
    EXPECT_TRUE(AutomationMessageBoxLog().empty()) << MessageBoxTexts();
}

class ScherzerLock : public ScherzerFocus, public testing::WithParamInterface<int> {};

TEST_P(ScherzerLock, RefusesTypingAndReopensWithTheScherzerDefocus) {
    std::string defocus;
    Run(CommandCtfG, {[](HWND dialog) {
                          // Eo is changed first so that the expected 58.318486 differs from both
                          // the plain default of 60.0 and the 65.8212 of the opening. Restoring
                          // either of those would fail the test.
                          AutomationSelectAllAndType(dialog, CtfgEoId, "300");
                          // GetParam is static, which is why this lambda can call it without
                          // capturing anything.
                          AutomationSelectAllAndType(dialog, GetParam(), "5");
                      },
                      ReadThenClose(CtfgDefocusId, defocus)});
    ExpectOnlyMessage(ScherzerWarning, WarningFlags);
    EXPECT_EQ(defocus, "58.318486");
}

INSTANTIATE_TEST_SUITE_P(LockedFields, ScherzerLock,
                         testing::Values(CtfgDefocusId, ScherzerIndicatorId));

// The indicator field is locked in both modes; it holds two blanks here and "SF" under Scherzer
// focus. The second script serves the dialog that reopens after the warning.
TEST_F(GraphCommands, WithoutScherzerFocusTheIndicatorIsLockedToBlanks) {
    std::string indicator;
    Run(CommandCtfG, {[&](HWND dialog) {
                          indicator = AutomationControlText(dialog, ScherzerIndicatorId);
                          AutomationTypeText(dialog, ScherzerIndicatorId, "S");
                      },
                      PressCloseBox});
    EXPECT_EQ(indicator, "  ");
    ExpectOnlyMessage(ScherzerWarning, WarningFlags);
}

// The close box comes first because an accepted graph clears the setting, after which there would
// be nothing left to observe.
TEST_F(ScherzerFocus, EndsWithAnAcceptedDefocusGraphButNotWithTheCloseBox) {
    Run(CommandCtfDf, {PressCloseBox});
    EXPECT_EQ(DisplaySettings.scherzerFocus, 1);
    Run(CommandCtfDf, {PressEnter});
    EXPECT_EQ(DisplaySettings.scherzerFocus, 0);
    EXPECT_EQ(ShellState.graphShown, 1);
    EXPECT_DOUBLE_EQ(GraphState.dfLow, -3000);
    EXPECT_DOUBLE_EQ(GraphState.dfHigh, 3000);
}

// --- Thread priority ---------------------------------------------------------------------

// Moving the focus runs the routines of the field left and of the field entered, in that
// order, without changing any text.
TEST_F(GraphCommands, EachInverseFrequencyRoutineSetsItsFieldsPriority) {
    // Neighbouring entries have different priorities, so a routine that failed to set its own
    // would leave the previous value behind and be noticed.
    const std::vector<std::pair<int, int>> expected{
        {CtfgAlphaId, THREAD_PRIORITY_NORMAL},        {CtfgEoId, THREAD_PRIORITY_HIGHEST},
        {CtfgDefocusId, THREAD_PRIORITY_LOWEST},      {CtfgCsId, THREAD_PRIORITY_HIGHEST},
        {CtfgGMaxId, THREAD_PRIORITY_NORMAL},         {EmFieldId, THREAD_PRIORITY_LOWEST},
        {ScherzerIndicatorId, THREAD_PRIORITY_NORMAL}};
    std::vector<std::pair<int, int>> seen;
    Run(CommandCtfG, {[&](HWND dialog) {
            for (const auto& [id, priority] : expected) {
                AutomationFocusControl(dialog, id);
                // The routine of the entered field runs last, so the latest priority is the one
                // that field set.
                seen.emplace_back(id, AutomationLastThreadPriority());
            }
            AutomationPressCloseBox(dialog);
        }});
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(AutomationMessageBoxLog().empty()) << MessageBoxTexts();
}

TEST_F(GraphCommands, TheDefocusDialogLeavesThePriorityAlone) {
    // Counts the changes instead of comparing priorities, since a change to another level and back
    // would otherwise go unseen.
    const int changes = AutomationThreadPriorityChanges();
    Run(CommandCtfDf, {TypeThenEnter({{CtfdfEoId, "300"}, {CtfdfDfMaxId, "2000"}})});
    EXPECT_EQ(AutomationThreadPriorityChanges(), changes);
}

// --- After OK ----------------------------------------------------------------------------

struct AcceptedRefusalCase {
    int command;
    std::vector<std::pair<int, std::string>> edits;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const AcceptedRefusalCase& c) {
    out << (c.command == CommandCtfG ? "G" : "DF");
    for (const auto& [id, text] : c.edits)
        out << " " << id << " \"" << text << "\"";
    return out;
}

class RefusalAfterOk : public GraphCommands,
                       public testing::WithParamInterface<AcceptedRefusalCase> {};

// These refusals come after the texts were accepted, so the dialog does not reopen by itself and
// the fields are not restored. A second command is needed to see that the typed texts were kept.
TEST_P(RefusalAfterOk, DrawsNothingClearsTheMarkersAndKeepsTheTexts) {
    const AcceptedRefusalCase& c = GetParam();
    // Set by hand so that the zero sum below shows the command clearing them; they would prove
    // nothing if they had started at zero.
    MarkerState.leftMarkerSet = 1;
    MarkerState.rightMarkerSet = 1;
    Run(c.command, {TypeThenEnter(c.edits)});
    ExpectOnlyMessage(c.message, RefusalFlags);
    EXPECT_EQ(ShellState.graphShown, 0);
    EXPECT_EQ(MarkerState.leftMarkerSet + MarkerState.rightMarkerSet, 0);
    std::vector<std::string> reopened;
    Run(c.command, {[&](HWND dialog) {
            for (const auto& edit : c.edits)
                reopened.push_back(AutomationControlText(dialog, edit.first));
            AutomationPressCloseBox(dialog);
        }});
    for (std::size_t i = 0; i < c.edits.size(); ++i)
        EXPECT_EQ(reopened[i], c.edits[i].second);
}

// Zero passes the live check on Gmax and G, so the command has to catch it; for Gmax the
// reciprocal would not exist. The limit of 1e-7 refuses a Gmax of 9e-8. In the DF case both ends,
// -5e-8 and 9e-8, lie inside that limit, and "-0.00000005" just fits the 11 characters of a field.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RefusalAfterOk,
    testing::Values(
        AcceptedRefusalCase{CommandCtfG, {{CtfgGMaxId, "0"}}, "Do not input zero for GMAX!"},
        AcceptedRefusalCase{CommandCtfG,
                            {{CtfgGMaxId, "0.00000009"}},
                            "Do not input less than 0.0000001 for GMAX!"},
        AcceptedRefusalCase{CommandCtfDf, {{CtfdfGId, "0"}}, "Do not input zero for G!"},
        AcceptedRefusalCase{CommandCtfDf,
                            {{CtfdfDfMinId, "-0.00000005"}, {CtfdfDfMaxId, "0.00000009"}},
                            "Do not input DFMAX and DFMIN\nboth nearer to zero than 0.0000001!"}));

TEST_F(GraphCommands, TheCloseBoxKeepsAValidChangeUntilTheNextCommand) {
    // Accepts the defaults, so there are accepted texts for the later openings to return to.
    Run(CommandCtfG, {PressEnter});
    Run(CommandCtfG, {[](HWND dialog) {
            AutomationSelectAllAndType(dialog, CtfgCsId, "2.5");
            AutomationPressCloseBox(dialog);
        }});
    EXPECT_EQ(EmParameters.csText, "2.5");
    EXPECT_DOUBLE_EQ(EmParameters.cs, 2.5);
    EXPECT_EQ(ShellState.repaintHold, 0);
    std::string cs;
    // This opening loads the accepted 1.2 again and so discards the 2.5 that was still in the
    // parameters.
    Run(CommandCtfG, {ReadThenClose(CtfgCsId, cs)});
    EXPECT_EQ(cs, "1.2");
}

// Both commands have an Eo field and both edit it. Reading the two back after both were accepted
// shows that the later 100 did not overwrite the 300.
TEST_F(GraphCommands, EachCommandKeepsItsOwnAcceptedTexts) {
    Run(CommandCtfG, {TypeThenEnter({{CtfgEoId, "300"}})});
    Run(CommandCtfDf, {TypeThenEnter({{CtfdfEoId, "100"}})});
    std::string gEo, dfEo;
    Run(CommandCtfG, {ReadThenClose(CtfgEoId, gEo)});
    Run(CommandCtfDf, {ReadThenClose(CtfdfEoId, dfEo)});
    EXPECT_EQ(gEo, "300");
    EXPECT_EQ(dfEo, "100");
}

// Neither run edits anything or presses OK, so finishing the first command is enough to lose the
// name.
TEST_F(GraphCommands, TheModelNameIsForgottenAfterACommand) {
    std::string first, second;
    Run(CommandCtfG, {ReadThenClose(EmFieldId, first)});
    Run(CommandCtfG, {ReadThenClose(EmFieldId, second)});
    EXPECT_EQ(first, StartModel);
    EXPECT_EQ(second, "Name Unknown");
}

// --- Display Mode and Zoom Mode ----------------------------------------------------------

struct CheckedButtons {
    std::vector<int> checked;
    std::vector<int> unchecked;
};

// The ids are copied into the script, but out is held by reference and must outlive the Run call.
DialogScript ReadChecks(CheckedButtons& out, std::vector<int> ids) {
    return [&out, ids](HWND dialog) {
        // The conditional yields one of the two lists itself, not a copy, so the id is added to
        // the caller's record.
        for (int id : ids)
            (AutomationControlChecked(dialog, id) ? out.checked : out.unchecked).push_back(id);
        AutomationPressCloseBox(dialog);
    };
}

TEST_F(GraphCommands, DisplayModeShowsTheDefaults) {
    CheckedButtons buttons;
    Run(CommandDisplayMode,
        {ReadChecks(buttons, {PhaseRadioId, AmplitudeRadioId, SquareRadioId, LinearRadioId,
                              ScherzerYesRadioId, ScherzerNoRadioId, CompareYesRadioId,
                              CompareNoRadioId, GridDarkRadioId, GridLightRadioId})});
    // The ten buttons form five pairs with one checked in each. Comparing the whole list also
    // proves that the other five are off.
    EXPECT_EQ(buttons.checked, (std::vector<int>{PhaseRadioId, LinearRadioId, ScherzerNoRadioId,
                                                 CompareNoRadioId, GridLightRadioId}));
}

TEST_F(GraphCommands, DisplayModeKeepsAClickClosedWithTheCloseBox) {
    Run(CommandDisplayMode, {[](HWND dialog) {
            AutomationClickControl(dialog, GridDarkRadioId);
            AutomationClickControl(dialog, AmplitudeRadioId);
            // Neither Escape nor the close box may undo the two clicks; both settings are checked
            // afterwards.
            AutomationPressEscape(dialog);
            AutomationPressCloseBox(dialog);
        }});
    EXPECT_EQ(DisplaySettings.gridGray, 60);
    EXPECT_EQ(DisplaySettings.ctfKind, CtfKind::Amplitude);
    CheckedButtons buttons;
    Run(CommandDisplayMode,
        {ReadChecks(buttons, {PhaseRadioId, AmplitudeRadioId, GridDarkRadioId, GridLightRadioId})});
    // The order follows the ids passed to ReadChecks, not the order of the clicks.
    EXPECT_EQ(buttons.checked, (std::vector<int>{AmplitudeRadioId, GridDarkRadioId}));
    EXPECT_EQ(ShellState.repaintHold, 0);
}

TEST_F(GraphCommands, ZoomModeChoosesTheDirection) {
    CheckedButtons before, after;
    // Reads the starting choice first. Horizontal is the default, so the click on Vertical is a
    // real change.
    Run(CommandZoomMode, {ReadChecks(before, {VerticalRadioId, HorizontalRadioId})});
    Run(CommandZoomMode, {[](HWND dialog) {
            AutomationClickControl(dialog, VerticalRadioId);
            AutomationPressEnter(dialog);
        }});
    Run(CommandZoomMode, {ReadChecks(after, {VerticalRadioId, HorizontalRadioId})});
    EXPECT_EQ(before.checked, std::vector<int>{HorizontalRadioId});
    EXPECT_EQ(DisplaySettings.zoomDirection, ZoomDirection::Vertical);
    EXPECT_EQ(after.checked, std::vector<int>{VerticalRadioId});
}

} // namespace
