/*
 * Turns a power spectrum into a square grey picture, box pixels on a side. The logarithms of the
 * values outside the centre give a range, and each spectrum pixel is placed within it. Pixels left
 * of the centre bypass that range when there is a model and take its squared CTF directly.
 */
#include "ctfplot/power_picture.h"

#include <algorithm>
#include <cmath>

#include "ctf/colour_levels.h"

namespace {

struct LogRange {
    double low;
    double high;
};

LogRange RobustRange(std::vector<double> logs) {
    if (logs.empty()) return {0, 1};
    const auto at = [&logs](double fraction) {
        // The position is rounded down: 101 logarithms give sorted positions 0 and 99.
        const std::size_t k = std::size_t(fraction * double(logs.size() - 1));
        std::nth_element(logs.begin(), logs.begin() + std::ptrdiff_t(k), logs.end());
        return logs[k];
    };
    const double low = at(0.005);
    const double high = at(0.995);
    // A flat spectrum has equal ends; widening by 1 avoids a division by zero and draws it black.
    return {low, high > low ? high : low + 1};
}

} // namespace

GreyPicture SpectrumPicture(const PowerSpectrum& spectrum, const std::optional<PlaneCtf>& model) {
    const int box = spectrum.box;
    const int centre = box / 2;
    // A value of zero (a flat image) has no logarithm; the floor keeps it the darkest.
    const auto logOf = [](float v) { return std::log(std::max(double(v), 1e-30)); };
    std::vector<double> logs;
    logs.reserve(spectrum.values.size());
    for (std::size_t i = 0; i < spectrum.values.size(); ++i)
        if (i != std::size_t(centre) * box + centre) logs.push_back(logOf(spectrum.values[i]));
    const LogRange range = RobustRange(std::move(logs));
    const double step = 1 / (box * spectrum.pixelSizeNm);

    GreyPicture picture{box, box, {}};
    picture.grey.reserve(std::size_t(box) * box);
    for (int row = 0; row < box; ++row) {
        // With a box of 512 the centre is 256, so ky runs from 255 in the top row to -256 in the
        // bottom one.
        const int ky = box - 1 - row - centre; // the top row is the highest +gy
        for (int column = 0; column < box; ++column) {
            const int kx = column - centre;
            double level = 0;
            if (model && kx < 0) {
                level = SquaredCtfAt(*model, kx * step, ky * step);
            } else {
                const float v = spectrum.values[std::size_t(ky + centre) * box + column];
                level = (logOf(v) - range.low) / (range.high - range.low);
            }
            // The centre value and the extremes beyond the percentiles can fall outside 0..1.
            picture.grey.push_back(ByteLevel(std::clamp(level, 0.0, 1.0)));
        }
    }
    return picture;
}
