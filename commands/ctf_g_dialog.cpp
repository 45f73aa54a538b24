#include "commands/ctf_g_dialog.h"

#include "commands/graph_commands.h"
#include "ctf/graph_rules.h"
#include "ctf/number_text.h"
#include "ctf/scherzer_text.h"
#include "resources/command_ids.h"
#include "state/display_settings.h"
#include "state/variant.h"

namespace {

constexpr auto Rules =
    DialogFieldRules(CtfgEoId, InverseFrequencyFieldRules, {CtfgDefocusId, CtfgGMaxId, CtfgGMinId});

constexpr ParameterDialog CtfG{"CTFG_DLG",   CtfGDialogProc, Rules,
                               &gDialogCopy, &gAccepted,     &gModelLoaded};

bool ScherzerOn() {
    return DisplaySettings.scherzerFocus == 1;
}

const char* IndicatorText() {
    return ScherzerOn() ? "SF" : "  ";
}

bool HasRoutine(int id) {
    return FindFieldRule(CtfG, id) != nullptr || id == ScherzerIndicatorId || id == EmFieldId ||
           id == IDOK;
}

// The values the Scherzer defocus depends on run first; the locked fields last.
int RoutinePriority(int id) {
    if (id == CtfgEoId || id == CtfgCsId) return THREAD_PRIORITY_HIGHEST;
    if (id == CtfgDefocusId || id == EmFieldId) return THREAD_PRIORITY_LOWEST;
    return THREAD_PRIORITY_NORMAL;
}

void CheckScherzerIndicator(HWND dialog) {
    if (ReadFieldText(dialog, ScherzerIndicatorId) != IndicatorText())
        RefuseField(dialog, OutcomeScherzerLock);
}

// The locked defocus only ever holds the Scherzer text the dialog put there.
void CheckLockedDefocus(HWND dialog) {
    VariantScherzerPause();
    if (ReadNumber(ReadFieldText(dialog, CtfgDefocusId)) != EmParameters.defocus)
        RefuseField(dialog, OutcomeScherzerLock);
}

void CoupleScherzerDefocus(HWND dialog) {
    scherzerText = ScherzerTextOf(EmParameters.eo, EmParameters.cs);
    EmParameters.defocus = ReadNumber(scherzerText);
    SetDlgItemText(dialog, CtfgDefocusId, scherzerText.c_str());
}

BOOL OpenCtfGDialog(HWND dialog) {
    FillParameterFields(dialog, CtfG);
    SetDlgItemText(dialog, ScherzerIndicatorId, IndicatorText());
    SetFocus(GetDlgItem(dialog, CtfgEoId));
    return TRUE;
}

BOOL RunCtfGRoutine(HWND dialog, int id) {
    if (!HasRoutine(id)) return TRUE;
    VariantSetFieldPriority(RoutinePriority(id));
    if (id == ScherzerIndicatorId) {
        CheckScherzerIndicator(dialog);
    } else if (id == CtfgDefocusId && ScherzerOn()) {
        CheckLockedDefocus(dialog);
    } else {
        RunParameterRoutine(dialog, CtfG, id);
    }
    if (ScherzerOn() && (id == CtfgEoId || id == CtfgCsId)) CoupleScherzerDefocus(dialog);
    return TRUE;
}

} // namespace

const ParameterDialog& CtfGDialog() {
    return CtfG;
}

BOOL CtfGDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return OpenCtfGDialog(dialog);
    case WM_COMMAND: return RunCtfGRoutine(dialog, LOWORD(wParam));
    case WM_CLOSE: return CloseParameterDialog(dialog);
    default: return FALSE;
    }
}
