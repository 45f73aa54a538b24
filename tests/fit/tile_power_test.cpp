// The tile spectra: where a wave's power lands, how much of it, and how a movie's frames add.
#include "fit/tile_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

// A plane wave of kx, ky cycles per box over the whole frame, plus an offset the tiles' mean
// removal must take away.
void AddWave(Image& image, int frame, int box, int kx, int ky, double phase, double amplitude) {
    float* p = image.Frame(frame);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            p[std::size_t(y) * image.width + x] +=
                float(5.0 + amplitude * std::cos(2 * std::numbers::pi *
                                                     (double(kx) * x + double(ky) * y) / box +
                                                 phase));
}

Image Blank(int width, int height, int frames) {
    Image image{width, height, frames, 1.5, {}};
    image.pixels.assign(image.FrameSize() * std::size_t(frames), 0.0f);
    return image;
}

float At(const PowerSpectrum& s, int kx, int ky) {
    return s.values[std::size_t(ky + s.box / 2) * s.box + std::size_t(kx + s.box / 2)];
}

TEST(PowerSpectrum, AWavePeaksAtItsFrequencyAndItsMirrorWithZeroFrequencyCentred) {
    const int box = 64;
    Image image = Blank(200, 150, 1);
    AddWave(image, 0, box, 9, -5, 0.3, 1.0);
    PowerSpectrum s = ComputePowerSpectrum(image, box, 1);
    ASSERT_EQ(s.box, box);
    ASSERT_EQ(s.values.size(), std::size_t(box) * box);
    EXPECT_DOUBLE_EQ(s.pixelSizeNm, 0.15);
    int bestX = 0, bestY = 0;
    float best = -1;
    for (int ky = -box / 2; ky < box / 2; ++ky)
        for (int kx = -box / 2; kx < box / 2; ++kx)
            if (At(s, kx, ky) > best && kx >= 0) {
                best = At(s, kx, ky);
                bestX = kx;
                bestY = ky;
            }
    EXPECT_EQ(bestX, 9);
    EXPECT_EQ(bestY, -5);
    EXPECT_FLOAT_EQ(At(s, -9, 5), best);
    // The offset is gone: the centre holds only the taper's leak of the wave, far below it.
    EXPECT_LT(At(s, 0, 0), 1e-3 * best);
}

TEST(PowerSpectrum, WhiteNoiseKeepsItsVarianceAsTheMeanOfTheSpectrum) {
    const int box = 32;
    Image image = Blank(256, 256, 1);
    std::mt19937 random(7);
    std::normal_distribution<float> normal(0.0f, 2.0f);
    for (float& p : image.pixels)
        p = normal(random);
    PowerSpectrum s = ComputePowerSpectrum(image, box, 3);
    double mean = 0;
    for (float v : s.values)
        mean += v;
    mean /= double(s.values.size());
    // The taper's weights are divided out: a flat spectrum at the noise variance.
    EXPECT_NEAR(mean, 4.0, 0.1);
}

TEST(PowerSpectrum, AMoviesFramesAddAsSpectraSoADriftedWaveKeepsItsPower) {
    const int box = 64;
    Image still = Blank(128, 128, 1);
    AddWave(still, 0, box, 6, 4, 0.0, 1.0);
    // The second frame's wave moved by half a period: summed as images the frames would cancel.
    Image movie = Blank(128, 128, 2);
    AddWave(movie, 0, box, 6, 4, 0.0, 1.0);
    AddWave(movie, 1, box, 6, 4, std::numbers::pi, 1.0);
    PowerSpectrum one = ComputePowerSpectrum(still, box, 1);
    PowerSpectrum two = ComputePowerSpectrum(movie, box, 2);
    EXPECT_NEAR(At(two, 6, 4), At(one, 6, 4), 1e-4 * At(one, 6, 4));
}

TEST(PowerSpectrum, TheSameOnOneThreadAndOnMany) {
    Image image = Blank(300, 260, 2);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    for (float& p : image.pixels)
        p = uniform(random);
    PowerSpectrum one = ComputePowerSpectrum(image, 48, 1);
    PowerSpectrum many = ComputePowerSpectrum(image, 48, 7);
    for (std::size_t i = 0; i < one.values.size(); ++i)
        ASSERT_NEAR(many.values[i], one.values[i], 1e-5 * one.values[i]) << i;
}

TEST(PowerSpectrum, TilesStepByHalfABoxOverTheFrame) {
    struct Case {
        int length, box, tiles;
    } cases[] = {{512, 512, 1},  {1024, 512, 3},  {1100, 512, 3},
                 {1280, 512, 4}, {4096, 512, 15}, {100, 512, 0}};
    for (Case c : cases)
        EXPECT_EQ(TilesAlong(c.length, c.box), c.tiles) << c.length << " / " << c.box;
}

TEST(PowerSpectrum, RefusesABoxTheImageCannotHold) {
    Image image = Blank(100, 80, 1);
    for (int box : {0, 8, 15, 33, 90, 128})
        EXPECT_THROW(ComputePowerSpectrum(image, box, 1), std::invalid_argument) << box;
}

} // namespace
