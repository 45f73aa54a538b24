/*
 * Turns a failed write to standard output into a refusal of the run. The descriptors must be held
 * before the run opens a file. Writes are buffered, so a failure may surface only at the final
 * flush or close.
 */
#include "ctfplot/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ctfplot/refusal.h"

namespace {

[[noreturn]] void RefuseStandardOutput() {
    throw Refusal(std::string("cannot write standard output: ") + std::strerror(errno));
}

} // namespace

void HoldStandardDescriptors() {
    // Rising order matters: open() returns the lowest free descriptor, so with the lower ones
    // taken it normally lands on this one and needs no dup2.
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
        if (fcntl(descriptor, F_GETFD) < 0 && errno == EBADF) {
            const int held = ::open("/dev/null", O_RDONLY);
            if (held >= 0 && held != descriptor) {
                dup2(held, descriptor);
                ::close(held);
            }
        }
}

void WriteStandardOutput(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) RefuseStandardOutput();
}

void FinishStandardOutput() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) RefuseStandardOutput();
    if (std::fclose(stdout) != 0) RefuseStandardOutput();
}
