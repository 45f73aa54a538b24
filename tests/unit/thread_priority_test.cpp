// A lowered thread priority comes back: for a user who may not raise a priority again it is
// kept without being applied; where it may, it is applied and undone.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/platform.h"

namespace {

struct NiceTrace {
    int start = 0;
    int lowest = 0; // the thread's nice value while "lowest" is set
    int back = 0;   // and after "normal" again
    int reported = 0;
};

// Becomes nobody, without the right to raise a priority, when run as root.
bool BecomeOrdinaryUser() {
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_NICE, &none) != 0) return false;
    if (geteuid() != 0) return true;
    const passwd* nobody = getpwnam("nobody");
    return nobody && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
           setuid(nobody->pw_uid) == 0;
}

int ThreadNice() {
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

// Lowest, then normal, in a child process, so that neither the user nor the priority of
// this process changes.
bool TraceInChild(bool ordinaryUser, NiceTrace* trace) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (ordinaryUser && !BecomeOrdinaryUser()) _exit(1);
        NiceTrace seen;
        seen.start = ThreadNice();
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
        seen.lowest = ThreadNice();
        seen.reported = GetThreadPriority(GetCurrentThread());
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
        seen.back = ThreadNice();
        _exit(write(channel[1], &seen, sizeof seen) == sizeof seen ? 0 : 1);
    }
    close(channel[1]);
    const bool read = child > 0 && ::read(channel[0], trace, sizeof *trace) == sizeof *trace;
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ThreadPriority, AnOrdinaryUserKeepsTheLevelWithoutSlowingTheThread) {
    NiceTrace trace;
    ASSERT_TRUE(TraceInChild(true, &trace)) << "could not run as an ordinary user";
    EXPECT_EQ(trace.reported, THREAD_PRIORITY_LOWEST);
    EXPECT_EQ(trace.lowest, trace.start);
    EXPECT_EQ(trace.back, trace.start);
}

TEST(ThreadPriority, WhereItCanBeUndoneLowestIsAppliedAndUndone) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may raise a lowered priority again here";
    NiceTrace trace;
    ASSERT_TRUE(TraceInChild(false, &trace));
    EXPECT_EQ(trace.lowest, std::min(trace.start + 10, 19)); // 19 is the lowest there is
    EXPECT_EQ(trace.back, trace.start);
}

} // namespace
