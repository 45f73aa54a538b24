/*
 * Looks a model up within one opening of the catalogue: the name scan gives the offset where the
 * value scan starts, and both outcomes decide the result.
 */
#include "catalogue/model_lookup.h"

#include "catalogue/em_value_fields.h"

ModelLookup LookUpModel(std::string_view nameText) {
    ModelLookup lookup;
    std::FILE* catalogue = OpenCatalogue();
    if (catalogue == nullptr) return lookup;
    const EntryPlace place = FindModelEntry(catalogue, nameText);
    // Runs even without a match, from the last name scanned, so place.found must be tested before
    // these values count.
    const ModelValues values = ReadModelValues(catalogue, place.nameEnd);
    std::fclose(catalogue);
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
