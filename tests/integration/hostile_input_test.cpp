// Hostile texts typed into every edit field of every dialog: each is either refused with
// the field's warning (the field restored, the dialog opened again) or held as typed up to
// the field's limit, and none of them ever reaches another field.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/em_model_state.h"
#include "ctf/em_parameters.h"
#include "output/printing.h"
#include "resources/command_ids.h"
#include "state/dialog_copies.h"
#include "state/display_settings.h"
#include "tests/support/program_fixture.h"

namespace {

struct HostileText {
    const char* name;
    const char* text;
};

// The columns of every outcome row below, in this order.
constexpr std::array<HostileText, 14> kTexts{{
    {"Empty", ""},
    {"Blanks", "   "},
    {"Minus", "-"},
    {"Plus", "+"},
    {"PlusMinus", "+-"},
    {"HugeExponent", "1e999"},
    {"MinusZero", "-0"},
    {"NotANumber", "nan"},
    {"Infinity", "inf"},
    {"Hexadecimal", "0x10"},
    {"Long", "1234567890123456789012345678901234567890"},
    {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},             // three kanji, UTF-8
    {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}, // six letters, UTF-8
    {"Exponent", "2e2"},
}};

// Where a field keeps what it holds.
enum class Store {
    EmText,        // EmParameters, the slot of the field
    EditText,      // the parameter dialog's editTexts
    ModelNameText, // the parameter dialog's name
    ModelName,     // the model loaded through the combo box
    FieldOnly,     // the print zoom field: only its control holds the text
    Nothing,       // a locked field
};

// Outcome letters: H held, R refused with the field's warning, O refused with the warning
// of the range's order.
struct Field {
    std::string name;
    int command;
    int id;
    Store store;
    int slot; // EmField, or the index into editTexts
    std::size_t limit;
    std::string warning;
    std::string orderWarning;
    const char* outcomes;
    bool scherzerFocus = false; // Display Mode's Scherzer Focus set to Yes first
};

constexpr const char* kScherzerLock =
    "Cannot modify the numerical value\nbecause of Scherzer Focus condition.";
constexpr const char* kEmFieldLock =
    "Please use EM Model Selection Dialog\nfor getting an EM model.";
constexpr const char* kNoModel =
    "No model name in data.ctf contains this text.\nNo model is loaded.";
constexpr const char* kZoomOutOfLimits =
    "Zoom out factor was out of the limits\nso that the previous value has been set.";
constexpr const char* kGMinOrder = "Input a proper value!\n          (Gmax<Gmin)";
constexpr const char* kDfMinOrder = "Input a proper value!\n        (DFmin<DFmax)";

constexpr int Slot(EmField field) {
    return static_cast<int>(field);
}

// The seven instrument fields share their limits in every dialog; the second line of a
// warning is padded to the dialog's own width.
struct Instrument {
    const char* name;
    EmField field;
    const char* limitText;
    const char* outcomes;
};

constexpr Instrument kInstruments[] = {
    {"Eo", EmField::Eo, "(1<=Eo<=3500)", "RRRRRRRRRRRRRH"},
    {"Alpha", EmField::Alpha, "(0<=Alpha<=1570)", "HHHHHRHHHHRHHH"},
    {"Cs", EmField::Cs, "(0<=Cs)", "HHHHHRHHHHHHHH"},
    {"Cc", EmField::Cc, "(0<=Cc)", "HHHHHRHHHHHHHH"},
    {"DIOverI", EmField::DIOverI, "(0<=dI/I)", "HHHHHRHHHHHHHH"},
    {"DVOverV", EmField::DVOverV, "(0<=dV/V)", "HHHHHRHHHHHHHH"},
    {"DE", EmField::DE, "(0<=dE)", "HHHHHRHHHHHHHH"},
};

std::string Warning(const std::string& limitText, std::size_t width) {
    return "Input a proper value!\n" + std::string(width - limitText.size(), ' ') + limitText;
}

std::vector<Field> Fields() {
    std::vector<Field> fields;
    for (int i = 0; i < InstrumentFieldCount; ++i) {
        const Instrument& in = kInstruments[i];
        fields.push_back({std::string("CtfG") + in.name, CommandCtfG, CtfgEoId + i, Store::EmText,
                          Slot(in.field), 11, Warning(in.limitText, 21), "", in.outcomes});
    }
    fields.insert(
        fields.end(),
        {
            {"CtfGDefocus", CommandCtfG, CtfgDefocusId, Store::EmText, Slot(EmField::Defocus), 11,
             "Input a proper value!\n       (|DF|<=100000)", "", "HHHHHRHHHHRHHH"},
            {"CtfGGMax", CommandCtfG, CtfgGMaxId, Store::EmText, Slot(EmField::GMax), 11,
             "Input a proper value!\n             (0<Gmax)", kGMinOrder, "HHHHHOHHHHOHHH"},
            {"CtfGGMin", CommandCtfG, CtfgGMinId, Store::EmText, Slot(EmField::GMin), 11,
             kGMinOrder, "", "RRRRRRRRRRHRRH"},
            {"CtfGScherzerIndicator", CommandCtfG, ScherzerIndicatorId, Store::Nothing, 0, 0,
             kScherzerLock, "", "RRRRRRRRRRRRRR"},
            {"CtfGEmField", CommandCtfG, EmFieldId, Store::Nothing, 0, 0, kEmFieldLock, "",
             "RRRRRRRRRRRRRR"},
            // With Scherzer focus the defocus is computed and both its fields are locked.
            {"ScherzerDefocus", CommandCtfG, CtfgDefocusId, Store::Nothing, 0, 0, kScherzerLock, "",
             "RRRRRRRRRRRRRR", true},
            {"ScherzerIndicator", CommandCtfG, ScherzerIndicatorId, Store::Nothing, 0, 0,
             kScherzerLock, "", "RRRRRRRRRRRRRR", true},
        });
    for (int i = 0; i < InstrumentFieldCount; ++i) {
        const Instrument& in = kInstruments[i];
        fields.push_back({std::string("CtfDf") + in.name, CommandCtfDf, CtfdfEoId + i,
                          Store::EmText, Slot(in.field), 11, Warning(in.limitText, 21), "",
                          in.outcomes});
    }
    fields.insert(
        fields.end(),
        {
            {"CtfDfG", CommandCtfDf, CtfdfGId, Store::EmText, Slot(EmField::GInverse), 11,
             "Input a proper value!\n                (0<G)", "", "HHHHHRHHHHHHHH"},
            {"CtfDfDfMax", CommandCtfDf, CtfdfDfMaxId, Store::EmText, Slot(EmField::DfMax), 11,
             "Input a proper value!\n    (|DFmax|<=100000)", kDfMinOrder, "HHHHHRHHHHRHHH"},
            {"CtfDfDfMin", CommandCtfDf, CtfdfDfMinId, Store::EmText, Slot(EmField::DfMin), 11,
             kDfMinOrder, "", "HHHHHRHHHHRHHH"},
            {"CtfDfEmField", CommandCtfDf, EmFieldId, Store::Nothing, 0, 0, kEmFieldLock, "",
             "RRRRRRRRRRRRRR"},
            // Any part of a model name loads the first entry whose name contains it.
            {"ModelChoice", CommandEmModels, ModelComboId, Store::ModelName, 0, 18, kNoModel, "",
             "HRHHHRRRRRRRRR"},
            {"ModelName", CommandEmModels, ModelNameFieldId, Store::ModelNameText, 0, 18, "", "",
             "HHHHHHHHHHHHHH"},
        });
    for (int i = 0; i < InstrumentFieldCount; ++i) {
        const Instrument& in = kInstruments[i];
        fields.push_back({std::string("Model") + in.name, CommandEmModels, FirstValueFieldId + i,
                          Store::EditText, i, 11, Warning(in.limitText, 23), "", in.outcomes});
    }
    // The field takes the typed text; OK refuses every factor outside 20 to 100.
    fields.push_back({"PrintZoom", CommandPrintZoom, ZoomFactorFieldId, Store::FieldOnly, 0, 3,
                      kZoomOutOfLimits, "", "RRRRRRRRRRRRRR"});
    return fields;
}

const std::vector<Field> kFields = Fields();

// What a field shows after the text was typed into it: the key events carry one byte each,
// and an edit control takes no control character, so the C1 bytes of UTF-8 are not entered.
std::string Entered(const std::string& typed, std::size_t limit) {
    std::string entered;
    for (char ch : typed) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x80 && byte < 0xA0) continue;
        if (entered.size() < limit) entered += ch;
    }
    return entered;
}

// Whether a field shows typed characters only, in the order they were typed: a field may
// skip a keystroke that does not fit, never alter one.
bool TakenInOrder(const std::string& shown, const std::string& typed) {
    std::size_t next = 0;
    for (char ch : typed)
        if (next < shown.size() && shown[next] == ch) ++next;
    return next == shown.size();
}

// Everything a typed text could spill into.
struct AllTexts {
    std::array<std::string, EmFieldCount> em;
    std::string modelName;
    ValueTexts edit;
    std::string modelNameText;

    static AllTexts Now() {
        AllTexts texts{{}, EmParameters.modelName, editTexts, ::modelNameText};
        for (int i = 0; i < EmFieldCount; ++i)
            texts.em[i] = EmText(static_cast<EmField>(i));
        return texts;
    }
};

// Only the field's own store may change; a graph dialog's instrument field also forgets
// the model name.
void ExpectNoSpill(const Field& field, const AllTexts& before, const AllTexts& after) {
    for (int i = 0; i < EmFieldCount; ++i) {
        if (field.store == Store::EmText && i == field.slot) continue;
        if (field.store == Store::ModelName && i < InstrumentFieldCount) continue;
        EXPECT_EQ(after.em[i], before.em[i]) << "EmParameters text " << i;
    }
    for (int i = 0; i < CatalogueValueCount; ++i) {
        if (field.store == Store::EditText && i == field.slot) continue;
        EXPECT_EQ(after.edit[i], before.edit[i]) << "editTexts " << i;
    }
    if (field.store != Store::ModelNameText && field.store != Store::ModelName) {
        EXPECT_EQ(after.modelNameText, before.modelNameText);
    }
    if (field.store != Store::ModelName && after.modelName != before.modelName) {
        EXPECT_EQ(after.modelName, "Name Unknown");
    }
}

std::string StoredText(const Field& field) {
    switch (field.store) {
    case Store::EmText: return EmText(static_cast<EmField>(field.slot));
    case Store::EditText: return editTexts[static_cast<std::size_t>(field.slot)];
    case Store::ModelNameText: return modelNameText;
    case Store::ModelName: return EmParameters.modelName;
    case Store::FieldOnly:
    case Store::Nothing: break;
    }
    return {};
}

// The scripts of the dialog openings a case expects, in order. Any other opening, or a
// script that leaves its dialog open, is counted and closed, so that nothing waits.
std::deque<DialogScript> openings;
int unexpectedOpenings = 0;

void RunNextOpening(HWND dialog) {
    AutomationQueueDialogScript(RunNextOpening);
    if (openings.empty()) {
        ++unexpectedOpenings;
        AutomationPressCloseBox(dialog);
        return;
    }
    const DialogScript script = std::move(openings.front());
    openings.pop_front();
    script(dialog);
    if (AutomationDialogVisible(dialog)) AutomationPressCloseBox(dialog);
}

// The command, with one script for each opening of a dialog that should happen.
void RunCommand(HWND window, int command, std::vector<DialogScript> scripts) {
    openings.assign(scripts.begin(), scripts.end());
    unexpectedOpenings = 0;
    SendCommand(window, command);
    EXPECT_TRUE(openings.empty()) << openings.size() << " openings did not happen";
    EXPECT_EQ(unexpectedOpenings, 0);
}

class HostileInput : public testing::TestWithParam<std::tuple<int, int>> {
  protected:
    const Field& field() const { return kFields[std::get<0>(GetParam())]; }
    const HostileText& hostile() const { return kTexts[std::get<1>(GetParam())]; }
    char outcome() const { return field().outcomes[std::get<1>(GetParam())]; }
    const std::string& expectedWarning() const {
        return outcome() == 'O' ? field().orderWarning : field().warning;
    }

    void Run(std::vector<DialogScript> scripts) {
        HWND window = StartProgramForTest();
        ASSERT_NE(window, nullptr);
        AutomationQueueDialogScript(RunNextOpening);
        if (field().scherzerFocus) {
            RunCommand(window, CommandDisplayMode, {[](HWND dialog) {
                           AutomationClickControl(dialog, ScherzerYesRadioId);
                           AutomationPressEnter(dialog);
                       }});
            ASSERT_EQ(DisplaySettings.scherzerFocus, 1);
        }
        RunCommand(window, field().command, std::move(scripts));
    }

    // Types the text and notes what the field and the records hold right after.
    DialogScript TypeHostileText() {
        return [this](HWND dialog) {
            opened = AutomationControlText(dialog, field().id);
            before = AllTexts::Now();
            AutomationSelectAllAndType(dialog, field().id, hostile().text);
            openAfterTyping = AutomationDialogVisible(dialog);
            after = AllTexts::Now();
            if (openAfterTyping) {
                shown = AutomationControlText(dialog, field().id);
                stored = StoredText(field());
            }
        };
    }

    DialogScript ReadReopened() {
        return [this](HWND dialog) { reopened = AutomationControlText(dialog, field().id); };
    }

    std::string Expected() const { return Entered(hostile().text, field().limit); }

    std::string opened, shown, stored, reopened;
    bool openAfterTyping = false;
    AllTexts before, after;
};

TEST_P(HostileInput, IsRefusedOrHeldAndNeverSpills) {
    const Field& f = field();
    ASSERT_TRUE(outcome() == 'H' || outcome() == 'R' || outcome() == 'O');
    const bool refused = outcome() != 'H';
    const DialogScript typeText = TypeHostileText();

    if (f.command == CommandEmModels && f.id == ModelComboId) {
        Run({[&](HWND dialog) {
            typeText(dialog);
            AutomationClickControl(dialog, LoadButtonId);
        }});
        // The box's field takes what its width shows; the name is read to its limit.
        EXPECT_TRUE(TakenInOrder(shown, hostile().text)) << shown;
        EXPECT_EQ(EmParameters.modelName, refused ? before.modelName : shown.substr(0, f.limit));
        ExpectNoSpill(f, before, AllTexts::Now());
    } else if (f.command == CommandEmModels) {
        std::vector<DialogScript> scripts{
            [](HWND dialog) { AutomationClickControl(dialog, ParametersButtonId); }, typeText};
        if (refused) scripts.push_back(ReadReopened());
        Run(scripts);
    } else if (f.command == CommandPrintZoom) {
        Run({[&](HWND dialog) {
            typeText(dialog);
            AutomationPressEnter(dialog);
        }});
        // So narrow a field takes a wide character only where it still fits.
        EXPECT_TRUE(TakenInOrder(shown, hostile().text)) << shown;
        EXPECT_LE(shown.size(), f.limit);
        EXPECT_EQ(printZoom, 100);
        ExpectNoSpill(f, before, AllTexts::Now());
    } else {
        std::vector<DialogScript> scripts{typeText};
        if (refused) scripts.push_back(ReadReopened());
        Run(scripts);
    }

    const std::string messages = MessageBoxTexts();
    if (refused) {
        EXPECT_EQ(messages, expectedWarning());
        ASSERT_FALSE(AutomationMessageBoxLog().empty());
        EXPECT_EQ(AutomationMessageBoxLog().back().title,
                  f.command == CommandPrintZoom ? "Warning" : "WARNING");
    } else {
        EXPECT_EQ(messages, "");
    }
    if (f.store == Store::ModelName || f.store == Store::FieldOnly) return;

    EXPECT_EQ(openAfterTyping, !refused);
    ExpectNoSpill(f, before, after);
    if (refused) {
        EXPECT_EQ(reopened, opened) << "the refused field is not restored";
    } else {
        EXPECT_EQ(shown, Expected());
        EXPECT_EQ(stored, Expected());
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<int, int>>& info) {
    return kFields[std::get<0>(info.param)].name + "_" + kTexts[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(EveryField, HostileInput,
                         testing::Combine(testing::Range(0, int(kFields.size())),
                                          testing::Range(0, int(kTexts.size()))),
                         CaseName);

// --- A defocus beyond its limit left behind by Scherzer focus -----------------------------

// With Scherzer focus on, a huge Cs is accepted and its Scherzer defocus (about 190000 nm for
// Cs 1e7 mm) becomes the accepted defocus text, unchecked. Once Scherzer focus is off again,
// the next CTF(G^-1) opening refuses that text while the fields are filled, restores the same
// text and would open again without end; the dialog must instead become usable again.
struct ScherzerOff {
    const char* name;
    int command;
    std::vector<int> clicks;
};

void PrintTo(const ScherzerOff& off, std::ostream* out) {
    *out << off.name;
}

class DefocusLeftByScherzerFocus : public testing::TestWithParam<ScherzerOff> {};

constexpr int kWarningsWithoutEnd = 20;
constexpr std::size_t kDefocusCopySlot = 7; // after the seven instrument texts

TEST_P(DefocusLeftByScherzerFocus, NeverReopensTheDialogWithoutEnd) {
    HWND window = StartProgramForTest();
    ASSERT_NE(window, nullptr);
    // The endless loop gets no script to run; the answer to its warnings ends it instead, by
    // giving the restore a text within the limit.
    int warnings = 0;
    AutomationAnswerMessageBoxes([&warnings](const MessageBoxRecord&) {
        if (++warnings == kWarningsWithoutEnd) gDialogCopy.texts[kDefocusCopySlot] = "60.0";
        return IDOK;
    });
    AutomationQueueDialogScript(RunNextOpening);
    const auto clickThenEnter = [](std::vector<int> ids) -> DialogScript {
        return [ids](HWND dialog) {
            for (int id : ids)
                AutomationClickControl(dialog, id);
            AutomationPressEnter(dialog);
        };
    };
    RunCommand(window, CommandDisplayMode, {clickThenEnter({ScherzerYesRadioId})});
    RunCommand(window, CommandCtfG, {[](HWND dialog) {
                   AutomationSelectAllAndType(dialog, CtfgCsId, "1e7");
                   AutomationPressEnter(dialog);
               }});
    ASSERT_GT(std::stod(EmParameters.defocusText), 100000) << EmParameters.defocusText;
    RunCommand(window, GetParam().command, {clickThenEnter(GetParam().clicks)});
    ASSERT_EQ(DisplaySettings.scherzerFocus, 0);
    AutomationClearMessageBoxLog();
    warnings = 0;

    bool opened = false;
    RunCommand(window, CommandCtfG, {[&opened](HWND dialog) {
                   opened = true;
                   AutomationPressCloseBox(dialog);
               }});
    EXPECT_LT(warnings, kWarningsWithoutEnd)
        << "the dialog reopens without end: " << warnings << " warnings, each "
        << MessageBoxTexts().substr(0, 43);
    EXPECT_LE(warnings, 1);
    EXPECT_TRUE(opened);
}

std::string ScherzerOffName(const testing::TestParamInfo<ScherzerOff>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    HostileInput, DefocusLeftByScherzerFocus,
    testing::Values(ScherzerOff{"DisplayModeNo", CommandDisplayMode, {ScherzerNoRadioId}},
                    ScherzerOff{"AcceptedCtfDf", CommandCtfDf, {}}),
    ScherzerOffName);

} // namespace
