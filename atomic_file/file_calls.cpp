/*
 * Forwards each virtual call to its Linux counterpart, and holds the one pointer that decides
 * whose FileCalls object the callers get.
 */
#include "atomic_file/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {

FileCalls systemCalls;
FileCalls* callsInUse = &systemCalls;

} // namespace

int FileCalls::Create(int folder, const char* name, int flags, mode_t mode) {
    return openat(folder, name, flags, mode);
}

ssize_t FileCalls::Write(int descriptor, const void* bytes, std::size_t count) {
    return ::write(descriptor, bytes, count);
}

int FileCalls::SyncFile(int descriptor) {
    // fdatasync may leave out metadata, such as the modification time, that reading the bytes back
    // does not need.
    return fdatasync(descriptor);
}

int FileCalls::Rename(int folder, const char* from, const char* to) {
    return renameat(folder, from, folder, to);
}

int FileCalls::SyncFolder(int folder) {
    return fsync(folder);
}

FileCalls& CurrentFileCalls() {
    return *callsInUse;
}

void UseFileCalls(FileCalls* calls) {
    callsInUse = calls != nullptr ? calls : &systemCalls;
}
