// The EM Model and its Parameters dialog: the name and the seven values of the model being
// edited, each value checked while it is edited, and the choice of the change.
#include "catalogue/dialog_item_text.h"
#include "catalogue/em_models.h"
#include "catalogue/em_value_fields.h"
#include "ctf/number_text.h"
#include "state/dialog_copies.h"
#include "state/shell_state.h"

namespace {

// What a field routine reads of a field.
constexpr int ScratchTextLimit = 19;

int RadioOf(int action) {
    return action == CatalogueModifyAdd ? ModifyAddRadioId : DeleteRadioId;
}

void FillModelFields(HWND dialog) {
    SetDlgItemText(dialog, ModelNameFieldId, modelNameText.c_str());
    for (int i = 0; i < CatalogueValueCount; ++i) {
        // Typing stops where a value text is full.
        SendDlgItemMessage(dialog, FirstValueFieldId + i, EM_LIMITTEXT, EntryValueLimit, 0);
        SetDlgItemText(dialog, FirstValueFieldId + i, editTexts[i].c_str());
    }
    SendDlgItemMessage(dialog, ModelNameFieldId, EM_LIMITTEXT, EntryNameLimit, 0);
    CheckRadioButton(dialog, ModifyAddRadioId, DeleteRadioId, RadioOf(catalogueAction));
}

void ReadModelName(HWND dialog) {
    modelNameText = DialogItemText(dialog, ModelNameFieldId, EntryNameLimit);
}

// Runs at every notification of the field: each change of its text, the fill at opening,
// and focus changes. A refused value ends the dialog at once.
void CheckValueField(HWND dialog, int index) {
    const std::string text = DialogItemText(dialog, FirstValueFieldId + index, ScratchTextLimit);
    if (ValueFieldAccepts(index, text)) {
        editTexts[index] = text;
    } else {
        dialogOutcome = ValueFieldRule(index).refusalCode;
        EndDialog(dialog, 0);
    }
    EmValue(ValueFieldRule(index).field) = ReadNumber(editTexts[index]);
}

void ChooseCatalogueAction(HWND dialog, int action) {
    CheckRadioButton(dialog, ModifyAddRadioId, DeleteRadioId, RadioOf(action));
    dialogOutcome = action == CatalogueModifyAdd ? OutcomeModifyAddClicked : OutcomeDeleteClicked;
    catalogueAction = action;
}

void PressChange(HWND dialog) {
    if (IsDlgButtonChecked(dialog, ModifyAddRadioId)) catalogueAction = CatalogueModifyAdd;
    if (IsDlgButtonChecked(dialog, DeleteRadioId)) catalogueAction = CatalogueDelete;
    dialogOutcome = OutcomeChange;
    EndDialog(dialog, 1);
}

void PressNoChange(HWND dialog) {
    dialogOutcome = OutcomeNoChange;
    EndDialog(dialog, 2);
}

void CloseModelParameters(HWND dialog) {
    ShellState.repaintHold = 0;
    EndDialog(dialog, 0);
}

void RunModelParamCommand(HWND dialog, int id) {
    switch (id) {
    case ModelNameFieldId: ReadModelName(dialog); break;
    case ModifyAddRadioId: ChooseCatalogueAction(dialog, CatalogueModifyAdd); break;
    case DeleteRadioId: ChooseCatalogueAction(dialog, CatalogueDelete); break;
    case ChangeButtonId: PressChange(dialog); break;
    case NoChangeButtonId: PressNoChange(dialog); break;
    default:
        if (ValueFieldIndex(id) >= 0) CheckValueField(dialog, ValueFieldIndex(id));
        break;
    }
}

} // namespace

BOOL EmModelParamProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: FillModelFields(dialog); return TRUE;
    case WM_COMMAND: RunModelParamCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_CLOSE: CloseModelParameters(dialog); return TRUE;
    default: return FALSE;
    }
}
