// The 401 samples of one curve: the computation inside every graph drawing.
#include <benchmark/benchmark.h>

#include "ctf/curve_sampling.h"
#include "ctf/graph_state.h"
#include "graph/graph_ranges.h"

namespace {

void SampleInverseFrequencyCurve(benchmark::State& state) {
    // The kind and its ranges are set outside the loop, so that the time covers the sampling
    // alone.
    GraphState.graphKind = GraphKind::InverseFrequency;
    PrepareInverseFrequencyRanges();
    for (auto _ : state) {
        SampleCurve(CtfKind::Phase, ValueScale::Linear);
        // This makes the samples' address known outside and ClobberMemory then counts as a read of
        // them, so the compiler cannot drop a pass whose results nobody uses.
        benchmark::DoNotOptimize(GraphState.ctfSamples.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SampleInverseFrequencyCurve);

void SampleDefocusCurveSquared(benchmark::State& state) {
    GraphState.graphKind = GraphKind::Defocus;
    PrepareDefocusRanges();
    for (auto _ : state) {
        SampleCurve(CtfKind::Amplitude, ValueScale::Square);
        benchmark::DoNotOptimize(GraphState.ctfSamples.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SampleDefocusCurveSquared);

} // namespace

BENCHMARK_MAIN();
