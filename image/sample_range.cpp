/*
 * Checks that pixels fit an integer range after rounding, and does that rounding; the check must
 * pass before the conversions, since casting a value outside the target type is undefined.
 */
#include "image/sample_range.h"

#include <cmath>

std::string PixelOutsideRange(const Image& image, double maximum) {
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const double rounded = std::nearbyint(image.pixels[i]);
        // The rounded value decides: 255.4 passes for a maximum of 255, 255.6 does not. NaN fails
        // both comparisons and is reported.
        if (rounded >= 0 && rounded <= maximum) continue;
        // At 4 x 3 pixels a frame, index 17 is x 1, y 1 of frame 2.
        const std::size_t inFrame = i % image.FrameSize();
        return "pixel x " + std::to_string(inFrame % std::size_t(image.width)) + ", y " +
               std::to_string(inFrame / std::size_t(image.width)) + " of frame " +
               std::to_string(i / image.FrameSize() + 1) + " is " +
               std::to_string(image.pixels[i]) + ", outside the samples' range 0 to " +
               std::to_string(int(maximum));
    }
    return "";
}

std::vector<std::uint8_t> RoundedBytes(const float* pixels, std::size_t count) {
    std::vector<std::uint8_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = std::uint8_t(std::nearbyint(pixels[i]));
    return samples;
}

std::vector<std::uint16_t> RoundedWords(const float* pixels, std::size_t count) {
    std::vector<std::uint16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = std::uint16_t(std::nearbyint(pixels[i]));
    return samples;
}
