// Finding a model's values in data.ctf by a part of its name, as EM Models > OK does.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "catalogue_file/catalogue_file.h"

enum class ModelLookupResult {
    Found,
    NoCatalogue, // data.ctf cannot be opened
    NoMatch,     // no entry name contains the text
    Incomplete,  // the file ends before the entry's seventh value
    OverLong,    // a value is longer than a value text holds
};

struct ModelLookup {
    ModelLookupResult result = ModelLookupResult::NoCatalogue;
    std::string entryName; // the whole name of the entry that matched, also when refused
    ValueTexts texts;      // the seven value texts when found
};

// The first entry of the open catalogue whose name contains the text, case and all; only a
// complete entry whose values fit is found.
ModelLookup LookUpModelIn(std::FILE* catalogue, std::string_view nameText);
// The same in the window's catalogue (see OpenCatalogue()).
ModelLookup LookUpModel(std::string_view nameText);
