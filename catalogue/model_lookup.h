// Finding a model's values in data.ctf by a part of its name, as EM Models > OK does.
#pragma once

#include <string_view>

#include "catalogue/em_model_state.h"

enum class ModelLookupResult {
    Found,
    NoCatalogue, // data.ctf cannot be opened
    NoMatch,     // no entry name contains the text
    Incomplete,  // the file ends before the entry's seventh value
    OverLong,    // a value is longer than a value text holds
};

struct ModelLookup {
    ModelLookupResult result = ModelLookupResult::NoCatalogue;
    ValueTexts texts; // the seven value texts when found
};

// The first entry whose name contains the text; only a complete entry whose values fit
// is found.
ModelLookup LookUpModel(std::string_view nameText);
