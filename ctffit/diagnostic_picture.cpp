/*
 * Renders one fit on a white canvas, the two-dimensional spectrum on top and curves against
 * frequency beneath. Both panels take their range from Reach, so they end at the same frequency.
 * Order matters within a panel because later strokes cover earlier ones: the labels follow the
 * spectrum, and the model curve follows the measured one. A panel whose arrays do not have the
 * expected sizes stays blank. DiagnosticPng encodes this canvas, while DiagnosticImage bypasses it
 * and hands out the unscaled values.
 */
#include "ctffit/diagnostic_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "image/png_encoder.h"

namespace {

constexpr int Side = 512;       // the spectrum's panel
constexpr int PlotHeight = 240; // the rotational average's panel beneath it
constexpr int Margin = 24;
constexpr Colour Background{255, 255, 255}, Axis{0, 0, 0}, Measured{30, 30, 30}, Model{220, 40, 30},
    Agreement{30, 140, 60}, Marker{40, 80, 220}, Label{0, 0, 0};

std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The frequency steps the picture reaches: a tenth beyond the band fitted, at most Nyquist.
int Reach(const MicrographFit& m) {
    const int box = m.settings.box;
    // A spacing d lies box * pixel / d steps from the centre: box 512, pixel 0.1 nm and 0.4 nm
    // give 128, and a tenth more, 140.8, is rounded up to 141.
    const double fitted = box * m.settings.pixelSizeNm / m.settings.spacingHighNm;
    // The box must be at least 16, since clamp needs a lower bound no greater than the upper one.
    return std::clamp(int(std::ceil(1.1 * fitted)), 8, box / 2);
}

struct GreyScale {
    float low, high;
};

// From the 2nd to the 98th percentile of one half of the spectrum within reach.
GreyScale HalfScale(const std::vector<float>& values, int box, int reach, bool right) {
    // A copy, because nth_element reorders what it works on.
    std::vector<float> half;
    for (int y = box / 2 - reach; y < box / 2 + reach; ++y)
        for (int x = right ? box / 2 : box / 2 - reach; x < (right ? box / 2 + reach : box / 2);
             ++x)
            half.push_back(values[std::size_t(y) * box + x]);
    // Leaving out a fiftieth at each end keeps a few extreme pixels from flattening the rest.
    // Reach 100 gives 200 rows of 100 values, so of 20000 values those ranked 400 and 19599 are
    // taken.
    const std::size_t lowAt = half.size() / 50, highAt = half.size() - 1 - half.size() / 50;
    std::nth_element(half.begin(), half.begin() + lowAt, half.end());
    const float low = half[lowAt];
    std::nth_element(half.begin(), half.begin() + highAt, half.end());
    // A half that is all zeros gets the range 1e-20, so the division in DrawSpectrum gives 0 and
    // not NaN.
    return {low, std::max(half[highAt], low + 1e-20f)};
}

// The measured half on the left, the model's on the right (kx >= 0), each in its own grey
// scale, zero frequency in the middle and ky up.
void DrawSpectrum(Canvas& canvas, const MicrographFit& m) {
    const FitResult& f = m.fit;
    const int box = m.settings.box;
    // Besides leaving the panel blank without a spectrum, this keeps the indexing below within the
    // array.
    if (box <= 0 || f.diagnostic.size() != std::size_t(box) * box) return;
    const int reach = Reach(m);
    const GreyScale scales[2] = {HalfScale(f.diagnostic, box, reach, false),
                                 HalfScale(f.diagnostic, box, reach, true)};
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // With box 512 and reach 128, x = 0 reads column 128, x = 256 the zero-frequency
            // column 256, and x = 511 column 383.
            const int sx = box / 2 - reach + x * 2 * reach / Side;
            // Rows are stored with ky rising while y runs down the canvas, hence the subtraction:
            // the same numbers give row 383 at the top and 128 at the bottom.
            const int sy = box / 2 + reach - 1 - y * 2 * reach / Side;
            const GreyScale& scale = scales[sx >= box / 2];
            const float v = std::clamp((f.diagnostic[std::size_t(sy) * box + sx] - scale.low) /
                                           (scale.high - scale.low),
                                       0.0f, 1.0f);
            const auto grey = std::uint8_t(std::lround(255 * v));
            canvas.Set(x, y, {grey, grey, grey});
        }
    // Clears a strip over the finished spectrum so that the labels stay readable. At scale 2 a
    // glyph is 14 pixels high, so the first label ends above row 20 and the phase shift's above
    // row 38.
    canvas.Fill(0, 0, Side, m.settings.searchPhaseShift ? 42 : 24, Background);
    // The defoci go from nm to micrometres, written UM because the canvas font has no small
    // letters.
    canvas.Text(6, 6,
                "U " + Format("%.4f", f.defocusUNm / 1000) + " UM  V " +
                    Format("%.4f", f.defocusVNm / 1000) + " UM  " + Format("%.1f", f.angleDeg),
                2, Label);
    if (m.settings.searchPhaseShift)
        canvas.Text(6, 24, "PS " + Format("%.1f", f.phaseShiftDeg), 2, Label);
}

// Both curves on one scale, 0..1 over the band the fit used: the model is scaled to the data.
void ScaleTogether(std::vector<double>& a, std::vector<double>& b, std::size_t first,
                   std::size_t last) {
    // Only values from first to last set the limits, so the steep start of a spectrum outside the
    // band cannot squash the curves.
    double low = INFINITY, high = -INFINITY;
    for (const std::vector<double>* values : {&a, &b})
        for (std::size_t i = first; i <= last && i < values->size(); ++i) {
            low = std::min(low, (*values)[i]);
            high = std::max(high, (*values)[i]);
        }
    // With limits 2 and 6, a 3 becomes 0.25, and a 9 from outside the band is clamped to 1. Two
    // flat, equal curves become 0 instead of dividing by zero.
    for (std::vector<double>* values : {&a, &b})
        for (double& v : *values)
            v = high > low ? std::clamp((v - low) / (high - low), 0.0, 1.0) : 0;
}

struct Plot {
    int left, top, width, height;
    double maxFrequency;

    int X(double frequency) const {
        // Frequency 0 falls on the left column and maxFrequency on the last one, left + width - 1.
        return left + int(std::lround(frequency / maxFrequency * (width - 1)));
    }
    // Value 1 is the top row and 0 the bottom one, since rows count downwards.
    int Y(double value) const { return top + int(std::lround((1 - value) * (height - 1))); }
};

void DrawCurve(Canvas& canvas, const Plot& plot, const std::vector<double>& frequency,
               const std::vector<double>& values, std::size_t first, std::size_t last,
               Colour colour) {
    // Segment i joins points i - 1 and i, so a band of one point draws nothing.
    for (std::size_t i = first + 1; i <= last && i < values.size(); ++i)
        canvas.Line(plot.X(frequency[i - 1]), plot.Y(values[i - 1]), plot.X(frequency[i]),
                    plot.Y(values[i]), colour);
}

void DrawAverages(Canvas& canvas, const MicrographFit& m) {
    const FitResult& f = m.fit;
    const std::size_t n = f.frequencyPerNm.size();
    // The arrays are indexed together, so their lengths must agree.
    if (n < 2 || f.measuredAverage.size() != n || f.modelAverage.size() != n) return;
    // The same frequencies as the spectrum above from its centre to its edge.
    const double reachPerNm = Reach(m) / (m.settings.box * m.settings.pixelSizeNm);
    // The value 0 lies on row 520 + 199 = 719 of 752, which leaves room beneath for ticks,
    // spacings and the unit.
    const Plot plot{Margin, Side + 8, Side - 2 * Margin, PlotHeight - 40, reachPerNm};
    // The band fitted: from the lowest spacing's frequency to the highest.
    std::size_t first = 1, last = n - 1;
    // The search starts at 1, so 1 / frequency never meets the zero entry, and it stops at the
    // last entry even if the whole range is below the band.
    while (first < n - 1 && f.frequencyPerNm[first] < 1 / m.settings.spacingLowNm)
        ++first;
    while (last > first && f.frequencyPerNm[last] > 1 / m.settings.spacingHighNm)
        --last;

    canvas.Line(plot.left, plot.Y(0), plot.left + plot.width - 1, plot.Y(0), Axis);
    canvas.Line(plot.left, plot.top, plot.left, plot.Y(0), Axis);
    // Falling spacings mean rising frequencies, so the first tick beyond the plot ends the loop. 5
    // Angstrom is 10 / 5 = 2 per nm.
    for (const double spacingA : {50.0, 20.0, 10.0, 7.0, 5.0, 4.0, 3.0, 2.5, 2.0}) {
        const double frequency = 10 / spacingA;
        if (frequency > plot.maxFrequency) break;
        const int x = plot.X(frequency);
        canvas.Line(x, plot.Y(0), x, plot.Y(0) + 4, Axis);
        const std::string label = Format("%g", spacingA);
        canvas.Text(x - Canvas::TextWidth(label, 1) / 2, plot.Y(0) + 7, label, 1, Axis);
    }
    canvas.Text(plot.left + plot.width - Canvas::TextWidth("A", 1), plot.Y(0) + 18, "A", 1, Axis);

    // The agreement is drawn on the plot's own 0..1 scale, without ScaleTogether; a negative value
    // falls below the axis.
    if (f.ringAgreement.size() == n)
        DrawCurve(canvas, plot, f.frequencyPerNm, f.ringAgreement, first, last, Agreement);
    // Copies, because ScaleTogether overwrites its arguments.
    std::vector<double> measured = f.measuredAverage, model = f.modelAverage;
    ScaleTogether(measured, model, first, last);
    DrawCurve(canvas, plot, f.frequencyPerNm, measured, first, last, Measured);
    DrawCurve(canvas, plot, f.frequencyPerNm, model, first, last, Model);
    // A resolution that is not positive has no frequency to mark, and one beyond the plot's edge
    // would fall outside the panel.
    if (f.resolutionNm > 0 && 1 / f.resolutionNm <= plot.maxFrequency) {
        const int x = plot.X(1 / f.resolutionNm);
        canvas.DashedVertical(x, plot.top, plot.Y(0), 4, Marker);
        const std::string label = "FIT " + Format("%.1f", 10 * f.resolutionNm) + " A";
        const int width = Canvas::TextWidth(label, 1);
        // The label starts 4 pixels right of the marker, or further left where it would run past
        // the plot.
        canvas.Text(std::min(x + 4, plot.left + plot.width - width), plot.top, label, 1, Marker);
    }
}

} // namespace

Canvas DiagnosticPicture(const MicrographFit& fit) {
    Canvas canvas(Side, Side + PlotHeight, Background);
    DrawSpectrum(canvas, fit);
    DrawAverages(canvas, fit);
    return canvas;
}

std::string DiagnosticPng(const MicrographFit& fit) {
    const Canvas canvas = DiagnosticPicture(fit);
    // The callback returns pointers into canvas, which therefore has to outlive the encoding.
    return EncodePng(canvas.Width(), canvas.Height(), [&](int y) { return canvas.Row(y); });
}

Image DiagnosticImage(const MicrographFit& fit) {
    Image image;
    image.width = image.height = fit.settings.box;
    image.pixelSizeA = fit.optics.pixelSizeA;
    image.pixels = fit.fit.diagnostic;
    // A shorter or empty diagnostic is padded with zeros, so the pixel count matches the stated
    // width and height.
    image.pixels.resize(std::size_t(image.width) * image.height);
    return image;
}
