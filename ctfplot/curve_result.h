// What the outputs report of one drawn curve: its inputs, its samples as plotted and the
// readouts of its graph.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "ctf/ctf_extension.h"
#include "ctf/ctf_zeros.h"
#include "ctf/em_parameters.h"
#include "ctf/graph_state.h"
#include "ctf/prepared_graph.h"

struct CurveResult {
    GraphKind graphKind = GraphKind::InverseFrequency;
    std::array<std::string, EmFieldCount> texts; // as given, in EmField order
    std::array<double, EmFieldCount> values{};   // their readings
    std::string modelName;  // as given to --model, or the window's name of no model
    std::string modelEntry; // the whole name of the catalogue entry, when the values are its
    CtfKind ctfKind = CtfKind::Phase;
    ValueScale valueScale = ValueScale::Linear;
    bool absolute = false; // |T| over the linear scale
    bool scherzer = false;
    CtfExtension extension; // the 1-D results are of the mean defocus
    double sampleStart = 0;
    double sampleEnd = 0;
    std::array<double, SampleCount> envelope{}; // plotted: T or T*T
    std::array<double, SampleCount> ctf{};

    CtfCoefficients coefficients;
    double scherzerDefocus = 0; // nm, the 8-digit value the program stores
    double readoutDefocus = 0;  // nm, the defocus of the first zero and the limit
    // nm: 1/g of the first zeros and of the information limit; empty when there is none.
    std::optional<double> pointResolution;
    std::optional<double> firstZero;
    std::optional<double> informationLimit;
    ZeroDefocusList zeroDefoci; // CTF(DF) only
};

// The most zero defoci listed; their count is given whatever it is.
constexpr std::size_t ZeroDefociListed = 10000;

// The curve last set up, with its samples as computed (|T| when absolute).
CurveResult CollectCurveResult(const GraphSamples& samples, const CtfExtension& extension,
                               bool absolute);
