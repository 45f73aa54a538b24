// The average power spectrum of a micrograph: half-overlapping box x box tiles, each with
// its mean removed and its edges tapered, transformed and squared, the squares averaged over
// every tile of every frame. A movie's frames are thus averaged as spectra, not summed as
// images, so that drift between frames does not blur the rings.
#pragma once

#include "fit/fit_types.h"
#include "image/image.h"

// The tiles a frame of width x height holds along each axis at the half-box step, the grid
// centred on the frame.
int TilesAlong(int length, int box);

// box even, 16 <= box <= both sides of the image; the image's pixel size in Angstrom becomes
// the spectrum's in nm. threads: 0 for every core. Throws std::invalid_argument for a box
// the image cannot hold.
PowerSpectrum ComputePowerSpectrum(const Image& image, int box, int threads = 0);
