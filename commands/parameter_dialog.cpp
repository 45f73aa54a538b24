#include "commands/parameter_dialog.h"

#include <array>

#include "ctf/number_text.h"
#include "state/shell_state.h"

namespace {

constexpr int ScratchTextLimit = 19;
// Wide enough to see any change of a model name.
constexpr int EmFieldTextLimit = 63;

std::string ReadItemText(HWND dialog, int id, int limit) {
    std::array<char, EmFieldTextLimit + 1> buffer{};
    GetDlgItemText(dialog, id, buffer.data(), limit + 1);
    return buffer.data();
}

std::size_t SlotOf(const ParameterDialog& table, const FieldRule& rule) {
    return static_cast<std::size_t>(&rule - table.rules.data());
}

// A changed instrument text means the values no longer name a catalogue model; compared as
// texts, so "200" differs from "200.0".
void ForgetModelIfChanged(HWND dialog, const ParameterDialog& table, const FieldRule& rule,
                          const std::string& text) {
    const std::size_t slot = SlotOf(table, rule);
    if (slot >= InstrumentFieldCount || text == table.copy->texts[slot]) return;
    EmParameters.modelName = UnknownModelName;
    SetDlgItemText(dialog, EmFieldId, UnknownModelName);
}

// Loading a model fills only the dialog of the graph on screen, so the other dialog may open
// with older values, beside which the model's name would be a wrong display.
bool InstrumentTextsAreTheModels() {
    for (int index = 0; index < InstrumentFieldCount; ++index) {
        const EmField field = static_cast<EmField>(index);
        const std::string& modelText =
            modelTexts ? (*modelTexts)[static_cast<std::size_t>(index)] : EmDefaultText(field);
        if (EmText(field) != modelText) return false;
    }
    return true;
}

void CheckEmField(HWND dialog) {
    if (ReadItemText(dialog, EmFieldId, EmFieldTextLimit) != EmParameters.modelName)
        RefuseField(dialog, OutcomeEmFieldEdited);
}

// The live check reads a text as far as its number goes, so "1,2" passed as 1 while the
// caption would print "1,2". At OK a field must hold its number and nothing else; the first
// that does not is refused with its own code, as a live refusal would be.
const FieldRule* FirstFieldNotANumber(HWND dialog, const ParameterDialog& table) {
    for (const FieldRule& rule : table.rules)
        if (!IsWholeNumber(ReadFieldText(dialog, rule.controlId))) return &rule;
    return nullptr;
}

void AcceptParameterDialog(HWND dialog, const ParameterDialog& table) {
    if (const FieldRule* rule = FirstFieldNotANumber(dialog, table))
        return RefuseField(dialog, rule->refusalCode);
    CopyTextsToDialog(table);
    *table.accepted = 1;
    dialogOutcome = OutcomeAccepted;
    EndDialog(dialog, 1);
}

void RunFieldRoutine(HWND dialog, const ParameterDialog& table, const FieldRule& rule) {
    const std::string text = ReadFieldText(dialog, rule.controlId);
    const int code = RefusalCode(rule, ReadNumber(text));
    if (code == 0) {
        SetEmValue(rule.field, text);
    } else {
        RefuseField(dialog, code);
    }
    // Refused or not, the parsed value follows the stored text.
    RereadEmValue(rule.field);
    ForgetModelIfChanged(dialog, table, rule, text);
}

} // namespace

std::string ReadFieldText(HWND dialog, int id) {
    return ReadItemText(dialog, id, ScratchTextLimit);
}

void RefuseField(HWND dialog, int code) {
    dialogOutcome = code;
    EndDialog(dialog, 0);
}

void FillParameterFields(HWND dialog, const ParameterDialog& table) {
    for (const FieldRule& rule : table.rules)
        SendDlgItemMessage(dialog, rule.controlId, EM_LIMITTEXT, ValueTextLimit, 0);
    for (const FieldRule& rule : table.rules)
        SetDlgItemText(dialog, rule.controlId, EmText(rule.field).c_str());
    if (!InstrumentTextsAreTheModels()) EmParameters.modelName = UnknownModelName;
    SetDlgItemText(dialog, EmFieldId, EmParameters.modelName.c_str());
}

const FieldRule* FindFieldRule(const ParameterDialog& table, int controlId) {
    for (const FieldRule& rule : table.rules)
        if (rule.controlId == controlId) return &rule;
    return nullptr;
}

void RunParameterRoutine(HWND dialog, const ParameterDialog& table, int controlId) {
    if (const FieldRule* rule = FindFieldRule(table, controlId)) {
        RunFieldRoutine(dialog, table, *rule);
    } else if (controlId == EmFieldId) {
        CheckEmField(dialog);
    } else if (controlId == IDOK) {
        AcceptParameterDialog(dialog, table);
    }
}

BOOL CloseParameterDialog(HWND dialog) {
    ShellState.repaintHold = 0;
    modelNameValid = 0;
    EndDialog(dialog, 0);
    return TRUE;
}

void CopyTextsToDialog(const ParameterDialog& table) {
    for (const FieldRule& rule : table.rules)
        table.copy->texts[SlotOf(table, rule)] = EmText(rule.field);
}

std::string& DialogCopyText(const ParameterDialog& table, EmField field) {
    std::size_t slot = 0;
    while (slot + 1 < table.rules.size() && table.rules[slot].field != field)
        ++slot;
    return table.copy->texts[slot];
}
