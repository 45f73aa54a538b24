#include "ctf/defocus_map.h"

#include <cmath>

#include "ctf/extended_evaluation.h"

namespace {

double GridPosition(int index, int count, double start, double end) {
    if (count < 2) return start;
    return start + (end - start) * index / (count - 1);
}

} // namespace

double DefocusMapFrequency(const DefocusMapLayout& layout, int column) {
    return GridPosition(column, layout.width, 0, layout.gHigh);
}

double DefocusMapDefocus(const DefocusMapLayout& layout, int row) {
    return GridPosition(layout.height - 1 - row, layout.height, layout.dfLow, layout.dfHigh);
}

std::optional<int> DefocusMapRow(const DefocusMapLayout& layout, double df) {
    if (!(df >= layout.dfLow && df <= layout.dfHigh)) return std::nullopt;
    const double span = layout.dfHigh - layout.dfLow;
    const double fromBottom =
        span > 0 ? std::round((df - layout.dfLow) / span * (layout.height - 1)) : 0;
    return layout.height - 1 - static_cast<int>(fromBottom);
}

DefocusMap ComputeDefocusMap(const CtfCoefficients& c, const CtfExtension& extension, CtfKind kind,
                             const DefocusMapLayout& layout) {
    DefocusMap map{layout.width, layout.height, {}, {}};
    map.values.reserve(static_cast<std::size_t>(layout.width) * layout.height);
    map.envelopes.reserve(map.values.capacity());
    for (int row = 0; row < layout.height; ++row) {
        const double df = DefocusMapDefocus(layout, row);
        for (int column = 0; column < layout.width; ++column) {
            const double g = DefocusMapFrequency(layout, column);
            // T: the evaluation gives T / 2.
            const CtfPoint point =
                EvaluateExtendedCtf(c, extension, g, df, kind, ValueScale::Linear);
            map.values.push_back(2 * point.ctf);
            map.envelopes.push_back(2 * point.envelope);
        }
    }
    return map;
}
