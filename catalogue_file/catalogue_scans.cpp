// The read-only scans of data.ctf. Each one reads the stream character by character and
// stops at the end of the file whatever the file holds.
#include <functional>

#include "catalogue_file/catalogue_file.h"
#include "catalogue_file/char_reader.h"

namespace {

struct ScannedName {
    std::string text;
    long nameStart;
    long nameEnd;
};

// Calls visit for every bracketed name in file order until it returns true; an unfinished
// name at the end of the file is not visited.
void ScanNames(std::FILE* catalogue, const std::function<bool(const ScannedName&)>& visit) {
    CharReader in(catalogue, 0);
    ScannedName name;
    while (in.SkipPast('[')) {
        name.nameStart = in.Offset();
        if (!in.ReadUntil(']', name.text)) return;
        name.nameEnd = in.Offset();
        if (visit(name)) return;
    }
}

// The character at offset, or EOF when there is none.
int CharacterAt(std::FILE* catalogue, long offset) {
    return CharReader(catalogue, offset).Next();
}

} // namespace

std::vector<std::string> ListModelNames(std::FILE* catalogue) {
    std::vector<std::string> names;
    ScanNames(catalogue, [&](const ScannedName& name) {
        names.push_back(name.text);
        return false;
    });
    return names;
}

EntryPlace FindModelEntry(std::FILE* catalogue, std::string_view text) {
    EntryPlace place;
    ScanNames(catalogue, [&](const ScannedName& name) {
        place.nameStart = name.nameStart;
        place.nameEnd = name.nameEnd;
        place.found = name.text.find(text) != std::string::npos;
        if (place.found) place.name = name.text;
        return place.found;
    });
    return place;
}

std::optional<long> FindRegionStart(std::FILE* catalogue, long nameStart) {
    // The name's first character, then up to 8 before it: room for 6 separators.
    for (long at = nameStart; at >= nameStart - 8 && at >= 0; --at) {
        const int character = CharacterAt(catalogue, at);
        if (character == ';' || character == '*') return at + 1;
    }
    return std::nullopt;
}

ModelValues ReadModelValues(std::FILE* catalogue, long nameEnd) {
    ModelValues values;
    CharReader in(catalogue, nameEnd);
    values.complete = true;
    for (std::string& text : values.texts) {
        if (!in.SkipPast('=') || !in.ReadUntil(';', text)) {
            text.clear(); // an unfinished value is no value
            values.complete = false;
            break;
        }
    }
    values.regionEnd = in.Offset();
    return values;
}

std::optional<long> FindCatalogueEnd(std::FILE* catalogue) {
    // The trailer holds 9 to 27 characters after the last entry's ';'.
    const long end = FileSize(catalogue);
    for (long at = end - 10; at >= end - 28 && at >= 0; --at) {
        if (CharacterAt(catalogue, at) == ';') return at + 1;
    }
    return std::nullopt;
}
