#include "catalogue_file/read_only_catalogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "catalogue_file/catalogue_location.h"

namespace {

bool NameTaken(const std::string& path) {
    struct stat status {};
    return !path.empty() && (lstat(path.c_str(), &status) == 0 || errno != ENOENT);
}

std::string Described(const std::string& path) {
    return path == CatalogueFileName ? "data.ctf in the current folder" : path;
}

// Why a name that is taken opens as no catalogue.
std::string CauseOf(const std::string& path, int openError) {
    struct stat entry {};
    if (openError == ENOENT && lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode))
        return "is a link to a file that does not exist";
    return std::strerror(openError);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a catalogue file";
    return "is not a regular file";
}

} // namespace

ReadOnlyCatalogue ReadOnlyCatalogue::Open() {
    return Open(InstalledCataloguePath());
}

ReadOnlyCatalogue ReadOnlyCatalogue::Open(const std::string& installed) {
    ReadOnlyCatalogue catalogue;
    const std::string perUser = PerUserCataloguePath();
    if (NameTaken(CatalogueFileName)) {
        catalogue.path_ = CatalogueFileName;
    } else if (NameTaken(perUser)) {
        catalogue.path_ = perUser;
    } else if (NameTaken(installed)) {
        catalogue.path_ = installed;
    } else {
        catalogue.problem_ = "there is no catalogue: neither data.ctf in the current folder";
        if (!perUser.empty()) catalogue.problem_ += " nor " + perUser;
        if (!installed.empty()) catalogue.problem_ += " nor " + installed;
        catalogue.problem_ += " exists";
        return catalogue;
    }
    const std::string& path = catalogue.path_;
    // Without O_NONBLOCK a pipe under the catalogue's name would hold the program until
    // someone writes to it; a pipe is refused below anyway.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        catalogue.problem_ = Described(path) + " cannot be read: " + CauseOf(path, errno);
        return catalogue;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        catalogue.problem_ = Described(path) + " " + KindOf(status.st_mode);
        ::close(descriptor);
        return catalogue;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    catalogue.file_.reset(fdopen(descriptor, "rb"));
    if (catalogue.file_ == nullptr) {
        catalogue.problem_ = Described(path) + " cannot be read: " + std::strerror(errno);
        ::close(descriptor);
    }
    return catalogue;
}

std::vector<std::string> ReadOnlyCatalogue::Names() {
    return IsOpen() ? ListModelNames(file_.get()) : std::vector<std::string>{};
}

ModelLookup ReadOnlyCatalogue::LookUp(std::string_view text) {
    return IsOpen() ? LookUpModelIn(file_.get(), text) : ModelLookup{};
}
