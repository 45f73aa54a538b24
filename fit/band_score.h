// How well a trial model matches the prepared spectrum: the cosine of the filtered data with
// the same filter F applied to the model M = -cos(2 pi t), which is S^2 but for a scale and
// an offset (F removes the offset; the cosine ignores the scale); on a band with an envelope
// E, with F applied to E (1 + M) = 2 E S^2, whose offset under a varying E is no constant.
#pragma once

#include "fit/fit_model.h"
#include "fit/ring_band.h"

#include <vector>

// A trial model in the terms of the inner loop.
struct ModelArgument {
    float lambda, halfCsLambda2, mean, a, b, phaseTurns;
};
ModelArgument ArgumentOf(const FitModelTerms& terms, const FitModel& model);

// M at one pixel.
inline float ModelAt(const ModelArgument& m, float g2, float cos2, float sin2) {
    float df = m.mean + m.a * cos2 + m.b * sin2;
    return -CosTwoPi(m.lambda * g2 * (m.halfCsLambda2 * g2 - df) - m.phaseTurns);
}

// Per bin of [band.firstBin, endBin): the sums of M, M^2 and M * data over its pixels.
struct ModelSums {
    std::vector<double> sum, squares, cross;
};

// The full 2-D model over every pixel, astigmatism included.
void SumModel(const SpectrumBand& band, const FitModelTerms& terms, const FitModel& model,
              int endBin, ModelSums& sums);
// The rotationally symmetric model (no astigmatism) on the quarter-step sub-bins: some
// hundred values in place of the pixels, for the exhaustive search.
void SumRadialModel(const SpectrumBand& band, const FitModelTerms& terms, const FitModel& model,
                    int endBin, ModelSums& sums);

// The per-bin terms of the cosine: data . F(M), |F(M)|^2 and |data|^2, the mean of F(M) over
// the bin's pixels, and the bin's F(M) = scale M - offset (with the band's envelope, F of the
// enveloped model, divided by the data's RMS as the data were).
struct BinAgreement {
    std::vector<double> cross, model, data, filteredMean, scale, offset;
};
BinAgreement AgreementTerms(const SpectrumBand& band, const ModelSums& sums, int endBin);

// The cosine over bins [lo, hi); 0 when the model is flat there. With weights (one a bin
// from firstBin, or empty for all 1), the weighted one: each bin's terms times its weight.
double Cosine(const SpectrumBand& band, const BinAgreement& terms, int lo, int hi,
              const std::vector<double>& weights = {});
// The cosine over bins [firstBin, endBin), endBin <= fitEndBin, of sums over the fitted bins.
double FitScore(const SpectrumBand& band, const ModelSums& sums, int endBin,
                const std::vector<double>& weights = {});
