#include "render/curves.h"

#include <cmath>

namespace {

constexpr CurvePens FirstGraphPens{RGB(0, 0, 255), RGB(255, 0, 0)};
constexpr CurvePens ComparedGraphPens{RGB(0, 0, 65), RGB(65, 0, 0)};

// One curve from sample 0 to 400, clipped to the band. Samples are mapped to the plotted
// value T (linear, factor 2) or T*T (square, factor 4).
class CurveTracer {
  public:
    CurveTracer(HDC dc, const PlotGeometryRecord& plot, const PreparedGraph& graph,
                ValueScale scale)
        : dc_(dc), plot_(plot), scale_(scale) {
        const double top = graph.valueTop;
        const double bottom = graph.valueBottom;
        mid_ = (top + bottom) * 0.5;
        span_ = top - bottom;
        h_ = plot.halfHeight.real;
        xstep_ = (plot.plotRight.real - plot.plotLeft.real) * 0.0025;
    }

    void Trace(const std::array<double, SampleCount>& samples, double sign) {
        double x = plot_.plotLeft.real;
        double yv = Mapped(sign * samples[0]);
        bool penUp = !Inside(yv) || (scale_ == ValueScale::Square && yv < 0);
        if (!penUp) MoveToEx(dc_, static_cast<int>(x), Row(yv), nullptr);
        for (int i = 1; i < SampleCount; ++i) {
            x += xstep_;
            const double previous = yv;
            yv = Mapped(sign * samples[i]);
            penUp = scale_ == ValueScale::Linear ? LinearStep(penUp, x, yv, previous)
                                                 : SquareStep(penUp, x, yv, previous);
        }
    }

  private:
    double Mapped(double v) const {
        if (scale_ == ValueScale::Linear) return ((2 * v - mid_) * 4 / span_) * h_ * 0.5;
        return ((4 * v - mid_) * 4 / span_ + 2) * h_ * 0.25;
    }

    // Not finite (a degenerate range) counts as outside, so it is never converted.
    bool Inside(double yv) const { return std::fabs(yv) <= h_; }

    int Row(double yv) const {
        const int trunc = static_cast<int>(yv);
        if (scale_ == ValueScale::Linear) return plot_.zeroLineY.pixel - trunc;
        return plot_.zeroLineY.pixel + plot_.halfHeight.pixel - trunc - trunc;
    }

    int EdgeRow(double yv) const { return yv > 0 ? plot_.plotTop.pixel : plot_.plotBottom.pixel; }

    // Leaves the band in the column of the last sample inside and comes back from the edge
    // in the column of the last sample outside.
    bool LinearStep(bool penUp, double x, double yv, double previous) {
        const bool inside = Inside(yv);
        if (!penUp && inside) {
            LineTo(dc_, static_cast<int>(x), Row(yv));
        } else if (!penUp) {
            LineTo(dc_, static_cast<int>(x - xstep_), EdgeRow(yv));
            return true;
        } else if (inside) {
            MoveToEx(dc_, static_cast<int>(x - xstep_), EdgeRow(previous), nullptr);
            LineTo(dc_, static_cast<int>(x), Row(yv));
            return false;
        }
        return penUp;
    }

    // Goes to the edge in the column of the first sample outside; a value at or below the
    // bottom counts as outside once the curve has started.
    bool SquareStep(bool penUp, double x, double yv, double previous) {
        const bool inside = Inside(yv);
        if (!penUp && inside) {
            if (yv > 0) {
                LineTo(dc_, static_cast<int>(x), Row(yv));
                return false;
            }
            LineTo(dc_, static_cast<int>(x), plot_.plotBottom.pixel);
            return true;
        }
        if (!penUp) {
            LineTo(dc_, static_cast<int>(x), EdgeRow(yv));
            return true;
        }
        if (inside && yv > 0) {
            MoveToEx(dc_, static_cast<int>(x - xstep_), EdgeRow(previous), nullptr);
            LineTo(dc_, static_cast<int>(x), Row(yv));
            return false;
        }
        return true;
    }

    HDC dc_;
    const PlotGeometryRecord& plot_;
    ValueScale scale_;
    double mid_;
    double span_;
    double h_;
    double xstep_;
};

} // namespace

CurvePens WindowCurvePens(bool compared) {
    return compared ? ComparedGraphPens : FirstGraphPens;
}

void DrawSampledCurves(HDC dc, const PlotGeometryRecord& plot, const PreparedGraph& graph,
                       ValueScale scale, const GraphSamples& samples, const CurvePens& pens,
                       bool mirroredEnvelope) {
    HPEN envelopePen = CreatePen(pens.envelopeStyle, 1, pens.envelope);
    HPEN ctfPen = CreatePen(PS_SOLID, 1, pens.ctf);
    HGDIOBJ previousPen = SelectObject(dc, envelopePen);

    CurveTracer tracer(dc, plot, graph, scale);
    tracer.Trace(samples.envelope, 1);
    if (scale == ValueScale::Linear && mirroredEnvelope) tracer.Trace(samples.envelope, -1);
    SelectObject(dc, ctfPen);
    tracer.Trace(samples.ctf, 1);

    SelectObject(dc, previousPen);
    DeleteObject(envelopePen);
    DeleteObject(ctfPen);
}
