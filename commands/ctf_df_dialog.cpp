#include "commands/ctf_df_dialog.h"

#include "commands/graph_commands.h"
#include "ctf/graph_rules.h"
#include "resources/command_ids.h"

namespace {

constexpr auto Rules =
    DialogFieldRules(CtfdfEoId, DefocusFieldRules, {CtfdfGId, CtfdfDfMaxId, CtfdfDfMinId});

constexpr ParameterDialog CtfDf{"CTFDF_DLG",   CtfDfDialogProc, Rules,
                                &dfDialogCopy, &dfAccepted,     &dfModelLoaded};

BOOL OpenCtfDfDialog(HWND dialog) {
    FillParameterFields(dialog, CtfDf);
    SetFocus(GetDlgItem(dialog, CtfdfEoId));
    return TRUE;
}

BOOL RunCtfDfRoutine(HWND dialog, int id) {
    RunParameterRoutine(dialog, CtfDf, id);
    return TRUE;
}

} // namespace

const ParameterDialog& CtfDfDialog() {
    return CtfDf;
}

BOOL CtfDfDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return OpenCtfDfDialog(dialog);
    case WM_COMMAND: return RunCtfDfRoutine(dialog, LOWORD(wParam));
    case WM_CLOSE: return CloseParameterDialog(dialog);
    default: return FALSE;
    }
}
