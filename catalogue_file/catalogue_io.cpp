#include "catalogue_file/catalogue_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue_file/catalogue_file.h"
#include "catalogue_file/catalogue_location.h"

namespace {

// A file opened by its descriptor as a stream; the descriptor is closed when that fails.
std::FILE* StreamOf(int descriptor, const char* mode) {
    if (descriptor < 0) return nullptr;
    std::FILE* stream = fdopen(descriptor, mode);
    if (stream == nullptr) ::close(descriptor);
    return stream;
}

std::FILE* OpenFile(const char* path) {
    // Without O_NONBLOCK a pipe under the catalogue's name would hold the program until
    // someone writes to it; the reads themselves block as usual.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return StreamOf(descriptor, "rb");
}
std::FILE* CreateNewFile(const char* path) {
    return StreamOf(::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600), "wb");
}
int PutCharacter(int character, std::FILE* file) {
    return std::fputc(character, file);
}
int SyncFile(std::FILE* file) {
    if (std::fflush(file) != 0) return -1;
    return fsync(fileno(file));
}
int CloseFile(std::FILE* file) {
    return std::fclose(file);
}
int RenameFile(const char* from, const char* to) {
    return std::rename(from, to);
}
int SyncFolder(const char* folder) {
    const int descriptor = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return -1;
    const int synced = fsync(descriptor);
    ::close(descriptor);
    return synced;
}

} // namespace

CatalogueFileOps RealCatalogueFileOps() {
    return {OpenFile, CreateNewFile, PutCharacter, SyncFile, CloseFile, RenameFile, SyncFolder};
}

CatalogueFileOps catalogueFileOps = RealCatalogueFileOps();

std::FILE* OpenCatalogue() {
    std::FILE* catalogue = catalogueFileOps.open(UseCatalogue().c_str());
    if (catalogue == nullptr) return nullptr;
    struct stat status {};
    if (fstat(fileno(catalogue), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(catalogue);
        return nullptr;
    }
    return catalogue;
}
