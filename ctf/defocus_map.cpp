#include "ctf/defocus_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ctf/ctf_zeros.h"
#include "ctf/extended_evaluation.h"

namespace {

// chi's curvature may bend its phase by this much (radians) across a sub-cell.
constexpr double BendAcrossCell = 0.004;
// The envelope may change by this fraction across a sub-cell where it still counts.
constexpr double EnvelopeChangeAcrossCell = 0.1;
constexpr int MostSubCells = 64; // along each direction
// Zero lines: full at this spacing in pixels and above, gone at the lower one and below.
constexpr double LineFullSpacing = 5;
constexpr double LineGoneSpacing = 2;
// And full where 2E reaches the higher value, gone at the lower one.
constexpr double LineFullEnvelope = 0.3;
constexpr double LineGoneEnvelope = 0.1;

double GridPosition(int index, int count, double start, double end) {
    if (count < 2) return start;
    return start + (end - start) * index / (count - 1);
}

double Sinc(double x) {
    return x == 0 ? 1 : std::sin(x) / x;
}

double Ramp(double value, double gone, double full) {
    return std::clamp((value - gone) / (full - gone), 0.0, 1.0);
}

int SubCells(double needed) {
    return static_cast<int>(std::clamp(std::ceil(needed), 1.0, double(MostSubCells)));
}

// chi's derivatives at one point: along g (per nm^-1) and along df (per nm).
struct PhaseRates {
    double alongG;
    double alongDf;
};

PhaseRates RatesAt(const CtfCoefficients& c, double g, double df) {
    const double lambda = c.wavelength;
    const double a = c.csNm * lambda * lambda * lambda; // chi = pi' (a g^4 / 2 - df lambda g^2)
    return {ModelPi * (2 * a * g * g * g - 2 * df * lambda * g), -ModelPi * lambda * g * g};
}

struct PixelArea {
    double g, df;   // the centre
    double dg, ddf; // the sides
};

// What every pixel is computed from: n is ZeroOffsetHalfTurns of the extension and the kind.
struct MapModel {
    const CtfCoefficients& c;
    const CtfExtension& extension;
    PhaseWeights weights;
    CtfKind kind;
    double n;

    CtfPoint At(double g, double df) const {
        return EvaluateExtendedCtf(c, extension, weights, g, df, kind, ValueScale::Linear);
    }
};

// The mean of T over the pixel, from sub-cells each exact for a linear phase.
double AreaMean(const MapModel& m, const PixelArea& p) {
    const CtfCoefficients& c = m.c;
    const double lambda = c.wavelength;
    const double gFar = std::fabs(p.g) + p.dg / 2;
    const double dfFar = std::fabs(p.df) + p.ddf / 2;
    // The most |d2 chi / dg2| = pi' |6 a g^2 - 2 df lambda| can be over the pixel.
    const double curvature =
        ModelPi * (6 * c.csNm * lambda * lambda * lambda * gFar * gFar + 2 * dfFar * lambda);
    const int columns = SubCells(p.dg * std::sqrt(curvature / (8 * BendAcrossCell)));
    // Ej is a Gaussian in df of width 1 / (pi' q0 lambda g) at most; where it still counts
    // (within 2.5 widths) its relative change is 5 / width per nm.
    const double envelopeRate = 5 * ModelPi * c.q0 * lambda * gFar;
    const int rows = SubCells(p.ddf * envelopeRate / EnvelopeChangeAcrossCell);
    const double cellG = p.dg / columns;
    const double cellDf = p.ddf / rows;
    double sum = 0;
    for (int i = 0; i < columns; ++i) {
        const double g = p.g - p.dg / 2 + (i + 0.5) * cellG;
        for (int j = 0; j < rows; ++j) {
            const double df = p.df - p.ddf / 2 + (j + 0.5) * cellDf;
            const PhaseRates rates = RatesAt(c, g, df);
            sum +=
                m.At(g, df).ctf * Sinc(rates.alongG * cellG / 2) * Sinc(rates.alongDf * cellDf / 2);
        }
    }
    // T: the evaluation gives T / 2.
    return 2 * sum / (columns * rows);
}

// The zero line's cover of the pixel: chi / pi - n is a whole number on a zero, and its
// gradient in pixels gives the distance to the nearest one and the lines' spacing.
std::uint8_t ZeroLineCover(const MapModel& m, const PixelArea& p) {
    const double halfTurns =
        PhaseShiftChi(m.c.wavelength, m.c.csNm, p.g, p.df) / std::numbers::pi - m.n;
    const PhaseRates rates = RatesAt(m.c, p.g, p.df);
    const double perPixel =
        std::hypot(rates.alongG * p.dg, rates.alongDf * p.ddf) / std::numbers::pi;
    if (!(perPixel > 0)) return 0;
    const double distance = std::fabs(halfTurns - std::round(halfTurns)) / perPixel;
    if (!(distance <= 0.5)) return 0;
    const double envelope = 2 * m.At(p.g, p.df).envelope;
    const double cover = Ramp(1 / perPixel, LineGoneSpacing, LineFullSpacing) *
                         Ramp(envelope, LineGoneEnvelope, LineFullEnvelope);
    return static_cast<std::uint8_t>(std::lround(255 * cover));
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
    map.zeroLines.reserve(map.values.capacity());
    const double dg = layout.width > 1 ? layout.gHigh / (layout.width - 1) : 0;
    const double ddf = layout.height > 1 ? (layout.dfHigh - layout.dfLow) / (layout.height - 1) : 0;
    const MapModel model{c, extension, ExtendedPhaseWeights(extension), kind,
                         ZeroOffsetHalfTurns(extension, kind)};
    for (int row = 0; row < layout.height; ++row) {
        const double df = DefocusMapDefocus(layout, row);
        for (int column = 0; column < layout.width; ++column) {
            const PixelArea pixel{DefocusMapFrequency(layout, column), df, dg, ddf};
            map.values.push_back(AreaMean(model, pixel));
            map.zeroLines.push_back(ZeroLineCover(model, pixel));
        }
    }
    return map;
}
