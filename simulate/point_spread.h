// The point-spread function: the inverse Fourier transform of the CTF over the Thon picture's
// frequencies, the image of a single point, zero offset in the centre.
#pragma once

#include <vector>

#include "ctf/plane_ctf.h"
#include "ctf/thon_picture.h"

// width x height pixels of 1 / (2 gEdge) nm, so that the transform reaches gEdge, the Thon
// picture's edge, on both axes (a square picture samples exactly the Thon picture's
// frequencies, zero frequency on a sample). Pixel (width/2, height/2) is the point itself;
// y grows upwards as seen. Grey 128 is zero, and the largest magnitude is 1 or 255 by its
// sign: the same scale either side of zero.
// The values behind the grey levels: width x height, row 0 at the top, scaled so that the
// largest magnitude is 1 (all 0 when the transfer is 0 everywhere).
std::vector<float> ComputePointSpreadValues(const PlaneCtf& ctf, int width, int height,
                                            double gEdge);
GreyPicture ComputePointSpread(const PlaneCtf& ctf, int width, int height, double gEdge);
