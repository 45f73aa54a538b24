// The envelope of the rings in a band of powers (BandValues::Power), measured under a model
// that places them.
//
// The power of a pixel is the smooth background N of the noise plus the rings' envelope E
// times S^2. The band's filter F all but removes N, so E is what makes F(E S^2) match the
// filtered power F(P) best: ln E a cubic B-spline in the logarithm of the radius (where a
// power law is a line, and the steep low frequencies get their share of the knots), fitted
// by Gauss-Newton steps with every radius weighed alike, as the band weighs them. Measured in
// the filter's own terms, E is only as free as the fit can see it.
#pragma once

#include "fit/band_score.h"

#include <vector>

// E per bin of the band, firstBin to endBin, from the model's sums over the fitted bins
// (SumModel to band.fitEndBin); beyond the fitted bins it keeps its last value. Empty when
// the filtered power does not correlate positively with the model's at all.
std::vector<double> RingEnvelope(const SpectrumBand& band, const ModelSums& sums);

// band.envelope = envelope, and band.envelopeSlope its log slope, -d ln E / d bin.
void SetEnvelope(SpectrumBand& band, std::vector<double> envelope);
