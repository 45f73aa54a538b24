// The operations of the Electron Microscopes dialog, called from its procedure.
#pragma once

#include "platform/platform.h"

// Lists the catalogue's names; ends the dialog when data.ctf cannot be opened.
void FillModelList(HWND dialog);
// Hands the model that the combo box text names over to the graph commands.
void LoadSelectedModel(HWND dialog);
// Ends the dialog and edits the model that the combo box text names in the parameter
// dialog, which may modify, add or delete its catalogue entry.
void EditModel(HWND dialog);
