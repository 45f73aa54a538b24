/*
 * Samples the CTF model at points of the frequency plane. PointAt reduces (gx, gy) to a radius and
 * the defocus in that direction, then evaluates the extended model; the two point functions differ
 * in the value scale they ask for. CtfOnHalfSpectrum walks a transform's grid row by row through
 * CtfAt.
 */
#include "ctf/plane_ctf.h"

#include <cmath>

#include "ctf/extended_evaluation.h"
#include "ctf/thon_picture.h"

namespace {

CtfPoint PointAt(const PlaneCtf& ctf, double gx, double gy, ValueScale scale) {
    const double g = std::sqrt(gx * gx + gy * gy);
    const double df = AzimuthDefocus(ctf.extension, ctf.defocus, gx, gy);
    return EvaluateExtendedCtf(ctf.coefficients, ctf.extension, g, df, ctf.kind, scale);
}

} // namespace

double CtfAt(const PlaneCtf& ctf, double gx, double gy) {
    return PointAt(ctf, gx, gy, ValueScale::Linear).ctf;
}

double SquaredCtfAt(const PlaneCtf& ctf, double gx, double gy) {
    return PointAt(ctf, gx, gy, ValueScale::Square).ctf;
}

std::vector<float> CtfOnHalfSpectrum(const PlaneCtf& ctf, int width, int height, double pixelNm,
                                     RowDirection rows) {
    const int half = width / 2 + 1;
    const double xStep = 1 / (width * pixelNm);
    // The sign is folded into the step, so the loops below are the same for both row directions.
    const double yStep = (rows == RowDirection::Up ? 1 : -1) / (height * pixelNm);
    // Both factors are widened before the multiplication, so a large picture does not overflow
    // int.
    std::vector<float> values(std::size_t(half) * std::size_t(height));
    for (int ky = 0; ky < height; ++ky) {
        // Rows past the middle hold negative frequencies: height 4 gives k = 0, 1, 2, -1 and
        // height 5 gives 0, 1, 2, -2, -1.
        const int k = ky <= height / 2 ? ky : ky - height;
        for (int kx = 0; kx < half; ++kx)
            values[std::size_t(ky) * half + kx] = float(CtfAt(ctf, kx * xStep, k * yStep));
    }
    return values;
}
