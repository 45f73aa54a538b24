#include "ctfplot/micrograph_simulation.h"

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
void FillSpecimen(const MicrographSettings& s, float* phase) {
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
    std::mt19937_64 random(s.seed);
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

    RealFft2d forward(w, h);
    FillSpecimen(s, forward.Input());
    forward.Execute();
    const int columns = forward.ComplexWidth();
    const std::size_t halfSize = std::size_t(columns) * std::size_t(h);
    RealInverseFft2d inverse(w, h);
    std::complex<float>* spectrum = inverse.Input();
    std::copy(forward.Output(), forward.Output() + halfSize, spectrum);
    spectrum[0] = 0;
    if (s.specimen == nullptr) {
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
    // The rms of the phase, from the spectrum (Parseval), scaled to the contrast.
    const double rms = std::sqrt(WholeSpectrumPower(spectrum, w, h)) / double(n);
    const double scale = rms > 0 ? s.contrast / rms : 0;
    const std::vector<float> transfer = CtfOnHalfSpectrum(ctf, w, h, pixelNm, RowDirection::Up);
    for (std::size_t i = 0; i < halfSize; ++i)
        spectrum[i] *= float(scale * transfer[i]);
    inverse.Execute();

    Image image;
    image.width = w;
    image.height = h;
    image.pixelSizeA = s.pixelSizeA;
    image.pixels.resize(n);
    const float* contrast = inverse.Output();
    for (std::size_t i = 0; i < n; ++i)
        image.pixels[i] = float(1 + 2 * double(contrast[i]) / double(n));
    if (s.doseEPerA2 > 0) {
        const double perPixel = s.doseEPerA2 * s.pixelSizeA * s.pixelSizeA;
        std::mt19937_64 random(s.seed ^ 0x9e3779b97f4a7c15ull); // apart from the specimen's
        for (float& pixel : image.pixels) {
            const double mean = perPixel * pixel;
            pixel = mean > 0 ? float(std::poisson_distribution<long>(mean)(random)) : 0.0f;
        }
    }
    return image;
}
