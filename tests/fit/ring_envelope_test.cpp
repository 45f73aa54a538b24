// A steep envelope of the rings, as a specimen's low-frequency power gives the spectrum, must
// neither escape its measurement nor move the fit: on exact spectra with no noise, the rings'
// envelope is found under the true model and the fit finds the true model.
#include "fit/band_score.h"
#include "fit/ctf_fit.h"
#include "fit/ring_band.h"
#include "fit/ring_envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int Box = 512;
constexpr double PixelNm = 0.1;

struct Truth {
    double uNm, vNm, angleDeg, phaseDeg;
};

FitModel ModelOf(const Truth& t) {
    const double half = (t.uNm - t.vNm) / 2, angle = t.angleDeg * Pi / 180;
    return {(t.uNm + t.vNm) / 2, half * std::cos(2 * angle), half * std::sin(2 * angle),
            t.phaseDeg * Pi / 180};
}

// The power of the rings at g (per nm): a solvent-flattened specimen's rise towards low
// frequencies, its atoms' fall and a B-factor, over a factor of some thousand in the band.
double Envelope(double g, bool steep) {
    const double g2 = g * g / 100; // per Angstrom squared
    if (!steep) return 4 * std::exp(-20 * g2);
    const double amplitude =
        std::exp(-2 * Pi * Pi * 0.8 * g2) * (1 + 0.02 / (g2 + 1e-4)) * std::exp(-10 * g2);
    return 4 * amplitude * amplitude;
}

// A noise background that falls along the band, under the rings' envelope times S^2.
PowerSpectrum ExactSpectrum(const Truth& t, bool steep) {
    const FitSettings settings;
    const FitModelTerms terms =
        MakeFitModelTerms(settings.voltageKv, settings.csMm, settings.amplitudeContrast);
    const ModelArgument argument = ArgumentOf(terms, ModelOf(t));
    PowerSpectrum spectrum{Box, PixelNm, std::vector<float>(std::size_t(Box) * Box), {}};
    for (int ky = -Box / 2; ky < Box / 2; ++ky)
        for (int kx = -Box / 2; kx < Box / 2; ++kx) {
            const double gx = kx / (Box * PixelNm), gy = ky / (Box * PixelNm);
            const double g2 = gx * gx + gy * gy;
            if (g2 == 0) continue;
            const double s2 = (1 + ModelAt(argument, float(g2), float((gx * gx - gy * gy) / g2),
                                           float(2 * gx * gy / g2))) /
                              2;
            spectrum.values[std::size_t(ky + Box / 2) * Box + std::size_t(kx + Box / 2)] =
                float(2 - 0.2 * std::sqrt(g2) + Envelope(std::sqrt(g2), steep) * s2);
        }
    return spectrum;
}

FitSettings SettingsFor(const Truth& t) {
    FitSettings settings;
    settings.pixelSizeNm = PixelNm;
    settings.searchPhaseShift = t.phaseDeg != 0;
    return settings;
}

const Truth Cases[] = {
    {620, 580, 20, 90},   // a phase plate near focus: few, wide rings
    {3000, 3000, 0, 90},  // a phase plate far from focus
    {1550, 1450, 30, 90}, // between, astigmatic
    {1050, 950, 75, 0},   // no phase plate
};

TEST(RingEnvelope, IsFoundUnderTheTrueModelAcrossTheBand) {
    for (const Truth& t : Cases) {
        const PowerSpectrum spectrum = ExactSpectrum(t, true);
        const FitSettings settings = SettingsFor(t);
        const SpectrumBand band = PrepareBand(spectrum, settings, BandValues::Power);
        const FitModelTerms terms =
            MakeFitModelTerms(settings.voltageKv, settings.csMm, settings.amplitudeContrast);
        ModelSums sums;
        SumModel(band, terms, ModelOf(t), band.fitEndBin, sums);
        const std::vector<double> envelope = RingEnvelope(band, sums);
        ASSERT_EQ(int(envelope.size()), band.Bins()) << t.uNm;
        for (int bin = band.firstBin; bin < band.fitEndBin; ++bin) {
            const double ratio = envelope[std::size_t(bin - band.firstBin)] /
                                 Envelope(bin * band.frequencyStep, true);
            EXPECT_NEAR(ratio, 1, 0.06) << t.uNm << " nm, phase " << t.phaseDeg << ", bin " << bin;
        }
    }
}

TEST(RingEnvelope, LeavesTheFitOfAnExactSpectrumWhereItIs) {
    for (bool steep : {false, true})
        for (const Truth& t : Cases) {
            const FitResult r = FitCtf(ExactSpectrum(t, steep), SettingsFor(t));
            const double phase = std::fmod(r.phaseShiftDeg - t.phaseDeg + 270, 180) - 90;
            EXPECT_NEAR(r.defocusUNm, t.uNm, 0.5) << t.uNm << " nm, steep " << steep;
            EXPECT_NEAR(r.defocusVNm, t.vNm, 0.5) << t.uNm << " nm, steep " << steep;
            EXPECT_NEAR(phase, 0, 0.3) << t.uNm << " nm, steep " << steep;
            if (t.uNm - t.vNm >= 30) {
                EXPECT_NEAR(r.angleDeg, t.angleDeg, 0.2) << t.uNm << " nm, steep " << steep;
            }
        }
}

} // namespace
