/*
 * Finds the file a rewrite replaces and checks that it may be written. RewriteTarget runs first:
 * it resolves the path in use, following a link, and confirms that it still names the file the
 * stream has open. CheckWritable then takes that path, reading the permission bits from the
 * stream.
 */
#include "catalogue_file/catalogue_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "catalogue_file/catalogue_location.h"

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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
    // If another file was renamed over the path since the opening, the offsets read from the
    // stream would not apply to it.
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
