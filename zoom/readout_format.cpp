#include <cmath>

#include "ctf/graph_state.h"
#include "ctf/number_text.h"
#include "zoom/markers.h"

namespace {

// Cuts (does not round) the digits below the step, keeping the sign.
double CutTowardZero(double value, double scale, double step) {
    const double magnitude = std::floor(std::fabs(value) * scale) * step;
    return value < 0 ? -magnitude : magnitude;
}

double ShownValue(double value, ReadoutAxis axis) {
    if (axis == ReadoutAxis::Vertical) {
        return std::fabs(value) < 0.1 ? CutTowardZero(value, 100000, 0.00001) : value;
    }
    if (GraphState.graphKind == GraphKind::InverseFrequency) return 1 / value;
    return std::fabs(value) < 100 ? CutTowardZero(value, 1000, 0.001) : value;
}

} // namespace

std::string FormatReadoutValue(double value, ReadoutAxis axis) {
    const double shown = ShownValue(value, axis);
    // g = 0 at the open left end has no inverse; that point is outside the plot, so the
    // text is never drawn and an empty one is kept.
    if (!std::isfinite(shown)) return {};
    return FormatGeneral(shown, 6);
}
