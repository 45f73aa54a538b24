// Thread priority, kept as asked and applied to the thread only where the change can be
// undone again, and sleeping.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "platform/automation.h"
#include "platform/win_kernel.h"

struct ThreadObject {};

namespace {

ThreadObject currentThread;
int priority = THREAD_PRIORITY_NORMAL;
int changes = 0;

constexpr int nicePerLevel = 5;
constexpr int capSysNice = 23;

int ThreadNice() {
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

// The nice value the thread had before the program first changed it.
int StartNice() {
    static const int start = ThreadNice();
    return start;
}

bool MayRaiseAnyPriority() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("CapEff:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> capSysNice & 1) != 0;
    return false;
}

// An ordinary user may lower a priority but raise it only as far as RLIMIT_NICE allows.
bool MayReturnTo(int nice) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) == 0 &&
        (limit.rlim_cur == RLIM_INFINITY || nice >= 20 - int(limit.rlim_cur)))
        return true;
    return MayRaiseAnyPriority();
}

// A lowered priority that could not be raised again would slow the program for the rest of
// its run: then the level is only kept, not applied.
void Apply(int level) {
    const int start = StartNice();
    if (!MayReturnTo(start)) return;
    setpriority(PRIO_PROCESS, id_t(gettid()), std::clamp(start - level * nicePerLevel, -20, 19));
}

} // namespace

HANDLE GetCurrentThread() {
    return &currentThread;
}

BOOL SetThreadPriority(HANDLE thread, int level) {
    if (thread != &currentThread || level < THREAD_PRIORITY_LOWEST ||
        level > THREAD_PRIORITY_HIGHEST)
        return FALSE;
    priority = level;
    ++changes;
    Apply(level);
    return TRUE;
}

int GetThreadPriority(HANDLE thread) {
    constexpr int errorReturn = 0x7FFFFFFF;
    return thread == &currentThread ? priority : errorReturn;
}

void Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int AutomationLastThreadPriority() {
    return priority;
}
int AutomationThreadPriorityChanges() {
    return changes;
}
