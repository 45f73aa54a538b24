// Unbuffered file calls over POSIX descriptors.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/win_kernel.h"

// Creates, writes and closes files through POSIX descriptors, which themselves serve as the HFILE
// values passed from _lcreat to _hwrite and _lclose.
HFILE _lcreat(const char* path, int) {
    if (!path) return HFILE_ERROR;
    const int file = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return file < 0 ? HFILE_ERROR : file;
}

long _hwrite(HFILE file, const char* data, long count) {
    if (count < 0 || (count > 0 && !data)) return -1;
    long written = 0;
    while (written < count) {
        const ssize_t step = ::write(file, data + written, std::size_t(count - written));
        if (step < 0 && errno == EINTR) continue;
        // A failure after some bytes were written returns the short count, so callers must compare
        // the result with count, not just test for -1.
        if (step <= 0) return written > 0 ? written : -1;
        written += long(step);
    }
    return written;
}

HFILE _lclose(HFILE file) {
    return ::close(file) == 0 ? 0 : HFILE_ERROR;
}
