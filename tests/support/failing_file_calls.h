// File calls of which one fails, for the tests of everything written through AtomicFile:
// the call named fails with an input/output error; a failing write first writes the bytes
// it is allowed, as a device that is not full does.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "atomic_file/file_calls.h"

enum class FailingCall { Create, Write, SyncFile, Rename };

class FailingFileCalls : public FileCalls {
  public:
    explicit FailingFileCalls(FailingCall failing, std::size_t bytesBeforeFailure = 0)
        : failing_(failing), bytesLeft_(bytesBeforeFailure) {
        UseFileCalls(this);
    }
    ~FailingFileCalls() override { UseFileCalls(nullptr); }
    FailingFileCalls(const FailingFileCalls&) = delete;
    FailingFileCalls& operator=(const FailingFileCalls&) = delete;

    int Create(int folder, const char* name, int flags, mode_t mode) override {
        return failing_ == FailingCall::Create ? Fail()
                                               : FileCalls::Create(folder, name, flags, mode);
    }
    ssize_t Write(int descriptor, const void* bytes, std::size_t count) override {
        if (failing_ != FailingCall::Write) return FileCalls::Write(descriptor, bytes, count);
        if (bytesLeft_ == 0) return Fail();
        const ssize_t written = FileCalls::Write(descriptor, bytes, std::min(count, bytesLeft_));
        if (written > 0) bytesLeft_ -= std::size_t(written);
        return written;
    }
    int SyncFile(int descriptor) override {
        return failing_ == FailingCall::SyncFile ? Fail() : FileCalls::SyncFile(descriptor);
    }
    int Rename(int folder, const char* from, const char* to) override {
        return failing_ == FailingCall::Rename ? Fail() : FileCalls::Rename(folder, from, to);
    }

  private:
    static int Fail() {
        errno = EIO;
        return -1;
    }
    FailingCall failing_;
    std::size_t bytesLeft_;
};
