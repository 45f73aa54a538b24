// The places an edit of one catalogue entry works on: the entry opened for editing, and
// the region that its Change rewrites.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "catalogue_file/catalogue_file.h"

struct OpenedEntry {
    EntryPlace place;
    ModelValues values;
    std::optional<long> catalogueEnd;
};

// The first entry whose name contains name (when none does, the last entry's values under
// the typed name), its region and the end of the catalogue. With no ';' or '*' within reach
// of the name, the region begins at the entry's '[' and the separator before it stays.
OpenedEntry OpenEntryForEdit(std::FILE* catalogue, std::string_view name);

struct ChangeRegion {
    long start;
    long end;
};

// The opened entry's region when some entry name contains changedName; otherwise the end of
// the catalogue, where a new entry is added (-1 when the trailer does not show it).
ChangeRegion RegionOfChange(std::FILE* catalogue, const OpenedEntry& opened,
                            std::string_view changedName);
