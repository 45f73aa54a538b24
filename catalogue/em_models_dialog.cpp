// The EM Models command and its Electron Microscopes dialog: the list of the catalogue's
// names, and loading the chosen model.
#include "catalogue/catalogue_messages.h"
#include "catalogue/dialog_item_text.h"
#include "catalogue/em_model_operations.h"
#include "catalogue/em_models.h"
#include "catalogue/model_hand_over.h"
#include "catalogue_file/model_lookup.h"
#include "graph/messages.h"
#include "state/shell_state.h"

namespace {

// The dialog ends even when the load was refused; the message has been shown by then, and the user
// must run the command again to choose another model.
void LoadAndClose(HWND dialog) {
    LoadSelectedModel(dialog);
    EndDialog(dialog, 0);
}

void RunEmModelsCommand(HWND dialog, int id) {
    switch (id) {
    // EditModel ends this dialog itself before it opens the parameter dialog, so no EndDialog
    // follows here.
    case ParametersButtonId: EditModel(dialog); break;
    case LoadButtonId: LoadAndClose(dialog); break;
    default: break; // the combo box's notifications and Escape
    }
}

void CloseEmModels(HWND dialog) {
    ShellState.repaintHold = 0;
    EndDialog(dialog, 0);
}

} // namespace

// DialogBox returns only after the dialog has ended, including any editing started from it. The
// hold is therefore cleared here on each way out, also when the dialog could not be created (-1).
void ShowEmModels(HWND mainWindow) {
    if (ShellState.repaintHold == 0) ShellState.repaintHold = 1;
    if (DialogBox(ShellState.instance, "CTFEMDATA_DLG", mainWindow, EmModelsProc) == -1)
        ShowDialogFailure();
    ShellState.repaintHold = 0;
}

BOOL EmModelsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: FillModelList(dialog); return TRUE;
    case WM_COMMAND: RunEmModelsCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_CLOSE: CloseEmModels(dialog); return TRUE;
    default: return FALSE;
    }
}

// The names are copied out and the file is closed before the box is filled, so data.ctf is not
// held open while the dialog waits for the user.
void FillModelList(HWND dialog) {
    std::FILE* catalogue = OpenCatalogue();
    if (catalogue == nullptr) {
        ShowMissingCatalogue(dialog);
        EndDialog(dialog, 0);
        return;
    }
    const std::vector<std::string> names = ListModelNames(catalogue);
    std::fclose(catalogue);
    // The box sorts its list; its edit field starts with the file's first entry.
    for (const std::string& name : names)
        SendDlgItemMessage(dialog, ModelComboId, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(name.c_str()));
    // Takes the first name from the vector, which keeps the order of the file, not from the sorted
    // box. A catalogue without names leaves the edit field as it is.
    if (!names.empty()) SetDlgItemText(dialog, ModelComboId, names.front().c_str());
}

// The values and the name are handed over only for Found. Each other result shows its message and
// returns first, so the current model stays as it was, although modelNameText already holds the
// new text.
void LoadSelectedModel(HWND dialog) {
    modelNameText = DialogItemText(dialog, ModelComboId, EntryNameLimit);
    const ModelLookup lookup = LookUpModel(modelNameText);
    switch (lookup.result) {
    case ModelLookupResult::NoCatalogue: return ShowMissingCatalogue(dialog);
    case ModelLookupResult::NoMatch: return ShowNoMatchingModel(dialog);
    case ModelLookupResult::Incomplete: return ShowIncompleteModel(dialog);
    case ModelLookupResult::OverLong: return ShowOverLongValuesRefused(dialog);
    case ModelLookupResult::Found: break;
    }
    TakeModelTexts(lookup.texts);
    NameCurrentModel(modelNameText);
}
