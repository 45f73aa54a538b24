#include "micrograph_simulation.h"

#include <fftw3.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Complex = std::complex<float>;

void Transform(std::vector<Complex>& values, int n, int sign) {
    auto* data = reinterpret_cast<fftwf_complex*>(values.data());
    fftwf_plan plan = fftwf_plan_dft_2d(n, n, data, data, sign, FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
}

// The signed frequency of index i of n, in cycles per pixel.
double Frequency(int i, int n) {
    return double(i < n / 2 ? i : i - n) / n;
}

// Electron wavelength in nm, from E = h c / lambda with the relativistic momentum
// p c = sqrt(E_k^2 + 2 E_k m c^2), in electronvolts.
double WavelengthNm(double kv) {
    const double restEnergyEv = 510998.95;
    const double hcEvNm = 1239.841984;
    double ek = kv * 1e3;
    return hcEvNm / std::sqrt(ek * ek + 2 * ek * restEnergyEv);
}

} // namespace

Image SimulateMicrograph(const Simulation& s) {
    const int n = s.size;
    const std::size_t pixels = std::size_t(n) * std::size_t(n);
    std::mt19937_64 random(s.seed);

    // The specimen: a Poisson number of atoms in each pixel, blurred by the atoms' form factor.
    std::vector<Complex> wave(pixels);
    std::poisson_distribution<int> atoms(0.5);
    for (Complex& v : wave)
        v = float(atoms(random));
    Transform(wave, n, FFTW_FORWARD);
    const double atomWidthA = 0.8;
    double power = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            std::size_t i = std::size_t(y) * n + x;
            if (x == 0 && y == 0) {
                wave[i] = 0;
                continue;
            }
            double k2 = (Frequency(x, n) * Frequency(x, n) + Frequency(y, n) * Frequency(y, n)) /
                        (s.pixelSizeA * s.pixelSizeA);
            wave[i] *= float(
                std::exp(-2 * std::numbers::pi * std::numbers::pi * atomWidthA * atomWidthA * k2));
            power += std::norm(wave[i]);
        }
    Transform(wave, n, FFTW_BACKWARD);
    // The phase at the requested RMS: the unnormalised inverse leaves an RMS of sqrt(power).
    const double phaseScale = power > 0 ? s.phaseContrast / std::sqrt(power) : 0.0;
    const double eta =
        s.amplitudeContrast / std::sqrt(1 - s.amplitudeContrast * s.amplitudeContrast);
    for (Complex& v : wave) {
        double phi = v.real() * phaseScale;
        v = Complex(std::polar(std::exp(-eta * phi), phi));
    }

    // The objective lens and the phase plate act on the scattered wave only.
    Transform(wave, n, FFTW_FORWARD);
    const double lambda = WavelengthNm(s.voltageKv);
    const double csNm = s.csMm * 1e6;
    const double pixelNm = s.pixelSizeA / 10;
    const double mean = (s.defocusUNm + s.defocusVNm) / 2;
    const double half = (s.defocusUNm - s.defocusVNm) / 2;
    const double angle = s.angleDeg * std::numbers::pi / 180;
    const double plate = s.phaseShiftDeg * std::numbers::pi / 180;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            std::size_t i = std::size_t(y) * n + x;
            if (x == 0 && y == 0) {
                wave[i] /= float(pixels);
                continue;
            }
            double kx = Frequency(x, n) / pixelNm, ky = Frequency(y, n) / pixelNm;
            double g2 = kx * kx + ky * ky;
            double df = mean + half * std::cos(2 * (std::atan2(ky, kx) - angle));
            double chi = std::numbers::pi *
                         (0.5 * csNm * lambda * lambda * lambda * g2 * g2 - df * lambda * g2);
            double envelope = std::exp(-s.bFactorA2 / 100 * g2 / 4);
            wave[i] *= Complex(std::polar(envelope, -(chi - plate))) / float(pixels);
        }
    Transform(wave, n, FFTW_BACKWARD);

    // Counted electrons, then the detector's blur of them.
    std::vector<Complex> counts(pixels);
    const double perPixel = s.dosePerA2 * s.pixelSizeA * s.pixelSizeA;
    for (std::size_t i = 0; i < pixels; ++i) {
        double intensity = std::norm(wave[i]);
        if (s.dosePerA2 > 0) {
            std::poisson_distribution<int> shot(perPixel * intensity);
            counts[i] = float(shot(random));
        } else {
            counts[i] = float(intensity);
        }
    }
    Transform(counts, n, FFTW_FORWARD);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // In Nyquist units: a counting detector's sinc, falling to about 0.5 at Nyquist.
            double fx = 2 * Frequency(x, n), fy = 2 * Frequency(y, n);
            double f = std::sqrt(fx * fx + fy * fy);
            double mtf =
                f > 0 ? std::sin(std::numbers::pi * f / 2) / (std::numbers::pi * f / 2) : 1.0;
            mtf *= std::exp(-0.1 * f * f);
            counts[std::size_t(y) * n + x] *= float(mtf) / float(pixels);
        }
    Transform(counts, n, FFTW_BACKWARD);

    Image image{n, n, 1, s.pixelSizeA, std::vector<float>(pixels)};
    for (std::size_t i = 0; i < pixels; ++i)
        image.pixels[i] = counts[i].real();
    return image;
}
