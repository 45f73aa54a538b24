#include "commands/parameter_command.h"

#include <cmath>

#include "ctf/graph_state.h"
#include "ctf/number_text.h"
#include "graph/compute_and_draw.h"
#include "graph/graph_drawing.h"
#include "graph/messages.h"
#include "state/display_settings.h"
#include "state/marker_state.h"
#include "state/shell_state.h"

namespace {

constexpr const char* ScherzerLockWarning =
    "Cannot modify the numerical value\nbecause of Scherzer Focus condition.";
constexpr const char* EmFieldWarning =
    "Please use EM Model Selection Dialog\nfor getting an EM model.";

struct Refusal {
    const FieldRule* rule;
    const char* warning;
};

Refusal FindRefusal(const ParameterDialog& table, int code) {
    for (const FieldRule& rule : table.rules) {
        if (rule.refusalCode == code) return {&rule, rule.warning};
        if (rule.order != nullptr && rule.order->refusalCode == code)
            return {&rule, rule.order->warning};
    }
    return {nullptr, nullptr};
}

// The text of the last opening; when that text is itself refused (a catalogue may hold
// such a value, or a text that is not wholly a number), the start-up text, so that the dialog
// cannot reopen without end.
void RestoreText(const ParameterDialog& table, const FieldRule& rule) {
    EmText(rule.field) = DialogCopyText(table, rule.field);
    const double reading = ReadNumber(EmText(rule.field));
    if (!std::isfinite(reading) || !rule.accepts(reading) || !IsWholeNumber(EmText(rule.field)))
        EmText(rule.field) = EmDefaultText(rule.field);
}

void RestorePartnerText(const ParameterDialog& table, EmField field) {
    EmText(field) = DialogCopyText(table, field);
}

// False when the dialog is not to open again.
bool WarnAboutOutcome(HWND mainWindow, const ParameterDialog& table, int code) {
    switch (code) {
    case OutcomeScherzerLock: ShowInputWarning(mainWindow, ScherzerLockWarning); return true;
    case OutcomeEmFieldEdited: ShowInputWarning(mainWindow, EmFieldWarning); return true;
    default: break;
    }
    const Refusal refusal = FindRefusal(table, code);
    if (refusal.rule == nullptr) return false;
    ShowInputWarning(mainWindow, refusal.warning);
    return RestoreRefusedField(table, code);
}

} // namespace

void BeginGraphCommand(GraphKind kind) {
    ShellState.repaintHold = 1;
    GraphState.graphKind = kind;
    GraphState.comparedShown = 0;
    if (modelNameValid == 0) EmParameters.modelName = UnknownModelName;
}

void RestoreCommandTexts(const ParameterDialog& table) {
    for (std::size_t slot = 0; slot < table.rules.size(); ++slot) {
        const bool instrument = slot < InstrumentFieldCount;
        if (*table.accepted == 1 || (instrument && *table.modelLoaded == 1))
            EmText(table.rules[slot].field) = table.copy->texts[slot];
    }
}

bool RunParameterDialog(HWND mainWindow, const ParameterDialog& table, void (*prepareOpening)()) {
    for (;;) {
        if (prepareOpening != nullptr) prepareOpening();
        CopyTextsToDialog(table);
        dialogOutcome = OutcomeClosed;
        if (DialogBox(GetWindowInstance(mainWindow), table.templateName, mainWindow,
                      table.procedure) == -1)
            ShowDialogFailure();
        if (dialogOutcome == OutcomeAccepted) return true;
        if (dialogOutcome == OutcomeClosed) return false;
        if (!WarnAboutOutcome(mainWindow, table, dialogOutcome)) return false;
    }
}

bool RestoreRefusedField(const ParameterDialog& table, int code) {
    const FieldRule* rule = FindRefusal(table, code).rule;
    if (rule == nullptr) return false;
    RestoreText(table, *rule);
    if (rule->order != nullptr && !InRangeOrder(*rule->order, ReadNumber(EmText(rule->field))))
        RestorePartnerText(table, rule->order->partner);
    return true;
}

void DrawPreparedGraph(HWND mainWindow) {
    if (DisplaySettings.compareMode == 0) BuildCaptionTexts();
    MarkerState.leftMarkerSet = 0;
    MarkerState.rightMarkerSet = 0;
    ComputeAndDrawGraph(mainWindow);
}

void RefuseAcceptedInput(HWND mainWindow, const char* text) {
    ShowInputRefusal(mainWindow, text);
    MarkerState.leftMarkerSet = 0;
    MarkerState.rightMarkerSet = 0;
}

void EndGraphCommand() {
    dialogOutcome = OutcomeClosed;
    ShellState.repaintHold = 0;
    modelNameValid = 0;
}
