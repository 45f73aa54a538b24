/*
 * Routes the catalogue's file operations through one replaceable table of function pointers, which
 * starts with the real stdio and POSIX calls. OpenCatalogue opens through the table too, so a
 * replaced open also affects plain reading.
 */
#include "catalogue/catalogue_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_location.h"

namespace {

std::FILE* OpenFile(const char* path, const char* mode) {
    return std::fopen(path, mode);
}
int PutCharacter(int character, std::FILE* file) {
    return std::fputc(character, file);
}
int SyncFile(std::FILE* file) {
    // The stream's buffer must reach the system first, because fsync knows nothing of bytes still
    // held by stdio.
    if (std::fflush(file) != 0) return -1;
    return fsync(fileno(file));
}
int CloseFile(std::FILE* file) {
    return std::fclose(file);
}
int RenameFile(const char* from, const char* to) {
    return std::rename(from, to);
}

} // namespace

CatalogueFileOps RealCatalogueFileOps() {
    return {OpenFile, PutCharacter, SyncFile, CloseFile, RenameFile};
}

CatalogueFileOps catalogueFileOps = RealCatalogueFileOps();

std::FILE* OpenCatalogue() {
    return catalogueFileOps.open(UseCatalogue().c_str(), "rb");
}

void KeepPermissions(std::FILE* from, std::FILE* to) {
    struct stat status {};
    // The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky
    // bits.
    if (fstat(fileno(from), &status) == 0) fchmod(fileno(to), status.st_mode & 07777);
}
