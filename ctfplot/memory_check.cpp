#include "ctfplot/memory_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <utility>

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

// The room left under a control group's limit (version 2, else version 1), as the
// container or the service manager sees it: /proc/meminfo shows the whole machine.
std::optional<double> GroupRoom() {
    const auto number = [](const char* file) -> std::optional<double> {
        std::ifstream stream(file);
        double value = 0;
        if (stream >> value) return value;
        return std::nullopt;
    };
    for (const auto& [limit, usage] :
         {std::pair{"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory.current"},
          std::pair{"/sys/fs/cgroup/memory/memory.limit_in_bytes",
                    "/sys/fs/cgroup/memory/memory.usage_in_bytes"}}) {
        const std::optional<double> most = number(limit); // "max" reads as none
        const std::optional<double> used = number(usage);
        if (most && used) return *most - *used;
    }
    return std::nullopt;
}

// The memory the run may take without pushing the rest of the machine out: what the
// system has available, within the control group's and the address-space limits.
double AvailableBytes() {
    double available = ProcBytes("/proc/meminfo", "MemAvailable:").value_or(1e18);
    if (const std::optional<double> room = GroupRoom()) available = std::min(available, *room);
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
