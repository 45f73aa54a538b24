// The whole fit of one 4096 x 4096 float32 micrograph on one thread and on every core,
// beside its floor: the FFTs of the same tiles alone, on one thread. bench/ctf_fit_speed.sh
// runs it with numpy's time for the same tile spectra and prints the ratios.
// CTF_FIT_BENCH_RAW=FILE writes the micrograph there (float32, row after row) for numpy.
#include "fit/ctf_fit.h"
#include "fit/tile_power.h"
#include "image/fft.h"
#include "tests/fit/micrograph_simulation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int Size = 4096;
constexpr int Box = 512;

Simulation Truth() {
    Simulation s;
    s.size = Size;
    s.pixelSizeA = 1.0;
    s.defocusUNm = 1530;
    s.defocusVNm = 1470;
    s.angleDeg = 30;
    s.dosePerA2 = 30;
    // A weak phase object: a stronger one's second-order terms move the rings by itself.
    s.phaseContrast = 0.03;
    s.seed = 4096;
    return s;
}

const Image& Micrograph() {
    static const Image image = [] {
        Image m = SimulateMicrograph(Truth());
        if (const char* path = std::getenv("CTF_FIT_BENCH_RAW")) {
            if (FILE* f = std::fopen(path, "wb")) {
                std::fwrite(m.pixels.data(), sizeof(float), m.pixels.size(), f);
                std::fclose(f);
            }
        }
        return m;
    }();
    return image;
}

FitSettings Settings(int threads) {
    FitSettings settings;
    settings.pixelSizeNm = Micrograph().pixelSizeA / 10;
    settings.box = Box;
    settings.threads = threads;
    return settings;
}

// The floor: each tile copied into the transform's array and transformed, nothing else.
void BM_TileFftsAlone(benchmark::State& state) {
    const Image& image = Micrograph();
    RealFft2d fft(Box, Box);
    const int tiles = TilesAlong(Size, Box);
    for (auto _ : state) {
        for (int ty = 0; ty < tiles; ++ty)
            for (int tx = 0; tx < tiles; ++tx) {
                for (int y = 0; y < Box; ++y) {
                    const float* row =
                        image.Frame(0) + std::size_t(ty * Box / 2 + y) * Size + tx * Box / 2;
                    std::copy(row, row + Box, fft.Input() + std::size_t(y) * Box);
                }
                fft.Execute();
                benchmark::DoNotOptimize(fft.Output()[1]);
            }
    }
    state.counters["tiles"] = tiles * tiles;
}

void BM_PowerSpectrum(benchmark::State& state) {
    const Image& image = Micrograph();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputePowerSpectrum(image, Box, int(state.range(0))).values[0]);
}

// The spectrum and the fit, as ctffit runs them on a micrograph in memory.
void BM_WholeFit(benchmark::State& state) {
    const Image& image = Micrograph();
    const int threads = int(state.range(0));
    FitResult result;
    for (auto _ : state)
        result = FitCtf(ComputePowerSpectrum(image, Box, threads), Settings(threads));
    const Simulation truth = Truth();
    const double mean = (truth.defocusUNm + truth.defocusVNm) / 2;
    state.counters["mean_error_percent"] =
        100 * ((result.defocusUNm + result.defocusVNm) / 2 - mean) / mean;
    state.counters["astigmatism_error_nm"] =
        result.defocusUNm - result.defocusVNm - (truth.defocusUNm - truth.defocusVNm);
    state.counters["angle_deg"] = result.angleDeg;
    state.counters["score"] = result.score;
}

const int AllCores = int(std::max(1u, std::thread::hardware_concurrency()));

BENCHMARK(BM_TileFftsAlone)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PowerSpectrum)
    ->Arg(1)
    ->Arg(AllCores)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeFit)
    ->Arg(1)
    ->Arg(AllCores)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
