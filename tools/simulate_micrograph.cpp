// Writes a micrograph simulated by the tests' own simulation as MRC, for ctffit's tests, its
// end-to-end test with RELION and the README's worked example:
//   simulate_micrograph OUT.mrc [--size N] [--pixel A] [--defocus-u NM] [--defocus-v NM]
//       [--angle DEG] [--phase DEG] [--dose E_PER_A2] [--voltage KV] [--cs MM] [--frames N]
//       [--seed N] [--noise]
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/ctffit/micrograph_simulation.h"

namespace {

struct Field {
    const char* name;
    double SimulatedMicrograph::*value;
};

constexpr Field Fields[] = {
    {"--pixel", &SimulatedMicrograph::pixelSizeA},
    {"--defocus-u", &SimulatedMicrograph::defocusUNm},
    {"--defocus-v", &SimulatedMicrograph::defocusVNm},
    {"--angle", &SimulatedMicrograph::angleDeg},
    {"--phase", &SimulatedMicrograph::phaseShiftDeg},
    {"--dose", &SimulatedMicrograph::doseElectronsPerA2},
    {"--voltage", &SimulatedMicrograph::voltageKv},
    {"--cs", &SimulatedMicrograph::csMm},
    {"--b-factor", &SimulatedMicrograph::bFactorA2},
};

int Usage() {
    std::fputs("usage: simulate_micrograph OUT.mrc [--size N] [--pixel A] [--defocus-u NM] "
               "[--defocus-v NM] [--angle DEG] [--phase DEG] [--dose E_PER_A2] [--voltage KV] "
               "[--cs MM] [--b-factor A2] [--frames N] [--seed N] [--noise]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    SimulatedMicrograph m;
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--noise") {
            m.pureNoise = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        bool known = false;
        for (const Field& field : Fields)
            if (option == field.name) {
                m.*field.value = std::atof(value);
                known = true;
            }
        if (option == "--size") {
            m.size = std::atoi(value);
        } else if (option == "--frames") {
            m.frames = std::atoi(value);
        } else if (option == "--seed") {
            m.seed = std::uint32_t(std::atol(value));
        } else if (!known) {
            return Usage();
        }
    }
    if (m.size < 16 || m.frames < 1) return Usage();
    WriteTestMrc(argv[1], Simulate(m));
    return 0;
}
