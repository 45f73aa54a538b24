// The computation of the two pictures of the extended model at their default sizes: the Thon
// rings (512 x 512) and the defocus map (800 x 600), without writing a file.
#include <benchmark/benchmark.h>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/defocus_map.h"
#include "ctf/em_parameters.h"
#include "ctf/thon_picture.h"

namespace {

CtfExtension Extended() {
    CtfExtension e;
    e.amplitudeContrast = 0.07;
    e.bFactor = 50;
    e.astigmatism = 40;
    e.astigmatismAngle = 30;
    return e;
}

void ThonPicture(benchmark::State& state) {
    const CtfCoefficients c = DeriveCtfCoefficients(EmParametersRecord{});
    const CtfExtension e = Extended();
    for (auto _ : state) {
        GreyPicture p = ComputeThonPicture(c, e, CtfKind::Phase, 60, {512, 512, 10});
        benchmark::DoNotOptimize(p.grey.data());
    }
}
BENCHMARK(ThonPicture)->Unit(benchmark::kMillisecond);

void DefocusMapPicture(benchmark::State& state) {
    const CtfCoefficients c = DeriveCtfCoefficients(EmParametersRecord{});
    const CtfExtension e = Extended();
    for (auto _ : state) {
        DefocusMap m = ComputeDefocusMap(c, e, CtfKind::Phase, {800, 600, 10, -3000, 3000});
        benchmark::DoNotOptimize(m.values.data());
    }
}
BENCHMARK(DefocusMapPicture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
