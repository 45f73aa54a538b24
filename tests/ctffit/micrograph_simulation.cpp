/*
 * Builds a micrograph in Fourier space and writes images as MRC files. For each frame Simulate
 * fills a half spectrum with random amplitudes times a form factor and the CTF, transforms it to
 * real space, scales it to the wanted contrast and draws Poisson counts from it. One plan and one
 * pair of buffers serve all frames. WriteTestMrc takes such an Image and puts a hand-filled header
 * before its pixels.
 */
#include "tests/ctffit/micrograph_simulation.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <fftw3.h>
#include <fstream>
#include <mutex>
#include <numbers>
#include <random>

namespace {

constexpr double Pi = std::numbers::pi;

// Relativistic electron wavelength in angstroms. For 300 kV the root is sqrt(300000 * 1.2935) =
// 622.9, which gives 0.0197 A.
double WavelengthA(double kv) {
    const double volts = kv * 1000;
    return 12.2643 / std::sqrt(volts * (1 + 0.97848e-6 * volts));
}

// FFTW's planner is not thread-safe, so making and destroying a plan both take this lock.
// Executing a plan needs none.
std::mutex& Planning() {
    static std::mutex planning;
    return planning;
}

} // namespace

Image Simulate(const SimulatedMicrograph& m) {
    const int n = m.size, halfWidth = n / 2 + 1;
    // Draws the counts and runs on from frame to frame, so the noise differs between frames while
    // the specimen stays the same.
    std::mt19937 random(m.seed);
    const double lambda = WavelengthA(m.voltageKv);
    const double csA = m.csMm * 1e7;
    const double w = std::asin(m.amplitudeContrast);
    // Nanometres to angstroms is a factor 10, halved for the mean and the half difference: U =
    // 1600 and V = 1400 nm give 15000 and 1000 A.
    const double meanA = 5 * (m.defocusUNm + m.defocusVNm),
                 halfA = 5 * (m.defocusUNm - m.defocusVNm);
    const double angle = m.angleDeg * Pi / 180, phase = m.phaseShiftDeg * Pi / 180;
    const double nyquist = 0.5 / m.pixelSizeA;

    std::vector<std::complex<double>> spectrum(std::size_t(n) * halfWidth);
    std::vector<double> image(std::size_t(n) * n);
    fftw_plan plan;
    {
        const std::lock_guard lock(Planning());
        // The plan keeps these two buffers' addresses, so neither vector may be resized before the
        // last execute. A complex-to-real transform also overwrites its input, which is why the
        // spectrum is filled anew for each frame.
        plan = fftw_plan_dft_c2r_2d(n, n, reinterpret_cast<fftw_complex*>(spectrum.data()),
                                    image.data(), FFTW_ESTIMATE);
    }
    Image result;
    result.width = result.height = n;
    result.frames = m.frames;
    result.pixelSizeA = m.pixelSizeA;
    result.pixels.resize(std::size_t(n) * n * m.frames);
    const double perPixel = m.doseElectronsPerA2 * m.pixelSizeA * m.pixelSizeA / m.frames;
    // The same specimen in every frame: the random numbers restart from the seed.
    for (int frame = 0; frame < m.frames; ++frame) {
        std::mt19937 specimen(m.seed);
        std::normal_distribution<double> atoms(0, 1);
        for (int ky = 0; ky < n; ++ky)
            for (int kx = 0; kx < halfWidth; ++kx) {
                const double gx = kx / (n * m.pixelSizeA);
                // Rows past n/2 hold the negative frequencies: with n = 1024, row 1023 is ky = -1.
                const double gy = (ky <= n / 2 ? ky : ky - n) / (n * m.pixelSizeA);
                const double g2 = gx * gx + gy * gy, g = std::sqrt(g2);
                // Atoms of about 1 A across over a smooth solvent-flattened mass.
                const std::complex<double> object(atoms(specimen), atoms(specimen));
                const double form = std::exp(-2 * Pi * Pi * 0.8 * g2) * (1 + 0.02 / (g2 + 1e-4));
                const double theta = std::atan2(gy, gx);
                // Along the angle the cosine is 1 and the defocus is U; at right angles to it the
                // cosine is -1 and the defocus is V.
                const double defocus = meanA + halfA * std::cos(2 * (theta - angle));
                const double chi = Pi * lambda * defocus * g2 -
                                   0.5 * Pi * csA * lambda * lambda * lambda * g2 * g2 + phase;
                const double envelope = std::exp(-m.bFactorA2 * g2 / 4);
                // A counting detector's MTF falls as a sinc towards Nyquist.
                const double x = Pi * g / (2 * nyquist);
                const double mtf = g > 0 ? std::sin(x) / x : 1;
                const double transfer = m.pureNoise ? 0 : 2 * std::sin(chi + w) * envelope * mtf;
                spectrum[std::size_t(ky) * halfWidth + kx] = object * form * transfer;
            }
        // Without the zero frequency the image has mean zero, so the mean count is set by the dose
        // alone.
        spectrum[0] = 0;
        fftw_execute(plan);
        double sum = 0, squares = 0;
        for (const double v : image)
            sum += v, squares += v * v;
        // The floor keeps the division below finite when pure noise leaves the image all zero; the
        // intensity is then 1 everywhere.
        const double sd = std::sqrt(
            std::max(1e-300, squares / image.size() - sum * sum / image.size() / image.size()));
        float* out = result.Frame(frame);
        for (std::size_t i = 0; i < image.size(); ++i) {
            // A Poisson mean cannot be negative, hence the clamp. At contrast 0.15 and 40
            // electrons per pixel, a value one deviation above the mean expects 46 counts.
            const double intensity = std::max(0.0, 1 + m.contrast * image[i] / sd);
            std::poisson_distribution<int> counts(perPixel * intensity);
            out[i] = float(counts(random));
        }
    }
    {
        const std::lock_guard lock(Planning());
        fftw_destroy_plan(plan);
    }
    return result;
}

void WriteTestMrc(const std::string& path, const Image& image) {
    char header[1024] = {};
    // The last word is the mode, 2 for float32, and must agree with the four bytes per pixel
    // written at the end.
    const std::int32_t words[4] = {image.width, image.height, image.frames, 2};
    std::memcpy(header, words, sizeof words);
    const std::int32_t sampling[3] = {image.width, image.height, image.frames};
    std::memcpy(header + 28, sampling, sizeof sampling);
    // A reader gets the pixel size as cell length over sampling, so the cell is the image's extent
    // in angstroms.
    const float cell[3] = {float(image.width * image.pixelSizeA),
                           float(image.height * image.pixelSizeA),
                           float(image.frames * image.pixelSizeA)};
    std::memcpy(header + 40, cell, sizeof cell);
    const std::int32_t axes[3] = {1, 2, 3};
    std::memcpy(header + 64, axes, sizeof axes);
    std::memcpy(header + 208, "MAP ", 4);
    header[212] = 0x44;
    header[213] = 0x44;
    std::ofstream out(path, std::ios::binary);
    out.write(header, sizeof header);
    out.write(reinterpret_cast<const char*>(image.pixels.data()),
              std::streamsize(image.pixels.size() * 4));
}
