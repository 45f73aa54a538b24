// Finding a file by a name of any case, one folder at a time.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/file_name_case.h"

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The entry of the folder named like the name; empty when there is none.
fs::path EntryLike(const fs::path& folder, const std::string& name) {
    std::error_code error;
    if (fs::exists(folder / name, error)) return folder / name;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
    return fs::path();
}

} // namespace

std::string PathIgnoringCase(const std::string& path) {
    const fs::path given(path);
    fs::path found = given.root_path();
    for (const fs::path& part : given.relative_path()) {
        const fs::path next = EntryLike(found.empty() ? fs::path(".") : found, part.string());
        if (next.empty()) return path;
        found = found.empty() ? next.filename() : next;
    }
    return found.string();
}
