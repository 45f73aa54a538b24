// The CTF over the frequency plane, as the pictures of a transform sample it: the first
// curve's coefficients, extended model, kind and defocus, astigmatism included.
//
// Axes. gx runs along the picture's x (its columns, left to right); gy along its y as the
// picture is seen. An MRC file is shown with its first row at the bottom, so there gy grows
// with the row index; a PNG is shown with its first row at the top, so there gy falls with
// it. The astigmatism angle is counted counter-clockwise from +x towards +y as seen, as in the
// Thon picture.
#pragma once

#include <vector>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/graph_kinds.h"

struct PlaneCtf {
    CtfCoefficients coefficients;
    CtfExtension extension;
    CtfKind kind = CtfKind::Phase;
    double defocus = 0; // nm, the mean defocus
};

// Whether gy grows with the row index (an MRC file) or falls with it (a PNG).
enum class RowDirection { Up, Down };

// The signed transfer E * S at (gx, gy) in nm^-1: half the linear display's T.
double CtfAt(const PlaneCtf& ctf, double gx, double gy);

// E^2 S^2 at (gx, gy): a quarter of the square display's T * T, as the Thon picture has it.
double SquaredCtfAt(const PlaneCtf& ctf, double gx, double gy);

// The transfer over the half spectrum of a width x height real transform, (width / 2 + 1)
// values a row, height rows: index (kx, ky) stands for gx = kx / (width * pixelNm) and
// gy = +-k / (height * pixelNm), k = ky or ky - height from height / 2 + 1 on.
std::vector<float> CtfOnHalfSpectrum(const PlaneCtf& ctf, int width, int height, double pixelNm,
                                     RowDirection rows);
