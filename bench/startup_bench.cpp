// Start-up to the first painted splash picture: each run is a fresh process (forked before
// the application object exists), because window classes and the program-wide records
// live once per process. The time runs from the fork until the child has painted.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "app/program.h"
#include "platform/automation.h"
#include "platform/entry.h"
#include "resources/program_resources.h"
#include "state/shell_state.h"

namespace {

constexpr char kPainted = 'p';
constexpr char kNotPainted = 'n';

// The child: start the program, let it paint, and say whether the picture's yellow margin
// is on the surface.
[[noreturn]] void StartAndReport(int reportFd) {
    static int argc = 1;
    static char programName[] = "startup_bench";
    static char* argv[] = {programName, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HINSTANCE instance = PlatformStart(argc, argv);
    char result = kNotPainted;
    if (instance) {
        AutomationSetScreenSize(1280, 1024);
        SetResourceTable(&ProgramResources());
        HWND mainWindow = StartProgram(instance, SW_SHOWNORMAL);
        if (mainWindow) {
            AutomationProcessEvents();
            const int left = ShellState.clientWidth / 2 - 126;
            const int top = ShellState.clientHeight / 2 - 93;
            if (AutomationPixel(mainWindow, left + 12, top + 93) == RGB(255, 255, 0))
                result = kPainted;
        }
    }
    [[maybe_unused]] const ssize_t written = write(reportFd, &result, 1);
    _exit(0);
}

void BM_StartupToFirstPaintedSplash(benchmark::State& state) {
    for (auto _ : state) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            StartAndReport(pipeFds[1]);
        }
        close(pipeFds[1]);
        char result = kNotPainted;
        const ssize_t got = read(pipeFds[0], &result, 1);
        const auto end = std::chrono::steady_clock::now();
        close(pipeFds[0]);
        waitpid(child, nullptr, 0);
        if (got != 1 || result != kPainted) {
            state.SkipWithError("the splash picture was not painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

BENCHMARK(BM_StartupToFirstPaintedSplash)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
