// Opening EM Models on generated catalogues of 2,000 to 100,000 entries: from the command
// until the Electron Microscopes dialog is shown with every name in its sorted list. The
// names stand in a shuffled order, so that each one is sorted into the middle of the list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "catalogue_file/catalogue_file.h"
#include "platform/automation.h"
#include "platform/entry.h"
#include "resources/command_ids.h"
#include "resources/program_resources.h"

namespace {

// The program, started once in a scratch folder that is removed at exit.
HWND StartedProgram() {
    // The lambda runs once per process. A null from a failed start is kept too, so later runs skip
    // at once instead of trying again.
    static HWND mainWindow = [] {
        static int argc = 1;
        static char programName[] = "em_models_bench";
        static char* argv[] = {programName, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        HINSTANCE instance = PlatformStart(argc, argv);
        if (!instance) return HWND{};
        // mkdtemp overwrites the six X characters in place, after which the string is the folder's
        // real name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "em-models-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return HWND{};
        // Static, because atexit takes a plain function and its lambda can capture nothing. Being
        // constructed before the handler is registered, the path is destroyed only after the
        // handler has run.
        static const std::filesystem::path folder = pattern;
        std::atexit([] { std::filesystem::remove_all(folder); });
        std::filesystem::current_path(folder);
        AutomationAnswerMessageBoxes();
        AutomationSetScreenSize(1280, 1024);
        SetResourceTable(&ProgramResources());
        HWND window = StartProgram(instance, SW_SHOWNORMAL);
        AutomationProcessEvents();
        return window;
    }();
    return mainWindow;
}

void WriteCatalogue(int entries) {
    std::vector<int> numbers(static_cast<std::size_t>(entries));
    std::iota(numbers.begin(), numbers.end(), 0);
    // The fixed seed gives the same order for a given size at each repetition, so the repetitions
    // can be compared.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(12));
    std::ofstream out(CatalogueFileName, std::ios::binary | std::ios::trunc);
    out << "Generated catalogue of microscope models.\n*";
    for (const int number : numbers) {
        char name[19];
        // Zero padding keeps the names equally long up to number 999999: "TEM-000012/side" has 15
        // characters, within the 18 that the array holds beside its terminating null.
        std::snprintf(name, sizeof name, "TEM-%06d/side", number);
        const ModelEntry entry{name, {"200.0", "0.2", "1.2", "1.5", "0.000001", "0.000002", "0.3"}};
        out << "\n\n" << FormatModelEntry(entry);
    }
    out << "\n\nEnd of the models.\n";
}

void BM_OpenEmModels(benchmark::State& state) {
    const HWND mainWindow = StartedProgram();
    if (!mainWindow) return state.SkipWithError("the program did not start");
    const int entries = static_cast<int>(state.range(0));
    WriteCatalogue(entries);
    for (auto _ : state) {
        std::chrono::steady_clock::time_point shown;
        LRESULT listed = 0;
        // Queued before the command is sent, so that it is waiting when the dialog appears. It
        // takes the time first, which keeps the count and the closing out of the measurement.
        AutomationQueueDialogScript([&](HWND dialog) {
            shown = std::chrono::steady_clock::now();
            listed = SendDlgItemMessage(dialog, ModelComboId, CB_GETCOUNT, 0, 0);
            AutomationPressCloseBox(dialog);
        });
        const auto start = std::chrono::steady_clock::now();
        SendMessage(mainWindow, WM_COMMAND, CommandEmModels, 0);
        // The count starts at 0, so a dialog whose script never ran is caught here as well, before
        // the unset time could be used.
        if (listed != entries) return state.SkipWithError("the list does not hold every name");
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        AutomationProcessEvents();
    }
}

// Each repetition opens the dialog once, and the reported time is the one given to
// SetIterationTime, not the length of the loop. Four sizes with five repetitions make 20 openings.
BENCHMARK(BM_OpenEmModels)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
