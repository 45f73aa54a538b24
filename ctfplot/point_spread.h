// The point-spread function: the inverse Fourier transform of the CTF over the Thon picture's
// frequencies, the image of a single point, zero offset in the centre.
#pragma once

#include "ctf/thon_picture.h"
#include "ctfplot/plane_ctf.h"

// width x height pixels of 1 / (2 gEdge) nm, so that the transform reaches gEdge, the Thon
// picture's edge, on both axes (a square picture samples exactly the Thon picture's
// frequencies, zero frequency on a sample). Pixel (width/2, height/2) is the point itself;
// y grows upwards as seen. Grey 128 is zero, and the largest magnitude is 1 or 255 by its
// sign: the same scale either side of zero.
GreyPicture ComputePointSpread(const PlaneCtf& ctf, int width, int height, double gEdge);
