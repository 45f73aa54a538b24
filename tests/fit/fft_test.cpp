// The transform against the defining sum, alone and on several threads at once.
#include "image/fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace {

// The fixed seed gives the same values on every run, so a failure can be repeated.
std::vector<float> RandomValues(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<float> normal;
    std::vector<float> v(n);
    for (float& x : v)
        x = normal(random);
    return v;
}

// The unnormalised sum with a negative exponent, in double so that its own rounding stays far
// below the 1e-4 allowed. Each output costs w * h terms, which is why the sizes compared with it
// are small.
std::complex<double> Dft(const std::vector<float>& v, int w, int h, int kx, int ky) {
    std::complex<double> sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sum +=
                double(v[std::size_t(y) * w + x]) *
                std::polar(1.0, -2 * std::numbers::pi * (double(kx) * x / w + double(ky) * y / h));
    return sum;
}

TEST(RealFft2d, EqualsTheDefiningSumAtEveryOutputForOddAndEvenSizes) {
    for (auto [w, h] : {std::pair{6, 4}, {7, 5}, {16, 12}, {5, 8}}) {
        std::vector<float> v = RandomValues(std::size_t(w) * h, unsigned(w * 100 + h));
        RealFft2d fft(w, h);
        std::copy(v.begin(), v.end(), fft.Input());
        fft.Execute();
        // A real input makes the output at (w - kx, h - ky) the conjugate of the one at (kx, ky):
        // for 5x8, (4, 1) mirrors (1, 7). Only ComplexWidth() columns are therefore stored, and
        // that, not w, is the row stride.
        for (int ky = 0; ky < h; ++ky)
            for (int kx = 0; kx < fft.ComplexWidth(); ++kx) {
                std::complex<double> expected = Dft(v, w, h, kx, ky);
                std::complex<float> got = fft.Output()[std::size_t(ky) * fft.ComplexWidth() + kx];
                EXPECT_NEAR(got.real(), expected.real(), 1e-4)
                    << w << "x" << h << " " << kx << "," << ky;
                EXPECT_NEAR(got.imag(), expected.imag(), 1e-4)
                    << w << "x" << h << " " << kx << "," << ky;
            }
        // The input survives the transform.
        EXPECT_TRUE(std::equal(v.begin(), v.end(), fft.Input()));
    }
}

TEST(RealFft2d, ThreadsTransformingTheirOwnArraysAtOnceGetTheSingleThreadResult) {
    const int size = 64;
    const int threads = 8;
    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<std::complex<float>>> alone;
    for (int t = 0; t < threads; ++t) {
        inputs.push_back(RandomValues(std::size_t(size) * size, unsigned(t + 1)));
        RealFft2d fft(size, size);
        std::copy(inputs.back().begin(), inputs.back().end(), fft.Input());
        fft.Execute();
        alone.emplace_back(fft.Output(), fft.Output() + std::size_t(fft.ComplexWidth()) * size);
    }
    // One counter for each thread, so the workers write to separate elements and need no lock; the
    // expectations wait for the main thread.
    std::vector<int> mismatches(threads, 0);
    {
        // The jthreads join when this block closes, so the counters are read only after every
        // worker has ended.
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                // A size no thread has planned yet, planned by all of them at once.
                RealFft2d other(size + 2 * t + 2, size);
                // Each worker has its own transform and arrays; only what lies behind the class
                // can be shared between them.
                RealFft2d fft(size, size);
                for (int repeat = 0; repeat < 50; ++repeat) {
                    std::copy(inputs[t].begin(), inputs[t].end(), fft.Input());
                    fft.Execute();
                    // Exact equality, not a tolerance: the same input at the same size must give
                    // the same floats as the run alone.
                    if (!std::equal(alone[t].begin(), alone[t].end(), fft.Output()))
                        ++mismatches[t];
                }
            });
    }
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

TEST(RealFft2d, RefusesASizeWithNoTransform) {
    EXPECT_THROW(RealFft2d(1, 8), std::invalid_argument);
    EXPECT_THROW(RealFft2d(8, 0), std::invalid_argument);
}

} // namespace

// Neither direction divides, so the round trip multiplies each value by w * h, 24 for 6x4, and the
// check divides that out.
TEST(RealInverseFft2d, UndoesTheForwardTransformUpToTheCountOfValues) {
    for (auto [w, h] : {std::pair{6, 4}, {7, 5}, {16, 12}}) {
        std::vector<float> v = RandomValues(std::size_t(w) * h, unsigned(w * 7 + h));
        RealFft2d forward(w, h);
        std::copy(v.begin(), v.end(), forward.Input());
        forward.Execute();
        RealInverseFft2d inverse(w, h);
        // Both transforms use the same half-width layout, so the spectrum is copied across in one
        // piece.
        std::copy(forward.Output(), forward.Output() + std::size_t(forward.ComplexWidth()) * h,
                  inverse.Input());
        inverse.Execute();
        for (std::size_t i = 0; i < v.size(); ++i)
            ASSERT_NEAR(inverse.Output()[i] / float(w * h), v[i], 1e-5)
                << w << "x" << h << " " << i;
    }
}
