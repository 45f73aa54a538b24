#include "catalogue_file/model_lookup.h"

ModelLookup LookUpModelIn(std::FILE* catalogue, std::string_view nameText) {
    ModelLookup lookup;
    const EntryPlace place = FindModelEntry(catalogue, nameText);
    const ModelValues values = ReadModelValues(catalogue, place.nameEnd);
    lookup.entryName = place.name;
    // Loading nothing is better than loading another model's or damaged values.
    if (!place.found) {
        lookup.result = ModelLookupResult::NoMatch;
    } else if (!values.complete) {
        lookup.result = ModelLookupResult::Incomplete;
    } else if (!ValueTextsFit(values.texts)) {
        lookup.result = ModelLookupResult::OverLong;
    } else {
        lookup.result = ModelLookupResult::Found;
        lookup.texts = values.texts;
    }
    return lookup;
}

ModelLookup LookUpModel(std::string_view nameText) {
    std::FILE* catalogue = OpenCatalogue();
    if (catalogue == nullptr) return {};
    const ModelLookup lookup = LookUpModelIn(catalogue, nameText);
    std::fclose(catalogue);
    return lookup;
}
