#include "fit/tile_power.h"

#include "fit/worker_threads.h"
#include "image/fft.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

// 1 inside, a raised-cosine fall over the outer eighth of the tile on each side: the tile's
// edges no longer meet as a step (which would draw a bright cross through the spectrum),
// while three quarters of its pixels keep their full weight.
std::vector<float> EdgeTaper(int box) {
    std::vector<float> taper(std::size_t(box), 1.0f);
    int edge = box / 8;
    for (int i = 0; i < edge; ++i) {
        float w = float(0.5 - 0.5 * std::cos(std::numbers::pi * (i + 0.5) / edge));
        taper[std::size_t(i)] = w;
        taper[std::size_t(box - 1 - i)] = w;
    }
    return taper;
}

std::vector<double> Autocorrelation(const std::vector<float>& taper) {
    const std::size_t n = taper.size();
    std::vector<double> a(n, 0.0);
    for (std::size_t lag = 0; lag < n; ++lag)
        for (std::size_t i = 0; i + lag < n; ++i)
            a[lag] += double(taper[i]) * taper[i + lag];
    for (std::size_t lag = n; lag-- > 0;)
        a[lag] /= a[0];
    return a;
}

int TileStart(int length, int box, int index) {
    int step = box / 2;
    int tiles = TilesAlong(length, box);
    return (length - box - (tiles - 1) * step) / 2 + index * step;
}

// The sum of |F|^2 over the tiles a worker takes, on the r2c half plane. Each worker takes a
// fixed run of tiles and sums in doubles, so that one input gives the same spectrum on every
// run, and the same to the last float on almost any number of threads.
struct TileSums {
    std::vector<double> half;
};

} // namespace

int TilesAlong(int length, int box) {
    return length < box ? 0 : (length - box) / (box / 2) + 1;
}

PowerSpectrum ComputePowerSpectrum(const Image& image, int box, int threads) {
    if (box < 16 || box % 2 != 0)
        throw std::invalid_argument("the box must be even and at least 16 pixels, not " +
                                    std::to_string(box));
    if (box > image.width || box > image.height)
        throw std::invalid_argument(
            "a box of " + std::to_string(box) + " pixels is larger than the image (" +
            std::to_string(image.width) + " x " + std::to_string(image.height) + ")");
    const int tilesX = TilesAlong(image.width, box);
    const int tilesY = TilesAlong(image.height, box);
    const int tilesPerFrame = tilesX * tilesY;
    const int tileCount = tilesPerFrame * image.frames;
    const std::vector<float> taper = EdgeTaper(box);
    const int halfWidth = box / 2 + 1;
    const std::size_t halfSize = std::size_t(halfWidth) * std::size_t(box);

    const int workers = WorkerCount(threads, tileCount);
    std::vector<TileSums> sums = RunWorkers(threads, tileCount, [&](int w) {
        TileSums own{std::vector<double>(halfSize, 0.0)};
        RealFft2d fft(box, box);
        const int first = int(std::int64_t(tileCount) * w / workers);
        const int end = int(std::int64_t(tileCount) * (w + 1) / workers);
        for (int t = first; t < end; ++t) {
            const float* frame = image.Frame(t / tilesPerFrame);
            int x0 = TileStart(image.width, box, t % tilesPerFrame % tilesX);
            int y0 = TileStart(image.height, box, t % tilesPerFrame / tilesX);
            double total = 0;
            for (int y = 0; y < box; ++y) {
                const float* row = frame + std::size_t(y0 + y) * std::size_t(image.width) + x0;
                float rowTotal = 0; // a row of floats sums exactly enough, and in vectors
#pragma omp simd reduction(+ : rowTotal)
                for (int x = 0; x < box; ++x)
                    rowTotal += row[x];
                total += rowTotal;
            }
            const float mean = float(total / (double(box) * box));
            float* in = fft.Input();
            for (int y = 0; y < box; ++y) {
                const float* row = frame + std::size_t(y0 + y) * std::size_t(image.width) + x0;
                const float wy = taper[std::size_t(y)];
                for (int x = 0; x < box; ++x)
                    in[std::size_t(y) * box + x] = (row[x] - mean) * wy * taper[std::size_t(x)];
            }
            fft.Execute();
            const std::complex<float>* out = fft.Output();
            for (std::size_t i = 0; i < halfSize; ++i)
                own.half[i] += std::norm(out[i]);
        }
        return own;
    });

    double taperPower = 0;
    for (float w : taper)
        taperPower += double(w) * w;
    const double scale = 1.0 / (double(tileCount) * taperPower * taperPower);
    std::vector<double> half(halfSize, 0.0);
    for (const TileSums& s : sums)
        for (std::size_t i = 0; i < halfSize; ++i)
            half[i] += s.half[i];

    PowerSpectrum spectrum;
    spectrum.box = box;
    spectrum.blurTransform = Autocorrelation(taper);
    spectrum.pixelSizeNm = image.pixelSizeA / 10;
    spectrum.values.assign(std::size_t(box) * std::size_t(box), 0.0f);
    const int c = box / 2;
    for (int ky = -c; ky < c; ++ky) {
        for (int kx = -c; kx < c; ++kx) {
            // The negative half of x from the conjugate point, P(k) = P(-k).
            int hx = kx >= 0 ? kx : -kx;
            int hy = kx >= 0 ? ky : -ky;
            int row = (hy + box) % box;
            spectrum.values[std::size_t(ky + c) * box + std::size_t(kx + c)] =
                float(half[std::size_t(row) * halfWidth + std::size_t(hx)] * scale);
        }
    }
    return spectrum;
}
