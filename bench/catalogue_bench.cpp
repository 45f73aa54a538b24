// The catalogue operations on a catalogue of 10,000 entries: listing the names, finding
// the last entry, opening it for editing, and a whole modify through the temporary file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue_file/catalogue_edit.h"
#include "catalogue_file/catalogue_file.h"

namespace {

constexpr int kEntries = 10000;

std::string ModelName(int number) {
    char name[19];
    std::snprintf(name, sizeof name, "TEM-%05d/side", number);
    return name;
}

// Enters a scratch folder holding the generated catalogue, once per run.
void PrepareCatalogue() {
    static const bool prepared = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "catalogue-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return false;
        std::filesystem::current_path(pattern);
        static const std::filesystem::path folder = pattern;
        std::atexit([] { std::filesystem::remove_all(folder); });
        std::ofstream out(CatalogueFileName, std::ios::binary);
        out << "Generated catalogue of microscope models.\n*";
        for (int number = 0; number < kEntries; ++number) {
            const ModelEntry entry{ModelName(number),
                                   {"200.0", "0.2", "1.2", "1.5", "0.000001", "0.000002", "0.3"}};
            out << "\n\n" << FormatModelEntry(entry);
        }
        out << "\n\nEnd of the models.\n";
        return true;
    }();
    if (!prepared) std::abort();
}

template <typename Operation> void RunOnCatalogue(benchmark::State& state, Operation operation) {
    PrepareCatalogue();
    for (auto _ : state) {
        std::FILE* catalogue = OpenCatalogue();
        operation(catalogue);
    }
}

void BM_ListModelNames(benchmark::State& state) {
    RunOnCatalogue(state, [](std::FILE* catalogue) {
        benchmark::DoNotOptimize(ListModelNames(catalogue));
        std::fclose(catalogue);
    });
}

void BM_FindLastModelEntry(benchmark::State& state) {
    const std::string last = ModelName(kEntries - 1);
    RunOnCatalogue(state, [&](std::FILE* catalogue) {
        benchmark::DoNotOptimize(FindModelEntry(catalogue, last));
        std::fclose(catalogue);
    });
}

void BM_OpenLastEntryForEdit(benchmark::State& state) {
    const std::string last = ModelName(kEntries - 1);
    RunOnCatalogue(state, [&](std::FILE* catalogue) {
        benchmark::DoNotOptimize(OpenEntryForEdit(catalogue, last));
        std::fclose(catalogue);
    });
}

// Modify of the middle entry with the same values, so that every run rewrites the same
// catalogue: the scans, the entry check, the copy, the flush to the disk and the rename.
void BM_ModifyMiddleEntry(benchmark::State& state) {
    const std::string middle = ModelName(kEntries / 2);
    const std::string entryText =
        FormatModelEntry({middle, {"200.0", "0.2", "1.2", "1.5", "0.000001", "0.000002", "0.3"}});
    RunOnCatalogue(state, [&](std::FILE* catalogue) {
        const OpenedEntry opened = OpenEntryForEdit(catalogue, middle);
        const ChangeRegion region = RegionOfChange(catalogue, opened, middle);
        if (RewriteCatalogue(catalogue, region.start, region.end, entryText) !=
            RewriteResult::Done) {
            state.SkipWithError("the rewrite failed");
        }
    });
}

BENCHMARK(BM_ListModelNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLastModelEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLastEntryForEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyMiddleEntry)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
