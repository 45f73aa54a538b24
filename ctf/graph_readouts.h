// What a microscopist reads off one graph, on values: the Scherzer defocus, the point
// resolution, the first zero and the information limit at the graph's defocus, and on a DF
// graph the defoci where the CTF passes zero at its spacing.
#pragma once

#include <cstddef>
#include <optional>

#include "ctf/ctf_extension.h"
#include "ctf/ctf_zeros.h"
#include "ctf/em_parameters.h"
#include "ctf/prepared_graph.h"

struct GraphReadouts {
    double scherzerDefocus = 0; // nm, the 8-digit value the program stores
    double readoutDefocus = 0;  // nm, the defocus of the first zero and the limit
    // nm: 1/g of the first zeros and of the information limit; empty when there is none.
    std::optional<double> pointResolution;
    std::optional<double> firstZero;
    std::optional<double> informationLimit;
    ZeroDefocusList zeroDefoci; // DF graph only, at most zeroDefociListed of them
};

GraphReadouts ReadGraph(const EmParametersRecord& parameters, const PreparedGraph& graph,
                        CtfKind kind, const CtfExtension& extension, std::size_t zeroDefociListed);
