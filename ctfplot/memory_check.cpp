#include "ctfplot/memory_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>

#include "ctfplot/refusal.h"

namespace {

// A "Key: N kB" line of a /proc file, in bytes.
std::optional<double> ProcBytes(const char* file, const std::string& key) {
    std::ifstream stream(file);
    std::string word;
    while (stream >> word) {
        if (word != key) continue;
        double kilobytes = 0;
        if (stream >> kilobytes) return kilobytes * 1024;
    }
    return std::nullopt;
}

// The free memory of the system, and within the address-space limit when one is set.
double AvailableBytes() {
    double available = ProcBytes("/proc/meminfo", "MemAvailable:").value_or(1e18);
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const double used = ProcBytes("/proc/self/status", "VmSize:").value_or(0);
        available = std::min(available, double(limit.rlim_cur) - used);
    }
    return available;
}

} // namespace

void CheckMemoryFor(int width, int height, double neededBytes) {
    if (neededBytes <= AvailableBytes()) return;
    char text[160];
    std::snprintf(text, sizeof text,
                  "--size %dx%d: the picture needs %.0f MiB, more than the memory available", width,
                  height, neededBytes / (1024 * 1024));
    throw Refusal(text);
}
