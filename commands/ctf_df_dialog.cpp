#include "commands/ctf_df_dialog.h"

#include "commands/graph_commands.h"
#include "resources/command_ids.h"

namespace {

constexpr const char* DfMinWarning = "Input a proper value!\n        (DFmin<DFmax)";
constexpr RangeOrder DfMaxAboveDfMin{RangeSide::Above, EmField::DfMin, OutcomeRangeOrder,
                                     DfMinWarning};
constexpr RangeOrder DfMinBelowDfMax{RangeSide::Below, EmField::DfMax, 10, DfMinWarning};

constexpr auto Rules = ParameterRules(
    CtfdfEoId,
    {{
        {CtfdfGId, EmField::GInverse, AtLeastZero, 8,
         "Input a proper value!\n                (0<G)"},
        {CtfdfDfMaxId, EmField::DfMax, WithinDefocusLimit, 9,
         "Input a proper value!\n    (|DFmax|<=100000)", &DfMaxAboveDfMin},
        {CtfdfDfMinId, EmField::DfMin, WithinDefocusLimit, 10, DfMinWarning, &DfMinBelowDfMax},
    }});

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
