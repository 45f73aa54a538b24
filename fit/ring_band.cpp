/*
 * Sorts the half plane of a spectrum into radius bins, flattens and tallies it there, and can then
 * move its frequencies to offset the tiles' blur. PrepareBand fixes the bin limits, counts the
 * pixels per bin, places them in a second scan, and runs WindowMeans twice: over the values for
 * the background, then over the squared remainders for the RMS. Those runs and the envelope slope
 * take their ranges from SpectrumBand::Window, so the limits and halfWidth must be set first.
 * ShiftedForBlur works on a copy of a prepared band, using its slopes and blur transform.
 */
#include "fit/ring_band.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

void Refuse(const std::string& why) {
    throw std::invalid_argument(why);
}

// The mean over F's window of each bin, of per-bin sums over per-bin counts.
std::vector<double> WindowMeans(const SpectrumBand& band, const std::vector<double>& sums,
                                const std::vector<double>& counts) {
    // With running totals a window's sum is one subtraction, however wide the window; the leading
    // zero entry lets a window start at the first bin.
    std::vector<double> prefixSum(sums.size() + 1, 0.0), prefixCount(sums.size() + 1, 0.0);
    for (std::size_t j = 0; j < sums.size(); ++j) {
        prefixSum[j + 1] = prefixSum[j] + sums[j];
        prefixCount[j + 1] = prefixCount[j] + counts[j];
    }
    std::vector<double> means(sums.size(), 0.0);
    for (int bin = band.firstBin; bin < band.endBin; ++bin) {
        int lo, hi;
        band.Window(bin, lo, hi);
        std::size_t a = std::size_t(lo - band.firstBin), b = std::size_t(hi - band.firstBin);
        double n = prefixCount[b] - prefixCount[a];
        // Totals over totals weigh each pixel alike, not each bin. A window without pixels gives 0
        // instead of a division by zero.
        means[std::size_t(bin - band.firstBin)] = n > 0 ? (prefixSum[b] - prefixSum[a]) / n : 0.0;
    }
    return means;
}

} // namespace

// With halfWidth 3 and fitEndBin 20, bin 18 gets [15, 20) and bin 20 gets [20, 24): neither side
// draws on the other's pixels.
void SpectrumBand::Window(int bin, int& lo, int& hi) const {
    const int from = bin < fitEndBin ? firstBin : fitEndBin;
    const int to = bin < fitEndBin ? fitEndBin : endBin;
    lo = std::max(from, bin - halfWidth);
    hi = std::min(to, bin + halfWidth + 1);
}

SpectrumBand PrepareBand(const PowerSpectrum& spectrum, const FitSettings& settings,
                         BandValues values) {
    const int box = spectrum.box;
    if (box < 16 || box % 2 != 0 || spectrum.values.size() != std::size_t(box) * std::size_t(box))
        Refuse("the spectrum is not an even square of at least 16 x 16 values");
    // The negated comparison also refuses NaN; infinity would pass it and needs the second test.
    if (!(spectrum.pixelSizeNm > 0) || !std::isfinite(spectrum.pixelSizeNm))
        Refuse("the pixel size must be positive");
    if (!(settings.spacingHighNm > 0) || !(settings.spacingLowNm > settings.spacingHighNm))
        Refuse("the resolution range must run from a larger spacing to a smaller positive one");

    SpectrumBand band;
    band.box = box;
    const int c = box / 2;
    const double extent = box * spectrum.pixelSizeNm; // bins per nm^-1
    band.frequencyStep = 1 / extent;
    // Rounded inwards at both limits, and from 1 so that the zero frequency stays out. An extent
    // of 51.2 with spacings of 3 and 0.5 nm gives 17.07 and 102.4, hence bins 18 to 102 and a
    // fitEndBin of 103.
    band.firstBin = std::max(1, int(std::ceil(extent / settings.spacingLowNm)));
    band.endBin = c;
    band.fitEndBin = std::min(band.endBin, int(std::floor(extent / settings.spacingHighNm)) + 1);
    // Fewer steps than this hold less than a ring or two: nothing to fit.
    const int fewestBins = 8;
    if (band.fitEndBin - band.firstBin < fewestBins)
        Refuse("the resolution range holds fewer than " + std::to_string(fewestBins) +
               " frequency steps of the spectrum; widen it or use a larger box");
    band.halfWidth = std::max(3, box / 32);

    const std::size_t bins = std::size_t(band.Bins());
    // Rounds to the nearest ring, so bin b holds radii from b - 0.5 up to, but not including, b +
    // 0.5.
    auto binOf = [](double r) { return int(r + 0.5); };
    std::vector<int> count(bins, 0);
    for (int ky = 0; ky < c; ++ky)
        for (int kx = -c + 1; kx < c; ++kx) {
            // Points k and -k carry the same power, so on the row ky = 0 only positive kx counts;
            // this also drops the origin, where the angle terms below would divide by zero.
            if (ky == 0 && kx <= 0) continue;
            int bin = binOf(std::sqrt(double(kx) * kx + double(ky) * ky));
            if (bin >= band.firstBin && bin < band.endBin)
                ++count[std::size_t(bin - band.firstBin)];
        }
    band.binStart.assign(bins + 1, 0);
    for (std::size_t j = 0; j < bins; ++j)
        band.binStart[j + 1] = band.binStart[j] + count[j];
    const std::size_t pixels = std::size_t(band.binStart[bins]);
    band.g2.resize(pixels);
    band.cos2.resize(pixels);
    band.sin2.resize(pixels);
    band.data.resize(pixels);
    band.spectrumIndex.resize(pixels);
    std::vector<float> radius(pixels);
    // The next free slot of each bin. The scan below must accept exactly the pixels counted above,
    // or a bin would spill into its neighbour's slots.
    std::vector<int> fill(band.binStart.begin(), band.binStart.end() - 1);
    std::vector<double> valueSum(bins, 0.0), counts(bins, 0.0);
    for (int ky = 0; ky < c; ++ky)
        for (int kx = -c + 1; kx < c; ++kx) {
            if (ky == 0 && kx <= 0) continue;
            double r2 = double(kx) * kx + double(ky) * ky;
            double r = std::sqrt(r2);
            int bin = binOf(r);
            if (bin < band.firstBin || bin >= band.endBin) continue;
            std::size_t j = std::size_t(bin - band.firstBin);
            std::size_t i = std::size_t(fill[j]++);
            int index = (ky + c) * box + kx + c;
            // Negative values would make the square root NaN. With 0 as the first argument,
            // std::max turns a NaN into 0 as well.
            float power = std::max(0.0f, spectrum.values[std::size_t(index)]);
            float value = values == BandValues::Power ? power : std::sqrt(power);
            band.g2[i] = float(r2 * band.frequencyStep * band.frequencyStep);
            // The double angle comes straight from the coordinates: kx = 3, ky = 4 gives cos -7/25
            // = -0.28 and sin 24/25 = 0.96.
            band.cos2[i] = float((double(kx) * kx - double(ky) * ky) / r2);
            band.sin2[i] = float(2.0 * kx * ky / r2);
            band.data[i] = value;
            band.spectrumIndex[i] = index;
            radius[i] = float(r);
            valueSum[j] += value;
            counts[j] += 1;
        }

    // F: less the windowed mean; then over the windowed RMS of what is left.
    std::vector<double> background = WindowMeans(band, valueSum, counts);
    std::vector<double> squares(bins, 0.0);
    for (std::size_t j = 0; j < bins; ++j)
        for (int i = band.binStart[j]; i < band.binStart[j + 1]; ++i) {
            float d = band.data[std::size_t(i)] - float(background[j]);
            band.data[std::size_t(i)] = d;
            squares[j] += double(d) * d;
        }
    std::vector<double> meanSquare = WindowMeans(band, squares, counts);
    band.blurTransform = spectrum.blurTransform;
    band.envelopeSlope.assign(bins, 0.0);
    for (std::size_t j = 0; j < bins; ++j) {
        int lo, hi;
        band.Window(band.firstBin + int(j), lo, hi);
        // A central difference over two bins, cut to one bin at the ends of the window's side, so
        // that no slope is taken across fitEndBin. Mean squares of 4 and 1 two bins apart give ln
        // 4 / 2 = 0.69; where either is zero the slope stays 0.
        int a = std::max(int(j) - 1, lo - band.firstBin);
        int b = std::min(int(j) + 1, hi - 1 - band.firstBin);
        double ma = meanSquare[std::size_t(a)], mb = meanSquare[std::size_t(b)];
        if (b > a && ma > 0 && mb > 0) band.envelopeSlope[j] = -std::log(mb / ma) / (b - a);
    }
    band.background = background;
    band.rms.assign(bins, 0.0);
    for (std::size_t j = 0; j < bins; ++j)
        band.rms[j] = std::sqrt(meanSquare[j]);
    band.dataSum.assign(bins, 0.0);
    band.dataSquares.assign(bins, 0.0);
    band.subCount.assign(bins * SpectrumBand::SubBins, 0.0f);
    band.subG2.assign(bins * SpectrumBand::SubBins, 0.0f);
    band.subDataSum.assign(bins * SpectrumBand::SubBins, 0.0f);
    std::vector<double> subG2Sum(bins * SpectrumBand::SubBins, 0.0);
    for (std::size_t j = 0; j < bins; ++j) {
        // A bin whose window has no variation gets data of 0, not infinities.
        const float scale = meanSquare[j] > 0 ? float(1 / std::sqrt(meanSquare[j])) : 0.0f;
        const double binCentre = double(band.firstBin) + double(j);
        for (int i = band.binStart[j]; i < band.binStart[j + 1]; ++i) {
            std::size_t p = std::size_t(i);
            float d = band.data[p] * scale;
            band.data[p] = d;
            band.dataSum[j] += d;
            band.dataSquares[j] += double(d) * d;
            // Radius 20.3 in bin 20 gives (20.3 - 19.5) * 4 = 3.2, sub-bin 3. The clamp catches a
            // float radius rounded up to the bin's outer edge, which would give 4.
            int k = std::clamp(int((radius[p] - (binCentre - 0.5)) * SpectrumBand::SubBins), 0,
                               SpectrumBand::SubBins - 1);
            std::size_t s = j * SpectrumBand::SubBins + std::size_t(k);
            band.subCount[s] += 1;
            subG2Sum[s] += band.g2[p];
            band.subDataSum[s] += d;
        }
        for (int k = 0; k < SpectrumBand::SubBins; ++k) {
            std::size_t s = j * SpectrumBand::SubBins + std::size_t(k);
            double r = binCentre - 0.5 + (k + 0.5) / SpectrumBand::SubBins;
            // An empty sub-bin takes g^2 at its centre radius, so the entry is still a usable
            // frequency; its count of 0 marks it as empty.
            band.subG2[s] = band.subCount[s] > 0
                                ? float(subG2Sum[s] / band.subCount[s])
                                : float(r * r * band.frequencyStep * band.frequencyStep);
        }
    }
    return band;
}

SpectrumBand ShiftedForBlur(const SpectrumBand& band, const std::vector<double>& ringPeriodBins) {
    // Only g2 and subG2 change below; the data and their sums stay as prepared.
    SpectrumBand shifted = band;
    const std::vector<double>& k = band.blurTransform;
    const int lags = int(k.size());
    if (lags < 4) return shifted;
    auto at = [&](double lag) {
        // Linear interpolation between whole lags; the index stops at lags - 2 so that its
        // right-hand neighbour exists.
        int i = std::clamp(int(lag), 0, lags - 2);
        double f = lag - i;
        return k[std::size_t(i)] * (1 - f) + k[std::size_t(i) + 1] * f;
    };
    const double twoPi = 2 * std::numbers::pi;
    for (int j = 0; j < band.Bins(); ++j) {
        double period = ringPeriodBins[std::size_t(j)];
        // A ring period of P steps is a lag of box / P pixels in the tile.
        double lag = band.box / period;
        // The bounds keep lag - 1 and lag + 1 inside the table for the slope, and the negated test
        // also skips a NaN period. Where the transform is nearly gone, dividing by it would blow
        // the shift up, so such bins keep their g^2.
        if (!(lag >= 1) || lag > lags - 2 || at(lag) <= 0.05) continue;
        double slope = (at(lag + 1) - at(lag - 1)) / 2; // per pixel of lag
        double w = twoPi / period;                      // per step
        // The chain rule: lag = box * w / (2 pi), so a slope per pixel of lag becomes one per unit
        // of w by the factor box / (2 pi).
        double dLogK = slope / at(lag) * band.box / twoPi;
        // Steps times frequencyStep give nm^-1. A falling envelope and a falling transform make
        // the shift positive: the rings appear too far out, so the model is asked for a smaller g.
        double shift = -band.envelopeSlope[std::size_t(j)] * dLogK / w * band.frequencyStep;
        auto move = [shift](float& g2) {
            double g = std::sqrt(double(g2)) - shift;
            g2 = float(g * g);
        };
        for (int i = band.binStart[std::size_t(j)]; i < band.binStart[std::size_t(j) + 1]; ++i)
            move(shifted.g2[std::size_t(i)]);
        // The rotational average must move with its pixels, or the two would place the same ring
        // differently.
        for (int u = 0; u < SpectrumBand::SubBins; ++u)
            move(shifted.subG2[std::size_t(j) * SpectrumBand::SubBins + std::size_t(u)]);
    }
    return shifted;
}
