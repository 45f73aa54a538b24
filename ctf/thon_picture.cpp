/*
 * Samples the squared CTF at the centre of each pixel and turns the samples into grey levels. For
 * each pixel the frequency gives both the radius g and the azimuth, and the azimuth sets the
 * defocus handed to the evaluation. ComputeThonPicture only maps what ComputeThonSamples returns,
 * so picture and samples share one pixel order.
 */
#include "ctf/thon_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ctf/colour_levels.h"
#include "ctf/extended_evaluation.h"

FrequencyPoint ThonPixelFrequency(const ThonLayout& layout, int column, int row) {
    // Half the shorter side spans gEdge: with 512 x 256 pixels and gEdge 4, one pixel is 4 / 128 =
    // 0.03125, and the left and right edges reach 8.
    const double perPixel = layout.gEdge / (std::min(layout.width, layout.height) / 2.0);
    // Offsets of whole and half pixels are exact, so mirrored pixels are exact opposites.
    const double x = (column + 0.5) - layout.width / 2.0;
    const double y = layout.height / 2.0 - (row + 0.5);
    return {x * perPixel, y * perPixel};
}

double AzimuthDefocus(const CtfExtension& extension, double df, double gx, double gy) {
    // Without astigmatism df comes back unchanged, and no trigonometry is spent on the pixel.
    if (extension.astigmatism == 0) return df;
    const double angle = extension.astigmatismAngle * std::numbers::pi / 180;
    // Doubling the angle gives opposite frequencies the same defocus. With df 1000, astigmatism
    // 200 and angle 0, the x axis gets 1100 and the y axis 900.
    return df + extension.astigmatism / 2 * std::cos(2 * (std::atan2(gy, gx) - angle));
}

std::vector<double> ComputeThonSamples(const CtfCoefficients& c, const CtfExtension& extension,
                                       CtfKind kind, double df, const ThonLayout& layout) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(layout.width) * layout.height);
    // The weights depend on the extension alone, so one computation serves all pixels.
    const PhaseWeights weights = ExtendedPhaseWeights(extension);
    for (int row = 0; row < layout.height; ++row) {
        for (int column = 0; column < layout.width; ++column) {
            const FrequencyPoint f = ThonPixelFrequency(layout, column, row);
            const double g = std::sqrt(f.gx * f.gx + f.gy * f.gy);
            const double defocus = AzimuthDefocus(extension, df, f.gx, f.gy);
            samples.push_back(
                EvaluateExtendedCtf(c, extension, weights, g, defocus, kind, ValueScale::Square)
                    .ctf);
        }
    }
    return samples;
}

GreyPicture ComputeThonPicture(const CtfCoefficients& c, const CtfExtension& extension,
                               CtfKind kind, double df, const ThonLayout& layout) {
    GreyPicture picture{layout.width, layout.height, {}};
    picture.grey.reserve(static_cast<std::size_t>(layout.width) * layout.height);
    for (double sample : ComputeThonSamples(c, extension, kind, df, layout))
        picture.grey.push_back(ByteLevel(sample));
    return picture;
}
