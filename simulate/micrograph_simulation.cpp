#include "simulate/micrograph_simulation.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "image/fft.h"

namespace {

// f(s) = sum a exp(-b s^2), s = g / 2 in A^-1, a in A, b in A^2.
struct Gaussian {
    double a;
    double b;
};
constexpr Gaussian CarbonFactor[] = {
    {0.7307, 36.9951}, {1.1951, 11.2966}, {0.4563, 2.8139}, {0.1247, 0.3456}};

double CarbonFactorAt(double s) {
    double f = 0;
    for (const Gaussian& term : CarbonFactor)
        f += term.a * std::exp(-term.b * s * s);
    return f;
}

// The specimen's phase before scaling: white noise from the seed, or the image given with
// its mean removed.
void FillSpecimen(const MicrographSettings& s, std::mt19937_64& random, float* phase) {
    const std::size_t n = std::size_t(s.width) * std::size_t(s.height);
    if (s.specimen != nullptr) {
        const float* source = s.specimen->Frame(0);
        double mean = 0;
        for (std::size_t i = 0; i < n; ++i)
            mean += source[i];
        mean /= double(n);
        for (std::size_t i = 0; i < n; ++i)
            phase[i] = float(source[i] - mean);
        return;
    }
    std::normal_distribution<float> normal;
    for (std::size_t i = 0; i < n; ++i)
        phase[i] = normal(random);
}

// The sum of |X|^2 over the whole spectrum from its half: the columns that stand for two
// frequencies count twice.
double WholeSpectrumPower(const std::complex<float>* half, int width, int height) {
    const int columns = width / 2 + 1;
    double sum = 0;
    for (int ky = 0; ky < height; ++ky)
        for (int kx = 0; kx < columns; ++kx) {
            const bool single = kx == 0 || (width % 2 == 0 && kx == width / 2);
            sum += (single ? 1 : 2) * double(std::norm(half[std::size_t(ky) * columns + kx]));
        }
    return sum;
}

void WeighByCarbon(std::vector<std::complex<float>>& spectrum, int w, int h, double pixelNm) {
    const int columns = w / 2 + 1;
    for (int ky = 0; ky < h; ++ky) {
        const int k = ky <= h / 2 ? ky : ky - h;
        const double gy = k / (h * pixelNm);
        for (int kx = 0; kx < columns; ++kx) {
            const double gx = kx / (w * pixelNm);
            spectrum[std::size_t(ky) * columns + kx] *=
                float(CarbonScattering(std::sqrt(gx * gx + gy * gy)));
        }
    }
}

// A thick specimen is cut into slices, each at the defocus of its depth: the first at
// df - t/2 + t/(2K), the last at df + t/2 - t/(2K). The slices are chosen so that the defocus
// step turns chi by at most a quarter of pi at the spectrum's corner.
int DepthSlices(const PlaneCtf& ctf, const MicrographSettings& s) {
    const double t = ctf.extension.thickness;
    if (t == 0) return 1;
    const double corner = std::sqrt(2.0) / (2 * s.pixelSizeA / 10);
    const double slices = std::ceil(4 * ctf.coefficients.wavelength * t * corner * corner);
    return int(std::clamp(slices, 2.0, double(MaxDepthSlices)));
}

} // namespace

double CarbonScattering(double g) {
    const double s = g / 10 / 2; // nm^-1 to A^-1, then s = g / 2
    return CarbonFactorAt(s) / CarbonFactorAt(0);
}

Image SimulateMicrograph(const PlaneCtf& ctf, const MicrographSettings& s) {
    const int w = s.width;
    const int h = s.height;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    const double pixelNm = s.pixelSizeA / 10;
    const int slices = DepthSlices(ctf, s);

    RealFft2d forward(w, h);
    const int columns = forward.ComplexWidth();
    const std::size_t halfSize = std::size_t(columns) * std::size_t(h);
    RealInverseFft2d inverse(w, h);
    std::complex<float>* image = inverse.Input();
    std::fill(image, image + halfSize, std::complex<float>(0));
    std::mt19937_64 random(s.seed);
    for (int k = 0; k < slices; ++k) {
        FillSpecimen(s, random, forward.Input());
        forward.Execute();
        std::vector<std::complex<float>> spectrum(forward.Output(), forward.Output() + halfSize);
        spectrum[0] = 0;
        if (s.specimen == nullptr) WeighByCarbon(spectrum, w, h, pixelNm);
        // The rms of the phase, from the spectrum (Parseval), scaled to the contrast: random
        // slices add as powers, copies of one image as amplitudes.
        const double rms = std::sqrt(WholeSpectrumPower(spectrum.data(), w, h)) / double(n);
        const double share = s.specimen == nullptr ? std::sqrt(double(slices)) : double(slices);
        const double scale = rms > 0 ? s.contrast / rms / share : 0;
        PlaneCtf slice = ctf;
        slice.extension.thickness = 0;
        slice.defocus = ctf.defocus + ctf.extension.thickness * ((k + 0.5) / slices - 0.5);
        const std::vector<float> transfer =
            CtfOnHalfSpectrum(slice, w, h, pixelNm, RowDirection::Up);
        for (std::size_t i = 0; i < halfSize; ++i)
            image[i] += spectrum[i] * float(scale * transfer[i]);
    }
    inverse.Execute();

    Image micrograph;
    micrograph.width = w;
    micrograph.height = h;
    micrograph.pixelSizeA = s.pixelSizeA;
    micrograph.pixels.resize(n);
    const float* contrast = inverse.Output();
    for (std::size_t i = 0; i < n; ++i)
        micrograph.pixels[i] = float(1 + 2 * double(contrast[i]) / double(n));
    if (s.doseEPerA2 > 0) {
        const double perPixel = s.doseEPerA2 * s.pixelSizeA * s.pixelSizeA;
        std::mt19937_64 noise(s.seed ^ 0x9e3779b97f4a7c15ull); // apart from the specimen's
        for (float& pixel : micrograph.pixels) {
            const double mean = perPixel * pixel;
            pixel = mean > 0 ? float(std::poisson_distribution<long>(mean)(noise)) : 0.0f;
        }
    }
    return micrograph;
}
