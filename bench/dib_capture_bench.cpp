// Save As without the dialog: capturing a large graph area as a 16-colour DIB and writing
// it as a bitmap file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "output/dib_capture.h"
#include "output/save_as.h"
#include "platform/automation.h"
#include "platform/entry.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"

namespace {

// The program with the default CTF(G^-1) graph in a 1280 x 1000 client area.
HWND StartWithGraph() {
    static int argc = 1;
    static char name[] = "dib_capture_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    HINSTANCE instance = PlatformStart(argc, argv);
    if (instance == nullptr) return nullptr;
    AutomationAnswerMessageBoxes();
    AutomationSetScreenSize(1600, 1200);
    SetResourceTable(&ProgramResources());
    HWND mainWindow = StartProgram(instance, SW_SHOWNORMAL);
    if (mainWindow == nullptr) return nullptr;
    AutomationResizeClient(mainWindow, 1280, 1000);
    AutomationQueueDialogScript([](HWND dialog) { AutomationPressEnter(dialog); });
    SendMessage(mainWindow, WM_COMMAND, CommandCtfG, 0);
    AutomationProcessEvents();
    return mainWindow;
}

void CaptureAndWriteBmp(benchmark::State& state) {
    // Window classes and the program-wide records live once per process.
    static HWND mainWindow = StartWithGraph();
    if (mainWindow == nullptr) {
        state.SkipWithError("the program could not start");
        return;
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / "dib_capture_bench.bmp").string();
    for (auto _ : state) {
        CaptureGraphDib(mainWindow);
        if (WriteBmpFile(mainWindow, path.c_str()) != 1) state.SkipWithError("write failed");
        FreeDib();
    }
    std::filesystem::remove(path);
}

BENCHMARK(CaptureAndWriteBmp)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
