// Start-up to the first painted splash picture, and to the first painted graph (the
// CTF(G^-1) command, its dialog accepted as it opens): each run is a fresh process (forked
// before the application object exists), because window classes and the program-wide
// records live once per process. The time runs from the fork until the child has painted.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "app/program.h"
#include "platform/automation.h"
#include "platform/entry.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"
#include "state/shell_state.h"

namespace {

constexpr char kPainted = 'p';
constexpr char kNotPainted = 'n';

// Whether the default graph's red curve is on the surface.
bool GraphPainted(HWND mainWindow) {
    AutomationQueueDialogScript([](HWND dialog) { AutomationPressEnter(dialog); });
    SendMessage(mainWindow, WM_COMMAND, CommandCtfG, 0);
    AutomationProcessEvents();
    const RECT graphArea{0, kGraphAreaTop, ShellState.clientWidth, ShellState.clientHeight};
    return ShellState.graphShown == 1 &&
           AutomationCountPixels(mainWindow, RGB(255, 0, 0), graphArea) > 0;
}

// The child: start the program, let it paint, and say whether the picture's yellow margin
// is on the surface (or, asked for the graph, whether the graph is).
[[noreturn]] void StartAndReport(int reportFd, bool graph) {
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
            if (AutomationPixel(mainWindow, left + 12, top + 93) == RGB(255, 255, 0) &&
                (!graph || GraphPainted(mainWindow)))
                result = kPainted;
        }
    }
    [[maybe_unused]] const ssize_t written = write(reportFd, &result, 1);
    _exit(0);
}

void StartupToFirstPaint(benchmark::State& state, bool graph) {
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
            StartAndReport(pipeFds[1], graph);
        }
        close(pipeFds[1]);
        char result = kNotPainted;
        const ssize_t got = read(pipeFds[0], &result, 1);
        const auto end = std::chrono::steady_clock::now();
        close(pipeFds[0]);
        waitpid(child, nullptr, 0);
        if (got != 1 || result != kPainted) {
            state.SkipWithError(graph ? "the graph was not painted"
                                      : "the splash picture was not painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_StartupToFirstPaintedSplash(benchmark::State& state) {
    StartupToFirstPaint(state, false);
}

void BM_StartupToFirstPaintedGraph(benchmark::State& state) {
    StartupToFirstPaint(state, true);
}

BENCHMARK(BM_StartupToFirstPaintedSplash)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstPaintedGraph)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
