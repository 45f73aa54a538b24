// The part of a power spectrum the fit compares with its model, prepared once per fit.
//
// The amplitude (the square root of the power) or the power of the half plane is taken ring
// by ring of whole frequency steps ("bins") from the low-resolution limit to the box's Nyquist
// ring. A smooth background is removed by the linear filter F: each pixel less the mean of
// the bins within +-halfWidth of its own; the result is divided by its own smoothed RMS, so
// that every radius weighs alike. The fit applies the same F to its model (ModelSums), so the
// part of a wide low-frequency ring that F removes with the background is removed from both
// alike and shifts no ring.
//
// The amplitude, whose rings stand out evenly over the band, serves the search and the
// score. The power is what the model describes exactly: the noise's smooth background plus
// the rings' envelope times S^2. With the envelope known (RingEnvelope in
// fit/ring_envelope.h) the model is F(E S^2) and a steep envelope, which draws a wide ring's
// maximum towards its brighter side and its filtered mean with it, no longer moves the fit.
//
// The pixels are stored bin after bin, so that the model's inner loop runs over contiguous
// arrays. Bins [firstBin, fitEndBin) are fitted; [fitEndBin, endBin) only judged for the fit
// resolution; F's windows do not cross fitEndBin.
#pragma once

#include "fit/fit_types.h"

#include <vector>

struct SpectrumBand {
    int box = 0;
    double frequencyStep = 0; // nm^-1 per bin
    int firstBin = 0;
    int fitEndBin = 0;
    int endBin = 0;
    int halfWidth = 0;

    // Per pixel, bin after bin: g^2 (nm^-2), cos 2 theta, sin 2 theta, the filtered and
    // normalised amplitude, and the pixel's index in the spectrum.
    std::vector<float> g2, cos2, sin2, data;
    std::vector<int> spectrumIndex;
    // Per bin (index bin - firstBin): where its pixels start (one more entry at the end),
    // the sum and the sum of squares of its data.
    std::vector<int> binStart;
    std::vector<double> dataSum, dataSquares;
    // Per bin: the log slope of the rings' power envelope, -d ln(mean square) / d bin, and
    // the spectrum's blur transform (see PowerSpectrum).
    std::vector<double> envelopeSlope;
    std::vector<double> blurTransform;
    // Per bin: the mean F took off and the RMS the result was divided by, in the values'
    // units; and the rings' envelope E in the same units, or empty where the model is the
    // unit -cos(2 pi t).
    std::vector<double> background, rms, envelope;

    // The rotational average of the same data in sub-bins of a quarter step: per sub-bin
    // (index (bin - firstBin) * SubBins + k) the pixel count, their mean g^2 and data sum.
    static constexpr int SubBins = 4;
    std::vector<float> subCount, subG2, subDataSum;

    int Bins() const { return endBin - firstBin; }
    int PixelsIn(int bin) const { return binStart[bin - firstBin + 1] - binStart[bin - firstBin]; }
    // The window of F around a bin: [lo, hi), clipped to the bin's side of fitEndBin.
    void Window(int bin, int& lo, int& hi) const;
};

enum class BandValues { Amplitude, Power };

// Throws std::invalid_argument when the spectrum or the resolution range leaves too few
// bins to fit.
SpectrumBand PrepareBand(const PowerSpectrum& spectrum, const FitSettings& settings,
                         BandValues values = BandValues::Amplitude);

// The band with every pixel's g^2 taken where the tiles' blur shows the model's rings. Under
// an envelope of log slope s a blur of transform K moves rings of angular frequency w (per
// step) outwards by -s K'(w) / (w K(w)) steps (a Gaussian's variance v: s v), which with the
// steep envelope of a poor spatial coherence pulls the defocus low. ringPeriodBins gives the
// rings' period per bin of the defocus the shift is taken for.
SpectrumBand ShiftedForBlur(const SpectrumBand& band, const std::vector<double>& ringPeriodBins);
