// The system calls by which an output file is made, written and put in place, behind one
// interface, so that a test can make any of them fail or watch their order.
#pragma once

#include <sys/types.h>

#include <cstddef>

class FileCalls {
  public:
    virtual ~FileCalls() = default;
    // openat(2) of a new file in the folder.
    virtual int Create(int folder, const char* name, int flags, mode_t mode);
    virtual ssize_t Write(int descriptor, const void* bytes, std::size_t count);
    // Flushes the file's bytes to the disk.
    virtual int SyncFile(int descriptor);
    // renameat(2) within the folder.
    virtual int Rename(int folder, const char* from, const char* to);
    // Flushes the folder's names to the disk.
    virtual int SyncFolder(int folder);
};

// The calls in use: the system's unless a test put in its own.
FileCalls& CurrentFileCalls();
// Puts the calls in use until the next call; null puts the system's back.
void UseFileCalls(FileCalls* calls);
