/*
 * Scores a trial model against a prepared band. SumModel, over the pixels, or SumRadialModel, over
 * sub-bins, gathers three sums a bin; AgreementTerms applies the filter to those sums without
 * going back to the pixels, and Cosine adds the resulting terms over a range of bins. FitScore
 * joins the last two steps. Vectors are indexed from the band's first bin, so bin b is at b -
 * firstBin.
 */
#include "fit/band_score.h"

#include <cmath>
#include <numbers>

// The phase is divided by pi, not 2 pi, because the squared CTF repeats every pi: a total phase of
// pi / 2 is half a turn.
ModelArgument ArgumentOf(const FitModelTerms& terms, const FitModel& model) {
    return {terms.wavelengthNm,
            terms.halfCsLambda2,
            float(model.meanNm),
            float(model.astigmatismANm),
            float(model.astigmatismBNm),
            float((model.phaseShiftRad + terms.amplitudePhase) / std::numbers::pi)};
}

namespace {

void Resize(ModelSums& sums, std::size_t bins) {
    sums.sum.assign(bins, 0.0);
    sums.squares.assign(bins, 0.0);
    sums.cross.assign(bins, 0.0);
}

} // namespace

// The pixel loop is most of the fit's time: AVX2's eight floats where the processor has them.
__attribute__((target_clones("avx2", "default"))) void SumModel(const SpectrumBand& band,
                                                                const FitModelTerms& terms,
                                                                const FitModel& model, int endBin,
                                                                ModelSums& sums) {
    const ModelArgument m = ArgumentOf(terms, model);
    const std::size_t bins = std::size_t(endBin - band.firstBin);
    Resize(sums, bins);
    const float* g2 = band.g2.data();
    const float* c2 = band.cos2.data();
    const float* s2 = band.sin2.data();
    const float* d = band.data.data();
    for (std::size_t j = 0; j < bins; ++j) {
        // Float sums let a vector register hold eight lanes. The reduction allows the additions to
        // be reordered, so the last digits may depend on the vector width.
        float s = 0, q = 0, x = 0;
        const int from = band.binStart[j], to = band.binStart[j + 1];
#pragma omp simd reduction(+ : s, q, x)
        for (int i = from; i < to; ++i) {
            float v = ModelAt(m, g2[i], c2[i], s2[i]);
            s += v;
            q += v * v;
            x += v * d[i];
        }
        sums.sum[j] = s;
        sums.squares[j] = q;
        sums.cross[j] = x;
    }
}

// Without astigmatism the model depends on g2 alone, so one value serves a whole sub-bin: the
// pixel count weighs M and M^2, and the sum of the data weighs M. Any astigmatism in the model
// passed in is ignored, as its cosine and sine factors are given as 0.
void SumRadialModel(const SpectrumBand& band, const FitModelTerms& terms, const FitModel& model,
                    int endBin, ModelSums& sums) {
    const ModelArgument m = ArgumentOf(terms, model);
    const std::size_t bins = std::size_t(endBin - band.firstBin);
    Resize(sums, bins);
    constexpr int k = SpectrumBand::SubBins;
    for (std::size_t j = 0; j < bins; ++j) {
        double s = 0, q = 0, x = 0;
        for (int u = 0; u < k; ++u) {
            std::size_t i = j * k + std::size_t(u);
            float g2 = band.subG2[i];
            float v = ModelAt(m, g2, 0, 0);
            s += band.subCount[i] * v;
            q += band.subCount[i] * v * v;
            x += band.subDataSum[i] * v;
        }
        sums.sum[j] = s;
        sums.squares[j] = q;
        sums.cross[j] = x;
    }
}

BinAgreement AgreementTerms(const SpectrumBand& band, const ModelSums& sums, int endBin) {
    const std::size_t bins = std::size_t(endBin - band.firstBin);
    // The model on a pixel of a bin, in the units of the values: E (1 + M), which is 2 E S^2,
    // with an envelope; M alone without.
    const bool enveloped = !band.envelope.empty();
    const double lift = enveloped ? 1.0 : 0.0;
    auto envelope = [&](std::size_t j) { return enveloped ? band.envelope[j] : 1.0; };
    // Running totals give the mean over any window of bins by two subtractions, whatever its
    // width.
    std::vector<double> prefixSum(bins + 1, 0.0), prefixCount(bins + 1, 0.0);
    for (std::size_t j = 0; j < bins; ++j) {
        double pixels = band.PixelsIn(band.firstBin + int(j));
        prefixSum[j + 1] = prefixSum[j] + envelope(j) * (lift * pixels + sums.sum[j]);
        prefixCount[j + 1] = prefixCount[j] + pixels;
    }
    BinAgreement terms{std::vector<double>(bins), std::vector<double>(bins),
                       std::vector<double>(bins), std::vector<double>(bins),
                       std::vector<double>(bins), std::vector<double>(bins)};
    for (std::size_t j = 0; j < bins; ++j) {
        int lo, hi;
        band.Window(band.firstBin + int(j), lo, hi);
        // The window is half open, [lo, hi), and must lie within the summed bins because its ends
        // index the running totals.
        std::size_t a = std::size_t(lo - band.firstBin), b = std::size_t(hi - band.firstBin);
        double n = prefixCount[b] - prefixCount[a];
        double mean = n > 0 ? (prefixSum[b] - prefixSum[a]) / n : 0.0;
        double pixels = band.PixelsIn(band.firstBin + int(j));
        // F(model), divided as the data were: scale M - offset on every pixel of the bin.
        double unit = enveloped ? band.rms[j] : 1.0;
        double scale = unit > 0 ? envelope(j) / unit : 0.0;
        // From (E (lift + M) - mean) / unit, with the part free of M gathered in the offset. For E
        // = 2, M = 0.5, mean 1.5 and unit 0.5, scale is 4 and offset -1, so F(M) = 4 * 0.5 + 1 =
        // 3. A unit of 0 makes both 0, and the bin's cross and model terms vanish.
        double offset = unit > 0 ? (mean - lift * envelope(j)) / unit : 0.0;
        terms.cross[j] = scale * sums.cross[j] - offset * band.dataSum[j];
        // The square of scale M - offset summed over the pixels, multiplied out so that the stored
        // sums suffice. Two pixels with M of 1 and 0, scale 2 and offset 1 give 4 - 4 + 2 = 2, the
        // same as 1^2 + (-1)^2.
        terms.model[j] = scale * scale * sums.squares[j] - 2 * scale * offset * sums.sum[j] +
                         pixels * offset * offset;
        terms.data[j] = band.dataSquares[j];
        terms.filteredMean[j] = pixels > 0 ? scale * sums.sum[j] / pixels - offset : 0.0;
        terms.scale[j] = scale;
        terms.offset[j] = offset;
    }
    return terms;
}

double Cosine(const SpectrumBand& band, const BinAgreement& terms, int lo, int hi,
              const std::vector<double>& weights) {
    double cross = 0, model = 0, data = 0;
    for (int bin = lo; bin < hi; ++bin) {
        std::size_t j = std::size_t(bin - band.firstBin);
        // Weights are indexed from the band's first bin, not from lo. A factor common to all of
        // them cancels in the quotient.
        double w = weights.empty() ? 1.0 : weights[j];
        cross += w * terms.cross[j];
        model += w * terms.model[j];
        data += w * terms.data[j];
    }
    return model > 0 && data > 0 ? cross / std::sqrt(model * data) : 0.0;
}

double FitScore(const SpectrumBand& band, const ModelSums& sums, int endBin,
                const std::vector<double>& weights) {
    // The terms run to fitEndBin even when the score ends earlier, so the sums must cover all
    // fitted bins: a window near endBin may reach past it.
    return Cosine(band, AgreementTerms(band, sums, band.fitEndBin), band.firstBin, endBin, weights);
}
