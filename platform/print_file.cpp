// The output file of a print job: whether it was written whole, and removing it when the
// job that created it fails.
#include <QFileInfo>
#include <QPrinter>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/print_file.h"

namespace {

// Every PDF ends with this mark (and a line end); a write cut short leaves it out.
constexpr char endMark[] = "%%EOF";
constexpr off_t tailBytes = 16;

// A printer device or pipe given as the file cannot be read back: it is taken as written.
bool ReadBack(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

bool EndsWithEndMark(int descriptor) {
    const off_t size = lseek(descriptor, 0, SEEK_END);
    if (size <= 0) return false;
    const off_t from = size > tailBytes ? size - tailBytes : 0;
    char tail[tailBytes + 1] = {};
    const ssize_t read = pread(descriptor, tail, std::size_t(size - from), from);
    return read > 0 && std::strstr(tail, endMark) != nullptr;
}

} // namespace

PrintFile PrintFileOf(const QPrinter& printer) {
    PrintFile file;
    file.path = printer.outputFileName();
    file.created = !file.path.isEmpty() && !QFileInfo::exists(file.path);
    return file;
}

bool PrintFileWritten(const PrintFile& file) {
    if (file.path.isEmpty()) return true;
    const int descriptor = ::open(QFile::encodeName(file.path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    // A write that the disk refuses late shows at the flush.
    const bool written =
        !ReadBack(descriptor) || (fsync(descriptor) == 0 && EndsWithEndMark(descriptor));
    ::close(descriptor);
    return written;
}

void DiscardPrintFile(const PrintFile& file) {
    if (file.created) QFile::remove(file.path);
}
