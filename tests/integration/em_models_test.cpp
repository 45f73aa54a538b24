// The EM Models command: picking a model from data.ctf and editing the catalogue through
// its two dialogs, driven as a user types, on a small catalogue written for each test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "atomic_file/file_calls.h"
#include "catalogue/em_model_state.h"
#include "catalogue_file/catalogue_file.h"
#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "resources/command_ids.h"
#include "state/dialog_copies.h"
#include "state/shell_state.h"
#include "tests/support/case_table.h"
#include "tests/support/dialog_openings.h"
#include "tests/support/failing_file_calls.h"
#include "tests/support/program_fixture.h"

namespace {
// The seven value fields have consecutive control ids in the order of ModelEntry::valueTexts, so
// EoField + i is the field of value i; the tests below count on that when they read all the texts
// in a loop.
constexpr int EoField = FirstValueFieldId;
constexpr int AlphaField = FirstValueFieldId + AlphaRow;
constexpr int DeField = FirstValueFieldId + EnergySpreadRow;

const std::string kHeader = "Test catalogue of three models.\n*";
const std::string kTrailer = "\n\n--- end of list ---\n";
// The values stand in the order Eo, alpha, Cs, Cc, dI/I, dV/V, dE. The entries are not in sorted
// order, and the Eo texts 2e2 and 200.0 spell the same number differently, so comparing texts
// tells which of the two 200 models was loaded.
const ModelEntry kTem300{"TEM-300", {"300", "0.1", "1.0", "1.4", "0.000002", "0.000002", "0.8"}};
const ModelEntry kTem200F{"TEM-200F", {"2e2", "0.05", "0.5", "1.1", "1e-7", "2e-7", "0.7"}};
const ModelEntry kTem200{"TEM-200", {"200.0", "0.2", "1.2", "1.5", "0.000001", "0.000001", "0.3"}};

// Joins the entries with the program's own FormatModelEntry and one blank line before each, so the
// result serves both as input and as the exact bytes expected after a rewrite.
std::string Catalogue(const std::vector<ModelEntry>& entries) {
    std::string text = kHeader;
    for (const ModelEntry& entry : entries)
        text += "\n\n" + FormatModelEntry(entry);
    return text + kTrailer;
}

const std::string kCatalogue = Catalogue({kTem300, kTem200F, kTem200});

void WriteCatalogue(const std::string& bytes) {
    std::ofstream(CatalogueFileName, std::ios::binary | std::ios::trunc) << bytes;
}

std::string CatalogueBytes() {
    std::ifstream in(CatalogueFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Same order as ModelEntry::valueTexts, so the two arrays can be compared directly. These are the
// texts as typed or read, which keep a spelling such as 2e2 that the numbers beside them lose.
ValueTexts InstrumentTexts() {
    return {EmParameters.eoText, EmParameters.alphaText,   EmParameters.csText,
            EmParameters.ccText, EmParameters.dIOverIText, EmParameters.dVOverVText,
            EmParameters.dEText};
}

ValueTexts FirstSevenOf(const DialogTextCopy& copy) {
    ValueTexts texts;
    std::copy_n(copy.texts.begin(), CatalogueValueCount, texts.begin());
    return texts;
}

// A dialog refused while it fills never shows, so no script can close it: a warning that
// keeps coming ends the test process instead of letting it loop.
int AnswerOk(const MessageBoxRecord&) {
    // Counts the boxes since the log was last cleared. The process is ended with _Exit because
    // recording a failure alone would not stop the loop inside the command that keeps asking.
    if (AutomationMessageBoxLog().size() > 50) {
        ADD_FAILURE() << "a dialog reopens without end";
        std::_Exit(1);
    }
    return IDOK;
}

// Message boxes are answered with OK unless a test sets another answer. A test that needs another
// catalogue overwrites this one before its first Run.
class EmModels : public testing::Test {
  protected:
    void SetUp() override {
        window = StartProgramForTest();
        AutomationAnswerMessageBoxes(AnswerOk);
        WriteCatalogue(kCatalogue);
        ServeDialogOpenings();
    }

    // Some tests install file calls that are local objects. Dropping them here keeps the next test
    // from calling through a pointer to a destroyed object when a test ended early.
    void TearDown() override { UseFileCalls(nullptr); }

    // The command, with one script for each dialog opening that should happen.
    void Run(int command, std::vector<DialogScript> scripts) {
        // The command is modal and runs the scripts in turn while it lasts, so what they captured
        // by reference is filled on return. The hold on repainting that the scripts see as 1 must
        // be back to 0 by then.
        RunWithDialogOpenings(window, command, std::move(scripts));
        EXPECT_EQ(ShellState.repaintHold, 0);
    }

    // The titles, texts and flags of the message boxes since the last call; each is owned by
    // the Electron Microscopes dialog (which a message at its opening keeps from showing).
    std::vector<std::string> Messages() {
        // One string per box, such as "Confirmation: Delete OK? (49)". In the flags 16 is the
        // error icon, 48 the warning icon, and 49 the warning icon plus 1 for the OK and Cancel
        // buttons.
        std::vector<std::string> messages;
        // Null when the dialog never showed. The owner cannot be named then, but it must still be
        // some window other than the main one.
        const HWND modelsDialog = LastDialogCaptioned("Electron Microscopes");
        for (const MessageBoxRecord& box : AutomationMessageBoxLog()) {
            if (modelsDialog) {
                EXPECT_EQ(box.owner, modelsDialog) << box.text;
            } else {
                EXPECT_TRUE(box.owner && box.owner != window) << box.text;
            }
            messages.push_back(box.title + ": " + box.text + " (" + std::to_string(box.flags) +
                               ")");
        }
        AutomationClearMessageBoxLog();
        return messages;
    }

    HWND window = nullptr;
};

const DialogScript PressEnter = [](HWND dialog) { AutomationPressEnter(dialog); };
const DialogScript PressEscape = [](HWND dialog) { AutomationPressEscape(dialog); };
const DialogScript PressCloseBox = [](HWND dialog) { AutomationPressCloseBox(dialog); };

DialogScript TypeInCombo(const std::string& text, int button) {
    return [text, button](HWND dialog) {
        AutomationSelectAllAndType(dialog, ModelComboId, text);
        AutomationClickControl(dialog, button);
    };
}

// Types the edits in the given order, then clicks. The dialog checks a value while it is typed, so
// a refused edit would end the opening before the click.
DialogScript Edit(std::vector<std::pair<int, std::string>> edits, int button) {
    return [edits, button](HWND dialog) {
        for (const auto& [id, text] : edits)
            AutomationSelectAllAndType(dialog, id, text);
        AutomationClickControl(dialog, button);
    };
}

std::string Confirmation(const char* text) {
    return std::string("Confirmation: ") + text + " (49)";
}

TEST_F(EmModels, ListsTheNamesSortedWithTheFirstEntryInTheField) {
    std::vector<std::string> items;
    std::string field;
    Run(CommandEmModels, {[&](HWND dialog) {
            items = AutomationComboItems(dialog, ModelComboId);
            field = AutomationControlText(dialog, ModelComboId);
            AutomationPressCloseBox(dialog);
        }});
    // The file order is TEM-300, TEM-200F, TEM-200. The list is sorted, but the field holds the
    // first entry of the file and not the first item of the list.
    EXPECT_EQ(items, (std::vector<std::string>{"TEM-200", "TEM-200F", "TEM-300"}));
    EXPECT_EQ(field, "TEM-300");
    EXPECT_EQ(EmParameters.modelName, "FE-TEM/side+-15");
}

TEST_F(EmModels, OkLoadsThePickedModelForTheNextGraph) {
    Run(CommandEmModels, {[](HWND dialog) {
            AutomationSelectComboItem(dialog, ModelComboId, "TEM-200F");
            AutomationClickControl(dialog, LoadButtonId);
        }});
    EXPECT_EQ(InstrumentTexts(), kTem200F.valueTexts);
    EXPECT_DOUBLE_EQ(EmParameters.eo, 200);
    EXPECT_DOUBLE_EQ(EmParameters.dIOverI, 1e-7);
    // No defocus graph has been chosen, so the values go to the copy for the CtfG dialog and its
    // flag alone is set.
    EXPECT_EQ(FirstSevenOf(gDialogCopy), kTem200F.valueTexts);
    EXPECT_EQ(gModelLoaded, 1);
    EXPECT_EQ(dfModelLoaded, 0);
    EXPECT_EQ(EmParameters.modelName, "TEM-200F");
    EXPECT_EQ(CatalogueBytes(), kCatalogue);
}

// The live check reads "1,2" as 1, so a catalogue text like it reaches the dialog; at OK it
// is refused like a typed one, and the opening's own text being refused, the start-up text
// comes back.
TEST_F(EmModels, ACatalogueTextThatIsNotWhollyANumberIsRefusedAtOk) {
    const ModelEntry comma{"TEM-Comma",
                           {"200.0", "0.2", "1,2", "1.5", "0.000001", "0.000001", "0.3"}};
    WriteCatalogue(Catalogue({comma}));
    Run(CommandEmModels, {TypeInCombo("TEM-Comma", LoadButtonId)});
    ASSERT_EQ(EmParameters.csText, "1,2");
    AutomationClearMessageBoxLog();
    std::string cs;
    // Enter in the first opening is refused, which opens the dialog a second time; the second
    // script reads what it then shows and leaves.
    Run(CommandCtfG, {PressEnter, [&](HWND dialog) {
                          cs = AutomationControlText(dialog, CtfgCsId);
                          AutomationPressCloseBox(dialog);
                      }});
    // Messages() is not used here, since it expects the Electron Microscopes dialog as owner and
    // this warning belongs to the main window.
    ASSERT_EQ(AutomationMessageBoxLog().size(), 1u);
    EXPECT_EQ(AutomationMessageBoxLog()[0].text, "Input a proper value!\n              (0<=Cs)");
    EXPECT_EQ(AutomationMessageBoxLog()[0].owner, window);
    EXPECT_EQ(cs, "1.2");
    EXPECT_EQ(ShellState.graphShown, 0);
}

TEST_F(EmModels, APartOfANameLoadsTheFirstEntryContainingItUnderTheTypedText) {
    // Both TEM-200F and TEM-200 contain 200. The search goes in file order, so TEM-200F wins,
    // although TEM-200 comes first in the sorted list; the Eo text 2e2 instead of 200.0 shows
    // which one was taken.
    Run(CommandEmModels, {TypeInCombo("200", LoadButtonId)});
    EXPECT_EQ(InstrumentTexts(), kTem200F.valueTexts);
    std::string emField, eo;
    Run(CommandCtfG, {[&](HWND dialog) {
            emField = AutomationControlText(dialog, EmFieldId);
            eo = AutomationControlText(dialog, CtfgEoId);
            AutomationPressCloseBox(dialog);
        }});
    EXPECT_EQ(emField, "200");
    EXPECT_EQ(eo, "2e2");
}

TEST_F(EmModels, OkWithATextNoNameContainsLoadsNothing) {
    const ValueTexts before = InstrumentTexts();
    Run(CommandEmModels, {TypeInCombo("JEM", LoadButtonId)});
    EXPECT_EQ(Messages(), std::vector<std::string>{"WARNING: No model name in data.ctf contains "
                                                   "this text.\nNo model is loaded. (16)"});
    EXPECT_EQ(InstrumentTexts(), before);
    EXPECT_EQ(gModelLoaded, 0);
}

TEST_F(EmModels, AfterADefocusGraphOnlyItsDialogCopyIsFilled) {
    // Opening the CtfDf dialog and closing it again is enough to make Defocus the current graph
    // kind. The load then follows that kind: it fills dfDialogCopy and leaves gDialogCopy as it
    // was.
    Run(CommandCtfDf, {PressCloseBox});
    ASSERT_EQ(GraphState.graphKind, GraphKind::Defocus);
    const DialogTextCopy inverseCopy = gDialogCopy;
    Run(CommandEmModels, {TypeInCombo("TEM-300", LoadButtonId)});
    EXPECT_EQ(FirstSevenOf(dfDialogCopy), kTem300.valueTexts);
    EXPECT_EQ(dfModelLoaded, 1);
    EXPECT_EQ(gDialogCopy.texts, inverseCopy.texts);
    EXPECT_EQ(gModelLoaded, 0);
}

// Both graphs drawn once with the start-up values, then a model loaded while one of them is
// on screen: its values go to that graph's dialog only, and a dialog names the model only
// beside the model's own values.
struct HandOverCase {
    const char* what;
    int graphOnScreen;
    int opened;
    int eoField;
    const char* emField;
    const char* eo;
};

class ModelHandOver : public EmModels, public testing::WithParamInterface<HandOverCase> {};

TEST_P(ModelHandOver, TheEmFieldNamesTheModelOnlyBesideItsValues) {
    const HandOverCase& handOver = GetParam();
    // The other graph is drawn first, so that both dialogs have been confirmed once and the wanted
    // graph is the one left on screen.
    const int otherGraph = handOver.graphOnScreen == CommandCtfG ? CommandCtfDf : CommandCtfG;
    Run(otherGraph, {PressEnter});
    Run(handOver.graphOnScreen, {PressEnter});
    Run(CommandEmModels, {TypeInCombo("TEM-300", LoadButtonId)});
    std::string emField, eo;
    Run(handOver.opened, {[&](HWND dialog) {
            emField = AutomationControlText(dialog, EmFieldId);
            eo = AutomationControlText(dialog, handOver.eoField);
            AutomationPressCloseBox(dialog);
        }});
    EXPECT_EQ(emField, handOver.emField);
    // Opening the dialog changes the current model name itself, not just the field: in the first
    // case it goes from TEM-300 to Name Unknown, because the values of TEM-300 went to the CtfDf
    // dialog and CtfG still shows 200.0.
    EXPECT_EQ(EmParameters.modelName, handOver.emField);
    EXPECT_EQ(eo, handOver.eo);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ModelHandOver,
    testing::Values(HandOverCase{"CtfGOpenedAfterADefocusGraph", CommandCtfDf, CommandCtfG,
                                 CtfgEoId, "Name Unknown", "200.0"},
                    HandOverCase{"CtfDfOpenedAfterAnInverseFrequencyGraph", CommandCtfG,
                                 CommandCtfDf, CtfdfEoId, "Name Unknown", "200.0"},
                    HandOverCase{"CtfGOpenedAfterAnInverseFrequencyGraph", CommandCtfG, CommandCtfG,
                                 CtfgEoId, "TEM-300", "300"},
                    HandOverCase{"CtfDfOpenedAfterADefocusGraph", CommandCtfDf, CommandCtfDf,
                                 CtfdfEoId, "TEM-300", "300"}),
    case_table::CaseName());

TEST_F(EmModels, EnterOpensTheParametersAndEscapeDoesNothingThere) {
    bool openAfterEscape = false;
    std::vector<int> holds;
    std::string name;
    ValueTexts shown;
    Run(CommandEmModels, {[&](HWND dialog) {
                              holds.push_back(ShellState.repaintHold);
                              AutomationPressEscape(dialog);
                              openAfterEscape = AutomationDialogVisible(dialog);
                              AutomationPressEnter(dialog);
                          },
                          [&](HWND dialog) {
                              holds.push_back(ShellState.repaintHold);
                              name = AutomationControlText(dialog, ModelNameFieldId);
                              for (int i = 0; i < CatalogueValueCount; ++i)
                                  shown[i] = AutomationControlText(dialog, EoField + i);
                              AutomationPressEscape(dialog);
                          }});
    EXPECT_TRUE(openAfterEscape);
    // The hold is 1 in both dialogs: passing from the first to the second neither releases it nor
    // counts it up to 2.
    EXPECT_EQ(holds, (std::vector<int>{1, 1}));
    EXPECT_EQ(name, "TEM-300");
    EXPECT_EQ(shown, kTem300.valueTexts);
    EXPECT_EQ(EmParameters.modelName, "TEM-300");
    EXPECT_EQ(CatalogueBytes(), kCatalogue);
}

// Takes the entry by value, so the constants above stay as they are. The index counts only when a
// value is given, and it must be below CatalogueValueCount. Callers that compare the values alone
// pass an empty name.
ModelEntry Changed(ModelEntry entry, const char* name, int index = 0, const char* value = nullptr) {
    entry.entryName = name;
    if (value) entry.valueTexts[index] = value;
    return entry;
}

TEST_F(EmModels, ANewNameAddsAnEntryAtTheEndAndKeepsTheOpenedOne) {
    Run(CommandEmModels,
        {PressEnter, Edit({{ModelNameFieldId, "NEW-120"}, {EoField, "120"}}, ChangeButtonId)});
    // The new entry starts from the opened TEM-300, so the six values that were not typed come
    // from there and Eo alone is 120.
    const ModelEntry added = Changed(kTem300, "NEW-120", 0, "120");
    EXPECT_EQ(Messages(), std::vector<std::string>{Confirmation("Modify/Add OK?")});
    EXPECT_EQ(CatalogueBytes(), Catalogue({kTem300, kTem200F, kTem200, added}));
    EXPECT_EQ(InstrumentTexts(), added.valueTexts);
    EXPECT_EQ(EmParameters.modelName, "NEW-120");
}

TEST_F(EmModels, RenamingToAMatchingTextReplacesTheOpenedEntryInPlace) {
    // No entry is called 200F, but TEM-200F contains it. That match is enough to count as a
    // modification instead of an addition, and what is replaced is the opened TEM-300, not the
    // matching entry: the file then has 200F first and TEM-200F behind it.
    Run(CommandEmModels, {PressEnter, Edit({{ModelNameFieldId, "200F"}}, ChangeButtonId)});
    EXPECT_EQ(CatalogueBytes(), Catalogue({Changed(kTem300, "200F"), kTem200F, kTem200}));
}

TEST_F(EmModels, DeleteRemovesTheOpenedEntryAfterLoadingIt) {
    Run(CommandEmModels, {TypeInCombo("200F", ParametersButtonId), [](HWND dialog) {
                              AutomationClickControl(dialog, DeleteRadioId);
                              AutomationClickControl(dialog, ChangeButtonId);
                          }});
    EXPECT_EQ(Messages(), std::vector<std::string>{Confirmation("Delete OK?")});
    EXPECT_EQ(CatalogueBytes(), Catalogue({kTem300, kTem200}));
    // The deleted entry's values are loaded all the same, so the instrument goes on with a model
    // that the file no longer has.
    EXPECT_EQ(InstrumentTexts(), kTem200F.valueTexts);
}

TEST_F(EmModels, DeleteWithANameNoEntryContainsOnlyLoadsTheValues) {
    Run(CommandEmModels, {PressEnter, [](HWND dialog) {
                              AutomationSelectAllAndType(dialog, AlphaField, "0.7");
                              AutomationClickControl(dialog, DeleteRadioId);
                              // JEM is contained in no entry name, so nothing is removed although
                              // TEM-300 was opened. The edited alpha is still loaded and JEM
                              // becomes the current name.
                              AutomationSelectAllAndType(dialog, ModelNameFieldId, "JEM");
                              AutomationClickControl(dialog, ChangeButtonId);
                          }});
    EXPECT_EQ(CatalogueBytes(), kCatalogue);
    EXPECT_EQ(InstrumentTexts(), Changed(kTem300, "", 1, "0.7").valueTexts);
    EXPECT_EQ(EmParameters.modelName, "JEM");
}

TEST_F(EmModels, ACancelledConfirmationChangesOnlyTheModelName) {
    AutomationAnswerMessageBoxes([](const MessageBoxRecord&) { return IDCANCEL; });
    const ValueTexts before = InstrumentTexts();
    Run(CommandEmModels,
        {PressEnter, Edit({{ModelNameFieldId, "NEW"}, {EoField, "120"}}, ChangeButtonId)});
    EXPECT_EQ(CatalogueBytes(), kCatalogue);
    EXPECT_EQ(InstrumentTexts(), before);
    // The typed name stays as the current one even after Cancel; the values and the file need the
    // OK.
    EXPECT_EQ(EmParameters.modelName, "NEW");
}

TEST_F(EmModels, ARefusedKeystrokeWarnsAndReopensWithTheFieldRestoredAndOtherEditsKept) {
    bool openBeforeLastKey = false;
    std::string eo, alpha;
    Run(CommandEmModels, {PressEnter,
                          [&](HWND dialog) {
                              AutomationSelectAllAndType(dialog, AlphaField, "0.5");
                              // The limits are checked at each keystroke: 4, 40 and 400 lie within
                              // 1 to 3500, so the dialog is still open here. The extra 0 makes
                              // 4000, which is refused and ends this opening, so it has to be the
                              // script's last action.
                              AutomationSelectAllAndType(dialog, EoField, "400");
                              openBeforeLastKey = AutomationDialogVisible(dialog);
                              AutomationTypeText(dialog, EoField, "0");
                          },
                          [&](HWND dialog) {
                              eo = AutomationControlText(dialog, EoField);
                              alpha = AutomationControlText(dialog, AlphaField);
                              AutomationSelectAllAndType(dialog, DeField, "9");
                              AutomationClickControl(dialog, NoChangeButtonId);
                          }});
    EXPECT_TRUE(openBeforeLastKey);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "WARNING: Input a proper value!\n          (1<=Eo<=3500) (48)"});
    // The refused field goes back to the text it had when the dialog opened, not to 400, the last
    // value that passed.
    EXPECT_EQ(eo, "300");
    EXPECT_EQ(alpha, "0.5");
    // NO Change loads the texts of the last opening: the edit before the refusal included,
    // the one after it not.
    EXPECT_EQ(InstrumentTexts(), Changed(kTem300, "", 1, "0.5").valueTexts);
    EXPECT_DOUBLE_EQ(EmParameters.alpha, 0.5);
    EXPECT_EQ(EmParameters.modelName, "TEM-300");
    EXPECT_EQ(CatalogueBytes(), kCatalogue);
}

TEST_F(EmModels, AZeroEnergySpreadIsAccepted) {
    Run(CommandEmModels, {PressEnter, Edit({{DeField, "0"}}, ChangeButtonId)});
    EXPECT_EQ(Messages(), std::vector<std::string>{Confirmation("Modify/Add OK?")});
    EXPECT_EQ(CatalogueBytes(),
              Catalogue({Changed(kTem300, "TEM-300", 6, "0"), kTem200F, kTem200}));
    EXPECT_DOUBLE_EQ(EmParameters.dE, 0);
}

// A value out of limits in the file would be refused at every opening.
TEST_F(EmModels, ACatalogueValueRefusedAtOpeningIsReplacedByItsDefault) {
    // An Eo of 0 lies below the limit of 1, so the field is refused while the dialog fills. That
    // opening does not show and needs no script, which is why two scripts are enough for three
    // openings.
    const std::string broken = Catalogue({Changed(kTem300, "ZERO-EO", 0, "0"), kTem200});
    WriteCatalogue(broken);
    std::string eo;
    Run(CommandEmModels, {PressEnter, [&](HWND dialog) {
                              eo = AutomationControlText(dialog, EoField);
                              AutomationPressCloseBox(dialog);
                          }});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "WARNING: Input a proper value!\n          (1<=Eo<=3500) (48)"});
    EXPECT_EQ(eo, "200.0");
    EXPECT_EQ(CatalogueBytes(), broken);
}

TEST_F(EmModels, TheCloseBoxKeepsTheChosenActionForTheNextEditing) {
    bool deleteChecked = false;
    Run(CommandEmModels, {PressEnter, [](HWND dialog) {
                              AutomationClickControl(dialog, DeleteRadioId);
                              AutomationPressCloseBox(dialog);
                          }});
    // This runs the whole command a second time, so the choice must outlive both dialogs and not
    // just the reopening of one.
    Run(CommandEmModels, {PressEnter, [&](HWND dialog) {
                              deleteChecked = AutomationControlChecked(dialog, DeleteRadioId);
                              AutomationClickControl(dialog, NoChangeButtonId);
                          }});
    EXPECT_TRUE(deleteChecked);
    EXPECT_EQ(CatalogueBytes(), kCatalogue);
}

TEST_F(EmModels, AnOverLongCatalogueValueIsNotLoadedButShownCutForEditing) {
    // The text has 12 characters, one more than fits. Cut to 11 it becomes 0.000000002, which is
    // another number (2e-9 instead of 2.5e-9). OK therefore loads no value at all, while the
    // parameters dialog shows the cut text after a message.
    const std::string longValue = Catalogue({Changed(kTem300, "LONG", 4, "0.0000000025"), kTem200});
    WriteCatalogue(longValue);
    const ValueTexts before = InstrumentTexts();
    Run(CommandEmModels, {TypeInCombo("LONG", LoadButtonId)});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "File Error: A value of this model in data.ctf is longer than 11 "
                              "characters.\nNo model is loaded. (16)"});
    EXPECT_EQ(InstrumentTexts(), before);
    std::string shown;
    Run(CommandEmModels,
        {TypeInCombo("LONG", ParametersButtonId), [&](HWND dialog) {
             shown = AutomationControlText(dialog, FirstValueFieldId + CurrentStabilityRow);
             AutomationClickControl(dialog, NoChangeButtonId);
         }});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "File Error: A value of this model in data.ctf is longer than 11 "
                              "characters.\nIt is shown cut to 11 characters. (16)"});
    EXPECT_EQ(shown, "0.000000002");
    EXPECT_EQ(CatalogueBytes(), longValue);
}

TEST_F(EmModels, ANameTheFileCannotHoldIsRefusedBeforeTheConfirmation) {
    Run(CommandEmModels, {PressEnter, Edit({{ModelNameFieldId, "TEM]300"}}, ChangeButtonId)});
    // The list has no Confirmation in it: the name is checked first, so the user is not asked to
    // confirm a change that cannot be stored.
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "File Error: The name must have 1 to 18 characters without ] and "
                              "not begin with\n; or *, and the values must not contain ; or [.\n"
                              "The catalogue is unchanged. (16)"});
    EXPECT_EQ(CatalogueBytes(), kCatalogue);
}

TEST_F(EmModels, AFailedRewriteSaysSoAndLeavesTheCatalogue) {
    // The rename comes after the new text has been written to the temporary file, so a failure
    // there shows both that the old catalogue is untouched and that the temporary file is removed
    // again.
    const FailingFileCalls calls(FailingCall::Rename);
    Run(CommandEmModels, {PressEnter, Edit({{EoField, "120"}}, ChangeButtonId)});
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  Confirmation("Modify/Add OK?"),
                  "File Error: Cannot rewrite data.ctf.\nThe catalogue is unchanged. (16)"}));
    EXPECT_EQ(CatalogueBytes(), kCatalogue);
    EXPECT_FALSE(std::filesystem::exists(TemporaryFileName));
}

TEST_F(EmModels, AMissingCatalogueIsReportedAndNothingChanges) {
    std::filesystem::remove(CatalogueFileName);
    // No script is given, since no dialog may show without a catalogue; the message comes during
    // the opening.
    Run(CommandEmModels, {});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Error: Put the data file, DATA.CTF, in the directory\n in which CTF "
                              "Program exists. (16)"});
    EXPECT_EQ(EmParameters.modelName, "FE-TEM/side+-15");
    EXPECT_FALSE(std::filesystem::exists(CatalogueFileName));
}

TEST_F(EmModels, ACatalogueGoneAfterTheListWasFilledIsReportedAndNothingChanges) {
    for (const int button : {LoadButtonId, ParametersButtonId}) {
        WriteCatalogue(kCatalogue);
        Run(CommandEmModels, {[button](HWND dialog) {
                // The list is already filled here. Both buttons read the file again, so the click
                // meets the missing file. For the parameters button, the lack of a second script
                // also states that its dialog must not open.
                std::filesystem::remove(CatalogueFileName);
                AutomationClickControl(dialog, button);
            }});
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  "Error: Put the data file, DATA.CTF, in the directory\n in "
                                  "which CTF Program exists. (16)"});
        EXPECT_EQ(EmParameters.modelName, "FE-TEM/side+-15");
        EXPECT_EQ(gModelLoaded, 0);
    }
}

// --- The catalogue on a real file system ------------------------------------------------
// Each case works in the folder "work" below the test folder, so that "../" leads to files
// that the catalogue's folder does not hold.

namespace fs = std::filesystem;

// Found by the printer through the cases' namespace.
using case_table::CaseName;
using case_table::PrintTo;

// What a folder holds, name by name: the kind of each entry, a link's text, and a file's
// mode, link count, owner and bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        struct stat status {};
        // lstat does not follow links, so a link is listed as such with its text, even when it
        // leads nowhere.
        lstat(entry.path().c_str(), &status);
        std::string text;
        if (S_ISLNK(status.st_mode)) {
            text = "link to " + fs::read_symlink(entry.path()).string();
        } else if (S_ISDIR(status.st_mode)) {
            text = "folder";
        } else if (S_ISFIFO(status.st_mode)) {
            // The pipe is not opened: opening it for reading would block until something opens it
            // for writing.
            text = "pipe";
        } else {
            char head[64];
            // The head needs at most 47 characters, with four octal digits for the mode and up to
            // 11 characters for each of the three numbers, so it fits in 64. The file's bytes are
            // appended as a string and have no such limit.
            std::snprintf(head, sizeof head, "file %04o x%d %d:%d ",
                          static_cast<unsigned>(status.st_mode & 07777),
                          static_cast<int>(status.st_nlink), static_cast<int>(status.st_uid),
                          static_cast<int>(status.st_gid));
            std::ifstream in(entry.path(), std::ios::binary);
            text = head + std::string(std::istreambuf_iterator<char>(in), {});
        }
        contents[entry.path().filename().string()] = text;
    }
    return contents;
}

// Builds the text that Contents gives for a regular file of root: FileText("x") is "file 0644 x1
// 0:0 x". The owner 0:0 is fixed, so the text for a file of another user has to be written out by
// hand.
std::string FileText(const std::string& bytes, const char* mode = "0644", int links = 1) {
    return std::string("file ") + mode + " x" + std::to_string(links) + " 0:0 " + bytes;
}

// The mode is set after writing and replaces all the bits, so it is exact whatever the umask is,
// and a read-only file can still be filled first.
void WriteFile(const fs::path& file, const std::string& bytes, fs::perms mode) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    fs::permissions(file, mode);
}

constexpr fs::perms kMode644 =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
const std::string kNotes = "Notes that are no catalogue.\n";
const std::string kModified = Catalogue({Changed(kTem300, "TEM-300", 0, "120"), kTem200F, kTem200});

class EmModelsOnFiles : public EmModels {
  protected:
    void SetUp() override {
        ASSERT_EQ(geteuid(), 0u) << "the owners and modes below are those of root's files";
        EmModels::SetUp();
        top = fs::current_path();
        // The base class has just written its catalogue here. It is removed so that the listing of
        // this folder shows nothing but what a test puts there; once the current folder is work,
        // data.ctf means the one in work.
        fs::remove(CatalogueFileName);
        fs::create_directory(top / "work");
        fs::current_path(top / "work");
    }
    void TearDown() override {
        fs::current_path(top);
        EmModels::TearDown();
    }

    // The Eo of the first entry changed to 120 through the two dialogs, confirmed.
    void ModifyFirstEntry() {
        Run(CommandEmModels, {PressEnter, Edit({{EoField, "120"}}, ChangeButtonId)});
    }

    fs::path top;
};

struct StaleCase {
    const char* what;
    std::function<void()> make; // puts the stale -tmpfile.tmp beside data.ctf
    std::string staleEntry;     // how the folder lists it, before and after
};

class StaleTemporaryName : public EmModelsOnFiles, public testing::WithParamInterface<StaleCase> {};

TEST_P(StaleTemporaryName, IsNeverWrittenThroughOrRemoved) {
    WriteFile(CatalogueFileName, kCatalogue, kMode644);
    WriteFile(top / "notes.txt", kNotes, fs::perms::owner_read | fs::perms::owner_write);
    GetParam().make();
    ModifyFirstEntry();
    EXPECT_EQ(Messages(), std::vector<std::string>{Confirmation("Modify/Add OK?")});
    // The listing is compared whole: the catalogue is the modified one, the stale entry is as it
    // was, and a temporary file left under another name would show up as an extra entry.
    EXPECT_EQ(Contents("."),
              (std::map<std::string, std::string>{{CatalogueFileName, FileText(kModified)},
                                                  {TemporaryFileName, GetParam().staleEntry}}));
    // A hard link shares its count with the file outside, so notes.txt has a count of 2 in that
    // case and 1 in the others.
    const bool hardLinked = GetParam().staleEntry.starts_with("file 0600 x2");
    EXPECT_EQ(Contents(top), (std::map<std::string, std::string>{
                                 {"notes.txt", FileText(kNotes, "0600", hardLinked ? 2 : 1)},
                                 {"work", "folder"}}));
}

// Writing through the first or third leftover would change notes.txt, and through the second it
// would create gone.txt; the comparison of the upper folder shows either. The fourth is an
// ordinary file, which is kept as well.
INSTANTIATE_TEST_SUITE_P(
    Leftovers, StaleTemporaryName,
    testing::Values(StaleCase{"link to a file outside",
                              [] { fs::create_symlink("../notes.txt", TemporaryFileName); },
                              "link to ../notes.txt"},
                    StaleCase{"link to no file",
                              [] { fs::create_symlink("../gone.txt", TemporaryFileName); },
                              "link to ../gone.txt"},
                    StaleCase{"hard link of a file outside",
                              [] { fs::create_hard_link("../notes.txt", TemporaryFileName); },
                              FileText(kNotes, "0600", 2)},
                    StaleCase{"half a catalogue of a killed rewrite",
                              [] { WriteFile(TemporaryFileName, kHeader, kMode644); },
                              FileText(kHeader)}),
    CaseName());

TEST_F(EmModelsOnFiles, ALinkedCatalogueIsRewrittenWhereItLiesAndStaysLinked) {
    fs::create_directory(top / "shared");
    WriteFile(top / "shared" / "models.ctf", kCatalogue, kMode644 | fs::perms::group_write);
    // Another user's shared catalogue: its owner and group stay.
    ASSERT_EQ(chown((top / "shared" / "models.ctf").c_str(), 1234, 4321), 0);
    fs::create_symlink("../shared/models.ctf", "link.ctf");
    // Two links in a row, data.ctf to link.ctf to the shared file: the rewrite has to follow the
    // chain to its end, or it would replace one of the links by a file.
    fs::create_symlink("link.ctf", CatalogueFileName);
    ModifyFirstEntry();
    EXPECT_EQ(Messages(), std::vector<std::string>{Confirmation("Modify/Add OK?")});
    EXPECT_EQ(Contents("."),
              (std::map<std::string, std::string>{{CatalogueFileName, "link to link.ctf"},
                                                  {"link.ctf", "link to ../shared/models.ctf"}}));
    EXPECT_EQ(Contents(top / "shared"),
              (std::map<std::string, std::string>{
                  {"models.ctf", "file 0664 x1 1234:4321 " + kModified}}));
}

struct ReadOnlyCase {
    const char* what;
    fs::perms mode;
    const char* modeText;
    bool linked; // data.ctf links to the catalogue in the folder above
    bool deletes;
};

class ReadOnlyCatalogue : public EmModelsOnFiles,
                          public testing::WithParamInterface<ReadOnlyCase> {};

// These tests run as root, whom the system lets write to a file without write bits, and a rename
// over such a file would succeed too. The refusal therefore has to come from the program looking
// at the mode, not from a failing call.
TEST_P(ReadOnlyCatalogue, IsRefusedAndLeftAsItWas) {
    const ReadOnlyCase& c = GetParam();
    const fs::path file = c.linked ? top / "models.ctf" : fs::path(CatalogueFileName);
    WriteFile(file, kCatalogue, c.mode);
    if (c.linked) fs::create_symlink("../models.ctf", CatalogueFileName);
    const auto before = Contents(".");
    const auto above = Contents(top);
    Run(CommandEmModels, {PressEnter, [&](HWND dialog) {
                              AutomationSelectAllAndType(dialog, EoField, "120");
                              if (c.deletes) AutomationClickControl(dialog, DeleteRadioId);
                              AutomationClickControl(dialog, ChangeButtonId);
                          }});
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  Confirmation(c.deletes ? "Delete OK?" : "Modify/Add OK?"),
                  "File Error: Cannot rewrite data.ctf.\nThe catalogue is unchanged. (16)"}));
    EXPECT_EQ(Contents("."), before);
    EXPECT_EQ(Contents(top), above);
    const auto& files = c.linked ? above : before;
    EXPECT_EQ(files.at(file.filename().string()), FileText(kCatalogue, c.modeText));
}

constexpr fs::perms kReadAll =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// Each mode lacks the write bits of owner, group and others. In the last case it is the linked
// file's mode that counts; data.ctf itself is a link.
INSTANTIATE_TEST_SUITE_P(
    Modes, ReadOnlyCatalogue,
    testing::Values(ReadOnlyCase{"readable by all", kReadAll, "0444", false, false},
                    ReadOnlyCase{"readable by the owner", fs::perms::owner_read, "0400", false,
                                 false},
                    ReadOnlyCase{"executable",
                                 kReadAll | fs::perms::owner_exec | fs::perms::group_exec |
                                     fs::perms::others_exec,
                                 "0555", false, false},
                    ReadOnlyCase{"deleted from", kReadAll, "0444", false, true},
                    ReadOnlyCase{"behind a link", kReadAll, "0444", true, false}),
    CaseName());

struct NotAFileCase {
    const char* what;
    std::function<void()> make; // puts something that is no regular file under data.ctf
};

class NotACatalogue : public EmModelsOnFiles, public testing::WithParamInterface<NotAFileCase> {};

TEST_P(NotACatalogue, IsAMissingCatalogue) {
    GetParam().make();
    const auto before = Contents(".");
    const auto above = Contents(top);
    // No script is given, as for a missing file. The command also has to return: a plain open of
    // the pipe for reading would block, and the test would hang here.
    Run(CommandEmModels, {});
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Error: Put the data file, DATA.CTF, in the directory\n in which CTF "
                              "Program exists. (16)"});
    EXPECT_EQ(EmParameters.modelName, "FE-TEM/side+-15");
    EXPECT_EQ(Contents("."), before);
    EXPECT_EQ(Contents(top), above);
    // symlink_status does not follow a link, so this holds for the real folder alone. Contents
    // names a folder without what is in it, hence the separate look inside.
    if (fs::is_directory(fs::symlink_status(CatalogueFileName))) {
        EXPECT_EQ(Contents(CatalogueFileName),
                  (std::map<std::string, std::string>{{"inside.txt", FileText(kNotes)}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotACatalogue,
    testing::Values(NotAFileCase{"folder",
                                 [] {
                                     fs::create_directory(CatalogueFileName);
                                     WriteFile(fs::path(CatalogueFileName) / "inside.txt", kNotes,
                                               kMode644);
                                 }},
                    NotAFileCase{"link to a folder",
                                 [] {
                                     fs::create_directory("../models");
                                     fs::create_symlink("../models", CatalogueFileName);
                                 }},
                    NotAFileCase{"link to nothing",
                                 [] { fs::create_symlink("../gone.ctf", CatalogueFileName); }},
                    NotAFileCase{"pipe", [] { ASSERT_EQ(mkfifo(CatalogueFileName, 0644), 0); }},
                    NotAFileCase{"device",
                                 [] { fs::create_symlink("/dev/null", CatalogueFileName); }}),
    CaseName());

// The rename and the flush of the folder, in their order, with the folder's path.
class RecordedCalls : public FileCalls {
  public:
    std::vector<std::string> steps;

  private:
    // Notes the step and then passes it on, so the rewrite really takes place. Both names are
    // relative to the open folder, which is why its path is recorded with them.
    int Rename(int folder, const char* from, const char* to) override {
        steps.push_back("rename " + PathOf(folder) + ": " + from + " " + to);
        return FileCalls::Rename(folder, from, to);
    }
    int SyncFolder(int folder) override {
        steps.push_back("sync " + PathOf(folder));
        return FileCalls::SyncFolder(folder);
    }
    // Turns an open descriptor into its path by way of the link that Linux keeps under
    // /proc/self/fd; it works as long as the descriptor is open.
    static std::string PathOf(int descriptor) {
        return fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor)).string();
    }
};

TEST_F(EmModelsOnFiles, TheFolderOfTheReplacedFileIsFlushedAfterTheRename) {
    RecordedCalls calls;
    // The program uses a local object from here on, so it has to be dropped before the test ends,
    // as is done after the second rewrite.
    UseFileCalls(&calls);
    WriteFile(CatalogueFileName, kCatalogue, kMode644);
    ModifyFirstEntry();
    fs::create_directory(top / "shared");
    WriteFile(top / "shared" / "models.ctf", kCatalogue, kMode644);
    // The second half repeats the change with data.ctf as a link. The plain file goes first, as a
    // symlink cannot be created over an existing name.
    fs::remove(CatalogueFileName);
    fs::create_symlink("../shared/models.ctf", CatalogueFileName);
    ModifyFirstEntry();
    UseFileCalls(nullptr);
    const std::string work = fs::canonical(top / "work").string();
    const std::string shared = fs::canonical(top / "shared").string();
    // Syncing the folder after the rename is what makes the new name last through a crash. The
    // temporary file is in the folder of the real file both times: in the second rewrite that is
    // shared, not work.
    EXPECT_EQ(calls.steps,
              (std::vector<std::string>{
                  "rename " + work + ": -tmpfile.tmp data.ctf", "sync " + work,
                  "rename " + shared + ": -tmpfile.tmp models.ctf", "sync " + shared}));
    EXPECT_EQ(Contents(top / "shared"),
              (std::map<std::string, std::string>{{"models.ctf", FileText(kModified)}}));
}

// A combo text that no entry name contains opens the last entry's values as a new model.
struct UnmatchedCase {
    const char* what;
    DialogScript leave;
};

class UnmatchedName : public EmModels, public testing::WithParamInterface<UnmatchedCase> {};

TEST_P(UnmatchedName, LeftWithoutAChangeLoadsNothing) {
    const ValueTexts before = InstrumentTexts();
    ValueTexts shown;
    Run(CommandEmModels, {TypeInCombo("JEM-2100", ParametersButtonId), [&](HWND dialog) {
                              for (int i = 0; i < CatalogueValueCount; ++i)
                                  shown[i] = AutomationControlText(dialog, EoField + i);
                              GetParam().leave(dialog);
                          }});
    // TEM-200 is the last entry of the file, though it comes first in the sorted list.
    EXPECT_EQ(shown, kTem200.valueTexts);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // For a matched entry NO Change loads the values shown. Here they belong to no chosen model,
    // so the parameters, the name and the flag stay as they were.
    EXPECT_EQ(InstrumentTexts(), before);
    EXPECT_EQ(EmParameters.modelName, "FE-TEM/side+-15");
    EXPECT_EQ(gModelLoaded, 0);
    EXPECT_EQ(CatalogueBytes(), kCatalogue);
}

// The last case types a name that the catalogue has. That does not turn the opening into one of
// TEM-300: NO Change still loads nothing.
INSTANTIATE_TEST_SUITE_P(
    Ways, UnmatchedName,
    testing::Values(UnmatchedCase{"NoChange",
                                  [](HWND dialog) {
                                      AutomationClickControl(dialog, NoChangeButtonId);
                                  }},
                    UnmatchedCase{"CloseBox", PressCloseBox},
                    UnmatchedCase{"CloseBoxAfterDelete",
                                  [](HWND dialog) {
                                      AutomationClickControl(dialog, DeleteRadioId);
                                      AutomationPressCloseBox(dialog);
                                  }},
                    UnmatchedCase{"NoChangeAfterTypingAMatchingName",
                                  [](HWND dialog) {
                                      AutomationSelectAllAndType(dialog, ModelNameFieldId,
                                                                 "TEM-300");
                                      AutomationClickControl(dialog, NoChangeButtonId);
                                  }}),
    CaseName());

TEST_F(EmModels, AnUnmatchedNameChangedWithModifyAddIsAddedAndCurrent) {
    Run(CommandEmModels,
        {TypeInCombo("JEM-2100", ParametersButtonId), Edit({{EoField, "120"}}, ChangeButtonId)});
    // The entry is built from the last one, TEM-200, with the combo text as its name and the typed
    // Eo. Unlike leaving without a change, confirming loads it and sets the flag.
    const ModelEntry added = Changed(kTem200, "JEM-2100", 0, "120");
    EXPECT_EQ(Messages(), std::vector<std::string>{Confirmation("Modify/Add OK?")});
    EXPECT_EQ(CatalogueBytes(), Catalogue({kTem300, kTem200F, kTem200, added}));
    EXPECT_EQ(InstrumentTexts(), added.valueTexts);
    EXPECT_EQ(EmParameters.modelName, "JEM-2100");
    EXPECT_EQ(gModelLoaded, 1);
}

} // namespace
