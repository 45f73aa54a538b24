#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue_file/catalogue_file.h"
#include "catalogue_file/catalogue_location.h"

namespace {

// For binary reading, without waiting on a pipe: without O_NONBLOCK a pipe under the
// catalogue's name would hold the program until someone writes to it; the reads themselves
// block as usual.
std::FILE* OpenFile(const char* path) {
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = fdopen(descriptor, "rb");
    if (stream == nullptr) ::close(descriptor);
    return stream;
}

} // namespace

std::FILE* OpenCatalogue() {
    std::FILE* catalogue = OpenFile(UseCatalogue().c_str());
    if (catalogue == nullptr) return nullptr;
    struct stat status {};
    if (fstat(fileno(catalogue), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(catalogue);
        return nullptr;
    }
    return catalogue;
}
