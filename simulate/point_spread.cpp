#include "simulate/point_spread.h"

#include <algorithm>
#include <cmath>

#include "image/fft.h"

std::vector<float> ComputePointSpreadValues(const PlaneCtf& ctf, int width, int height,
                                            double gEdge) {
    // A picture of one pixel on a side has no transform of its own; two are the least.
    const int w = std::max(width, 2);
    const int h = std::max(height, 2);
    const std::vector<float> transfer =
        CtfOnHalfSpectrum(ctf, w, h, 1 / (2 * gEdge), RowDirection::Down);
    RealInverseFft2d inverse(w, h);
    std::copy(transfer.begin(), transfer.end(), inverse.Input());
    inverse.Execute();
    const float* spread = inverse.Output();
    float largest = 0;
    for (std::size_t i = 0; i < std::size_t(w) * h; ++i)
        largest = std::max(largest, std::fabs(spread[i]));

    std::vector<float> values;
    values.reserve(std::size_t(width) * height);
    for (int row = 0; row < height; ++row) {
        // The point at offset 0 sits in the centre: each axis shifted by half its length.
        const int y = (row + h - h / 2) % h;
        for (int column = 0; column < width; ++column) {
            const int x = (column + w - w / 2) % w;
            values.push_back(largest > 0 ? spread[std::size_t(y) * w + x] / largest : 0);
        }
    }
    return values;
}

GreyPicture ComputePointSpread(const PlaneCtf& ctf, int width, int height, double gEdge) {
    GreyPicture picture{width, height, {}};
    picture.grey.reserve(std::size_t(width) * height);
    for (float v : ComputePointSpreadValues(ctf, width, height, gEdge))
        picture.grey.push_back(std::uint8_t(std::lround(128 + 127 * v)));
    return picture;
}
