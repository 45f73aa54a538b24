/*
 * Checks the catalogue file in two ways: its raw bytes against a frame taken earlier, and its
 * entries through the program's own lookup and reading functions. ReadCatalogueFrame has to run
 * while the file is known to be good, and CatalogueProblem then compares later states with that
 * result. The first problem found is the one returned.
 */
#include "tests/soak/soak_catalogue.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "catalogue_file/catalogue_file.h"

namespace {

std::string CatalogueBytes() {
    // Binary mode keeps line ends untranslated, so the comparison is exact. A missing file reads
    // as empty.
    std::ifstream in(CatalogueFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction would wrap around for a shorter text.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string EntryProblem(std::FILE* catalogue, const std::string& name) {
    const EntryPlace place = FindModelEntry(catalogue, name);
    if (!place.found) return "the listed name \"" + name + "\" is not found";
    // The values are read from where the name ends, so the lookup must have succeeded.
    const ModelValues values = ReadModelValues(catalogue, place.nameEnd);
    if (!values.complete) return "the entry \"" + name + "\" lacks values";
    for (const std::string& text : values.texts)
        if (text.size() > EntryValueLimit)
            return "the entry \"" + name + "\" has the over-long value \"" + text + "\"";
    return {};
}

} // namespace

CatalogueFrame ReadCatalogueFrame() {
    const std::string bytes = CatalogueBytes();
    const std::size_t star = bytes.find('*');
    const std::size_t lastSemicolon = bytes.rfind(';');
    if (star == std::string::npos || lastSemicolon == std::string::npos) return {};
    // For "H*a;b;T" the header is "H*" and the trailer "T".
    return {bytes.substr(0, star + 1), bytes.substr(lastSemicolon + 1)};
}

std::string CatalogueProblem(const CatalogueFrame& frame) {
    if (!std::filesystem::exists(CatalogueFileName)) return "data.ctf is gone";
    if (std::filesystem::exists(TemporaryFileName)) return "the temporary file is left behind";
    const std::string bytes = CatalogueBytes();
    if (bytes.rfind(frame.header, 0) != 0) return "the header is not intact";
    // The frame leaves out the last semicolon, so it is put back here.
    if (!EndsWith(bytes, ";" + frame.trailer)) return "the trailer is not intact";
    std::FILE* catalogue = OpenCatalogue();
    if (catalogue == nullptr) return "data.ctf cannot be opened";
    std::string problem;
    const std::vector<std::string> names = ListModelNames(catalogue);
    if (names.empty()) problem = "no model is listed";
    for (const std::string& name : names) {
        // Leaves the loop instead of returning, so that the file is still closed.
        if (!problem.empty()) break;
        problem = EntryProblem(catalogue, name);
    }
    std::fclose(catalogue);
    return problem;
}
