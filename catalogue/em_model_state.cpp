/*
 * Holds the single instances that both model dialogs and the editing between them share, with
 * Modify/Add as the initial action.
 */
#include "catalogue/em_model_state.h"

std::string modelNameText;
std::string nameAtOpen;
ValueTexts editTexts;
ValueTexts savedTexts;
int catalogueAction = CatalogueModifyAdd;
