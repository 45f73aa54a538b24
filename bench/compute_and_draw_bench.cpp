// One whole graph drawing at a 1280 x 1000 client on the offscreen platform: erase, caption,
// frame, samples, curves, labels and the snapshot.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ctf/graph_state.h"
#include "graph/compute_and_draw.h"
#include "graph/graph_ranges.h"
#include "platform/automation.h"
#include "platform/entry.h"
#include "platform/platform.h"
#include "state/display_settings.h"
#include "state/shell_state.h"

namespace {

HWND StartWindow(int clientWidth, int clientHeight) {
    // Static, so that the arguments outlive this call, as Qt asks of those given to its
    // application object.
    static int argc = 1;
    static char name[] = "compute_and_draw_bench";
    static char* argv[] = {name, nullptr};
    // The final 0 keeps a platform that the environment already names, so offscreen is only the
    // default here.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformStart(argc, argv);
    AutomationAnswerMessageBoxes();
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "BenchMainWindow";
    RegisterClass(&windowClass);
    HWND window = CreateWindow("BenchMainWindow", "Bench", WS_OVERLAPPEDWINDOW, 0, 0, clientWidth,
                               clientHeight, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // CreateWindow takes the outer size, frame and caption included, so the window is resized
    // until its client area has the size asked for.
    AutomationResizeClient(window, clientWidth, clientHeight);
    AutomationProcessEvents();
    ShellState.mainWindow = window;
    ShellState.screenWidth = 1920;
    // Comes after the resize, so that the size is taken from the window as it will be drawn.
    UpdateClientSize(window);
    return window;
}

void DrawGraph(benchmark::State& state, GraphKind kind) {
    // Made at the first call and shared by both benchmarks, since the platform start and the class
    // registration belong to the process and not to one run.
    static HWND window = StartWindow(1280, 1000);
    GraphState.graphKind = kind;
    // The ranges are prepared for the chosen kind before the loop, so their cost stays out of the
    // time.
    if (kind == GraphKind::InverseFrequency) {
        PrepareInverseFrequencyRanges();
    } else {
        PrepareDefocusRanges();
    }
    for (auto _ : state)
        ComputeAndDrawGraph(window);
}

void DrawInverseFrequencyGraph(benchmark::State& state) {
    DrawGraph(state, GraphKind::InverseFrequency);
}
BENCHMARK(DrawInverseFrequencyGraph)->Unit(benchmark::kMicrosecond);

void DrawDefocusGraph(benchmark::State& state) {
    DrawGraph(state, GraphKind::Defocus);
}
BENCHMARK(DrawDefocusGraph)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
