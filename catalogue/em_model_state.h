// The state of the EM model dialogs: the model name being worked on and the values shown
// for editing. One instance each, for the whole run.
#pragma once

#include <string>

#include "catalogue_file/catalogue_file.h"
#include "resources/command_ids.h"

constexpr int CatalogueModifyAdd = 0;
constexpr int CatalogueDelete = 1;

extern std::string modelNameText; // the combo box text, then the parameter dialog's name
extern std::string nameAtOpen;    // modelNameText when the editing began
extern ValueTexts editTexts;      // the values the parameter dialog shows
extern ValueTexts savedTexts;     // editTexts when the parameter dialog last opened
extern int catalogueAction;       // CatalogueModifyAdd or CatalogueDelete

// The parameter dialog's Change and NO Change are its OK and Cancel.
constexpr int ChangeButtonId = 1;
constexpr int NoChangeButtonId = 2;

// dialogOutcome codes of the parameter dialog beyond the refused fields' 1 to 7.
constexpr int OutcomeModifyAddClicked = 8;
constexpr int OutcomeDeleteClicked = 9;
constexpr int OutcomeChange = 10;
constexpr int OutcomeNoChange = 11;
