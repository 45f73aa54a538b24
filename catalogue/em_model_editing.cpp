// Editing a catalogue entry: the parameter dialog, reopened after each refused value, then
// the change of data.ctf that it asks for.
#include <utility>

#include "catalogue/catalogue_messages.h"
#include "catalogue/dialog_item_text.h"
#include "catalogue/em_model_operations.h"
#include "catalogue/em_models.h"
#include "catalogue/em_value_fields.h"
#include "catalogue/model_hand_over.h"
#include "catalogue_file/catalogue_edit.h"
#include "graph/messages.h"
#include "state/dialog_copies.h"
#include "state/shell_state.h"

namespace {

// data.ctf stays open from the opening of the entry until the editing ends or the rewrite
// closes it.
struct EditSession {
    std::FILE* catalogue = nullptr;
    OpenedEntry opened;
};

void CloseCatalogue(EditSession& session) {
    if (session.catalogue != nullptr) std::fclose(std::exchange(session.catalogue, nullptr));
}

ValueTexts TextsForEditing(HWND dialog, const ModelValues& values) {
    if (!ValueTextsFit(values.texts)) ShowOverLongValuesCut(dialog);
    return FittedValueTexts(values.texts);
}

// The refused field goes back to its text at the last opening. A text that was refused
// already then (a catalogue value out of limits) would be refused again at once and the
// dialog would reopen without end, so such a field starts from its default instead.
void RestoreRefusedValue(int index) {
    editTexts[index] = savedTexts[index];
    if (!ValueFieldAccepts(index, editTexts[index])) editTexts[index] = DefaultValueText(index);
}

// Opens the parameter dialog until it is left other than by a refused value.
void RunParameterDialog(HWND dialog) {
    for (;;) {
        savedTexts = editTexts;
        dialogOutcome = 0;
        if (ShellState.repaintHold == 0) ShellState.repaintHold = 1;
        if (DialogBox(ShellState.instance, "CTFEMPARAM_DLG", dialog, EmModelParamProc) == -1) {
            ShowDialogFailure();
            return;
        }
        if (dialogOutcome < 1 || dialogOutcome > CatalogueValueCount) return;
        const int index = dialogOutcome - 1;
        ShowInputWarning(dialog, ValueFieldRule(index).warning);
        RestoreRefusedValue(index);
    }
}

// Change: the opened entry is replaced or removed when some entry name contains the name
// field's text, otherwise the entry is added at the end of the catalogue.
void ApplyChange(HWND dialog, EditSession& session) {
    const ChangeRegion region = RegionOfChange(session.catalogue, session.opened, modelNameText);
    const ModelEntry entry{modelNameText, editTexts};
    const bool modifyAdd = catalogueAction == CatalogueModifyAdd;
    if (modifyAdd && !EntryFitsCatalogue(entry)) {
        ShowEntryNotStorable(dialog);
    } else if (ConfirmCatalogueChange(dialog, catalogueAction)) {
        nameAtOpen = modelNameText;
        TakeModelTexts(editTexts);
        const auto entryText = modifyAdd ? std::optional(FormatModelEntry(entry)) : std::nullopt;
        ShowRewriteProblem(dialog, RewriteCatalogue(std::exchange(session.catalogue, nullptr),
                                                    region.start, region.end, entryText));
    }
    CloseCatalogue(session);
    catalogueAction = CatalogueModifyAdd;
}

// A name that no entry contains opens the last entry's values, as the start of a new
// model; left without a change, they are no model and nothing is loaded.
bool OpenedAnEntry(const EditSession& session) {
    return session.opened.place.found;
}

void DiscardChanges(EditSession& session) {
    modelNameText = nameAtOpen;
    if (OpenedAnEntry(session)) TakeModelTexts(savedTexts);
    CloseCatalogue(session);
    catalogueAction = CatalogueModifyAdd;
}

void ActOnOutcome(HWND dialog, EditSession& session) {
    switch (dialogOutcome) {
    case OutcomeModifyAddClicked: catalogueAction = CatalogueModifyAdd; break;
    case OutcomeDeleteClicked: catalogueAction = CatalogueDelete; break;
    case OutcomeChange: ApplyChange(dialog, session); break;
    case OutcomeNoChange: DiscardChanges(session); break;
    default: break; // the close box
    }
}

void FinishEditing(EditSession& session, bool changed) {
    CloseCatalogue(session);
    dialogOutcome = 0;
    ShellState.repaintHold = 0;
    if (changed || OpenedAnEntry(session)) NameCurrentModel(modelNameText);
}

} // namespace

void EditModel(HWND dialog) {
    modelNameText = DialogItemText(dialog, ModelComboId, EntryNameLimit);
    EditSession session{OpenCatalogue(), {}};
    if (session.catalogue == nullptr) {
        ShowMissingCatalogue(dialog);
        EndDialog(dialog, 0);
        return;
    }
    session.opened = OpenEntryForEdit(session.catalogue, modelNameText);
    nameAtOpen = modelNameText;
    editTexts = TextsForEditing(dialog, session.opened.values);
    EndDialog(dialog, 0);
    RunParameterDialog(dialog);
    const bool changed = dialogOutcome == OutcomeChange;
    ActOnOutcome(dialog, session);
    FinishEditing(session, changed);
}
