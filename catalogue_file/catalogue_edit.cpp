/*
 * Gathers the byte offsets an edit needs: from the name found, the region start is sought
 * backwards and the values are read forwards.
 */
#include "catalogue_file/catalogue_edit.h"

OpenedEntry OpenEntryForEdit(std::FILE* catalogue, std::string_view name) {
    OpenedEntry opened;
    opened.place = FindModelEntry(catalogue, name);
    opened.place.regionStart =
        FindRegionStart(catalogue, opened.place.nameStart).value_or(opened.place.nameStart - 1);
    opened.values = ReadModelValues(catalogue, opened.place.nameEnd);
    opened.place.regionEnd = opened.values.regionEnd;
    opened.catalogueEnd = FindCatalogueEnd(catalogue);
    return opened;
}

ChangeRegion RegionOfChange(std::FILE* catalogue, const OpenedEntry& opened,
                            std::string_view changedName) {
    if (FindModelEntry(catalogue, changedName).found) {
        return {opened.place.regionStart, opened.place.regionEnd};
    }
    // An empty region makes the rewrite an insertion; at -1 CheckRewriteRegion refuses it as
    // CutsEntry.
    const long end = opened.catalogueEnd.value_or(-1);
    return {end, end};
}
