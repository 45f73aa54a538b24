// Handing a model over to the graph commands.
#pragma once

#include <string>

#include "catalogue/em_model_state.h"

// Taking the model texts: the seven value texts and their readings into EmParameters, and
// the texts into the dialog copy of the current graph kind, whose next opening shows them.
void TakeModelTexts(const ValueTexts& texts);
// The name the graph dialogs show for the current model.
void NameCurrentModel(const std::string& name);
