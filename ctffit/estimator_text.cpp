/*
 * Turns a batch of fits into two text reports that open with the same header. Both keep the order
 * of the fits, and the conversions are made while writing: lengths from nm to Angstrom (times 10),
 * frequencies from per nm to per Angstrom (divided by 10) and phase shifts from degrees to
 * radians. The fits themselves stay unchanged.
 */
#include "ctffit/estimator_text.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "ctf/number_text.h"

#ifndef CTFFIT_VERSION
// A build may define its own; it has to be a string literal, because Header joins it to the
// literals beside it.
#define CTFFIT_VERSION "0"
#endif

namespace {

std::string Format(const char* format, double value) {
    char text[64];
    // A longer result is cut at 63 characters instead of overrunning the buffer.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Header(const std::vector<MicrographFit>& fits, const std::string& input) {
    // The first fit speaks for the whole batch, so fits must not be empty: front() on an empty
    // vector is undefined.
    const Optics& o = fits.front().optics;
    const FitSettings& s = fits.front().settings;
    // The coarsest spacing is the minimum resolution and the finest the maximum, so spacingLowNm,
    // the larger number, comes first; 0.4 nm is printed as 4.0.
    return "# Output from ctffit version " CTFFIT_VERSION "\n"
           "# Input file: " +
           input + " ; Number of micrographs: " + std::to_string(fits.size()) +
           "\n"
           "# Pixel size: " +
           Format("%.3f", o.pixelSizeA) +
           " Angstroms ; acceleration voltage: " + Format("%.1f", o.voltageKv) +
           " keV ; spherical aberration: " + Format("%.2f", o.csMm) +
           " mm ; amplitude contrast: " + Format("%.2f", o.amplitudeContrast) +
           "\n"
           "# Box size: " +
           std::to_string(s.box) + " pixels ; min. res.: " + Format("%.1f", 10 * s.spacingLowNm) +
           " Angstroms ; max. res.: " + Format("%.1f", 10 * s.spacingHighNm) +
           " Angstroms ; min. def.: " + Format("%.1f", 10 * s.defocusMinNm) +
           " Angstroms ; max. def.: " + Format("%.1f", 10 * s.defocusMaxNm) + " Angstroms\n";
}

// The power of the noise alone correlates with a model to about 1 / sqrt(n) over n
// independent pixels; a ring of radius k holds about pi k of them in one half-plane.
double NoiseCorrelation2Sigma(std::size_t ring) {
    // Ring 10 holds about 31.4 pixels, which gives 2 / 5.6 = 0.357. Ring 0 would divide by zero,
    // so the count is held at 1 or more.
    return 2 / std::sqrt(std::max(1.0, std::numbers::pi * double(ring)));
}

void AppendLine(std::string& text, const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The blank goes before every value but the first, so no line ends in one. An empty vector
        // still yields its line break, which keeps the number of lines in a block.
        text += i ? " " : "";
        text += Format("%.6g", values[i]);
    }
    text += "\n";
}

} // namespace

std::string EstimatorResults(const std::vector<MicrographFit>& fits, const std::string& input) {
    std::string text = Header(fits, input) +
                       "# Columns: #1 - micrograph number; #2 - defocus 1 [Angstroms]; #3 - "
                       "defocus 2; #4 - azimuth of astigmatism; #5 - additional phase shift "
                       "[radians]; #6 - cross correlation; #7 - spacing (in Angstroms) up to "
                       "which CTF rings were fit successfully\n";
    // No fit is skipped, not even one that carries an error, so row i + 1 belongs to fits[i].
    for (std::size_t i = 0; i < fits.size(); ++i) {
        const FitResult& f = fits[i].fit;
        // The row number is printed as a real number, 1.000000 for the first. A defocus of 1234.5
        // nm becomes 12345.00, a phase shift of 90 degrees 1.570796, and a resolution that is not
        // positive is written as inf.
        text += Format("%.6f", double(i + 1)) + " " + Format("%.2f", 10 * f.defocusUNm) + " " +
                Format("%.2f", 10 * f.defocusVNm) + " " + Format("%.2f", f.angleDeg) + " " +
                Format("%.6f", f.phaseShiftDeg * std::numbers::pi / 180) + " " +
                Format("%.6f", f.score) + " " +
                (f.resolutionNm > 0 ? Format("%.6f", 10 * f.resolutionNm) : std::string("inf")) +
                "\n";
    }
    return text;
}

std::string RotationalAverages(const std::vector<MicrographFit>& fits, const std::string& input) {
    std::string text = Header(fits, input) +
                       "# 6 lines per micrograph: #1 - spatial frequency (1/Angstroms); #2 - 1D "
                       "rotational average of spectrum (assuming no astigmatism); #3 - 1D "
                       "rotational average of spectrum; #4 - CTF fit; #5 - cross-correlation "
                       "between spectrum and CTF fit; #6 - 2sigma of expected cross correlation "
                       "of noise\n";
    for (const MicrographFit& m : fits) {
        const FitResult& f = m.fit;
        std::vector<double> frequency, noise;
        for (std::size_t i = 0; i < f.frequencyPerNm.size(); ++i) {
            frequency.push_back(f.frequencyPerNm[i] / 10);
            // The index doubles as the ring's radius in pixels, so entry i has to belong to ring
            // i.
            noise.push_back(NoiseCorrelation2Sigma(i));
        }
        AppendLine(text, frequency);
        AppendLine(text, f.measuredAverage);
        AppendLine(text, f.measuredAverage);
        AppendLine(text, f.modelAverage);
        AppendLine(text, f.ringAgreement);
        AppendLine(text, noise);
    }
    return text;
}
