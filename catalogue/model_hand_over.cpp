/*
 * Stores a model's seven texts and its name in global state, choosing the dialog copy and the
 * loaded flag by the current graph kind.
 */
#include "catalogue/model_hand_over.h"

#include "catalogue/em_value_fields.h"
#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "state/dialog_copies.h"

void TakeModelTexts(const ValueTexts& texts) {
    const bool inverseFrequency = GraphState.graphKind == GraphKind::InverseFrequency;
    DialogTextCopy& copy = inverseFrequency ? gDialogCopy : dfDialogCopy;
    modelTexts.emplace();
    for (int i = 0; i < CatalogueValueCount; ++i) {
        const EmField field = ValueFieldRule(i).field;
        SetEmValue(field, texts[i]);
        // Reads the text back after SetEmValue, so both copies match the field; copy goes by
        // dialog index, modelTexts by EmField.
        copy.texts[i] = (*modelTexts)[static_cast<std::size_t>(field)] = EmText(field);
    }
    (inverseFrequency ? gModelLoaded : dfModelLoaded) = 1;
}

void NameCurrentModel(const std::string& name) {
    modelNameValid = 1;
    EmParameters.modelName = name;
}
