#include "catalogue_file/catalogue_location.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "atomic_file/atomic_file.h"
#include "catalogue_file/catalogue_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramFolder = "orvalis";

std::string catalogueInUse = CatalogueFileName;

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// The XDG data folder. A relative XDG_DATA_HOME is to be ignored, as an empty one is.
fs::path DataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) return dataHome;
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return fs::path(home) / ".local" / "share";
}

// Creates the missing folders of the path, private to the user as XDG asks.
bool MakeFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return fs::is_directory(folder);
}

// Copies through a temporary file that is linked in under the catalogue's name only when
// whole, so that no half copy is ever taken for the catalogue and a catalogue that another
// run made meanwhile is kept.
bool CopyCatalogue(const std::string& installed, const fs::path& target) {
    const int from = open(installed.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return false;
    bool copied = MakeFolders(target.parent_path());
    AtomicFile copy(target.string());
    char buffer[4096];
    ssize_t got = 0;
    while (copied && (got = read(from, buffer, sizeof buffer)) > 0)
        copied = copy.Append({buffer, std::size_t(got)});
    close(from);
    return copied && got == 0 && copy.Commit(AtomicFile::Existing::Keep);
}

} // namespace

std::string PerUserCataloguePath() {
    const fs::path dataHome = DataHome();
    if (dataHome.empty()) return {};
    return (dataHome / kProgramFolder / CatalogueFileName).string();
}

std::string InstalledCataloguePath() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (program.parent_path().parent_path() / "share" / kProgramFolder / CatalogueFileName)
        .string();
}

std::string ChooseCataloguePath(const std::string& installed) {
    struct stat status {};
    if (lstat(CatalogueFileName, &status) == 0) return CatalogueFileName;
    const std::string perUser = PerUserCataloguePath();
    if (perUser.empty()) return CatalogueFileName;
    if (lstat(perUser.c_str(), &status) != 0 && errno == ENOENT && !installed.empty())
        CopyCatalogue(installed, perUser);
    return perUser;
}

std::string UseCatalogue() {
    catalogueInUse = ChooseCataloguePath(InstalledCataloguePath());
    return catalogueInUse;
}

const std::string& CatalogueInUse() {
    return catalogueInUse;
}
