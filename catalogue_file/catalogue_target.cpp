#include "catalogue_file/catalogue_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "catalogue_file/catalogue_io.h"
#include "catalogue_file/catalogue_location.h"

namespace {

// Beyond this many names taken by others the rewrite gives up.
constexpr int kTemporaryNameTries = 16;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string Beside(const std::string& target, const std::string& name) {
    const std::string::size_type slash = target.rfind('/');
    return slash == std::string::npos ? name : target.substr(0, slash + 1) + name;
}

// A stale file under TemporaryFileName (a link, another file's hard link, what a killed
// rewrite left) is never opened, removed or replaced; the rewrite takes another name.
std::string FreshTemporaryName() {
    static std::mt19937 numbers{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, "-tmpfile-%08x.tmp", static_cast<unsigned>(numbers()));
    return name;
}

// The owner only root can give; the group any member of it.
bool GiveOwnerAndGroup(int descriptor, const struct stat& status) {
    return fchown(descriptor, status.st_uid, status.st_gid) == 0 ||
           fchown(descriptor, static_cast<uid_t>(-1), status.st_gid) == 0;
}

} // namespace

std::optional<std::string> RewriteTarget(std::FILE* catalogue) {
    const std::string path = CatalogueInUse();
    std::string target = path;
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0) return std::nullopt;
    if (S_ISLNK(entry.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
        target = resolved;
    }
    struct stat opened {};
    struct stat named {};
    if (fstat(fileno(catalogue), &opened) != 0 || stat(target.c_str(), &named) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(named.st_mode) || !SameFile(opened, named)) return std::nullopt;
    return target;
}

RewriteResult CheckWritable(std::FILE* catalogue, const std::string& target) {
    struct stat status {};
    if (fstat(fileno(catalogue), &status) != 0) return RewriteResult::WriteFailed;
    // Root may write any file; the bits still say that the owner wants it kept.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return RewriteResult::ReadOnly;
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return RewriteResult::ReadOnly;
    return RewriteResult::Done;
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

TemporaryFile CreateTemporaryBeside(const std::string& target) {
    TemporaryFile temporary;
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        temporary.path = Beside(target, attempt == 0 ? TemporaryFileName : FreshTemporaryName());
        errno = 0;
        temporary.file = catalogueFileOps.create(temporary.path.c_str());
        if (temporary.file != nullptr || errno != EEXIST) break;
    }
    if (temporary.file == nullptr) temporary.path.clear();
    return temporary;
}

void KeepOwnerAndPermissions(std::FILE* from, std::FILE* to) {
    struct stat status {};
    if (fstat(fileno(from), &status) != 0) return;
    GiveOwnerAndGroup(fileno(to), status);
    // The bits come last, since a change of owner clears some of them.
    fchmod(fileno(to), status.st_mode & 07777);
}
