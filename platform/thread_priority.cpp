// Thread priority, kept as asked and applied to the thread where the system allows, and
// sleeping.
#include <chrono>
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

// Raising a priority needs privileges that the program may not have: it then stays as the
// system has it.
void Apply(int level) {
    constexpr int nicePerLevel = 5;
    setpriority(PRIO_PROCESS, id_t(gettid()), -level * nicePerLevel);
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
