// A simulated micrograph: a weak-phase specimen imaged through the CTF, with shot noise.
//
// The model. The specimen is a phase object phi(x, y) in radians with no mean (a constant
// phase changes no intensity), weak enough that exp(i phi) ~ 1 + i phi. Its Fourier transform
// is multiplied by the CTF of all the given values, E * S with S the extended model's phase
// CTF (the amplitude-contrast fraction W is the specimen's amplitude part), astigmatism,
// phase shift, B-factor and envelopes included, so that the image's intensity is
//   I = 1 + 2 F^-1[ Phi(g) E(g) S(g) ],
// 1 being the unscattered beam. With a dose D (electrons per A^2) each pixel then counts a
// Poisson number of electrons of mean D p^2 I (p the pixel size in A); with no dose the
// pixel holds I itself.
//
// The default specimen is amorphous carbon: atoms at random, so that the projected potential
// is white over the frequencies the CTF passes, weighted by carbon's electron scattering
// factor (the four-Gaussian fit of Doyle and Turner), scaled to an rms phase of the contrast
// given, drawn from a generator seeded by the seed given (the same seed gives the same
// specimen). A specimen image given instead is taken as the phase: its mean removed, divided
// by its standard deviation, times the contrast.
//
// A thickness t spreads the specimen over its depth: it is cut into slices, each transferred
// at the defocus of its depth (the given one at the middle), so that the spectrum holds the
// squared CTF averaged over the depth, 1/2 (1 - sinc(xi) cos 2a). Carbon's slices are random
// each (their powers add); a given image is the same at every depth.
//
// Axes as in plane_ctf.h for an MRC file: gy grows with the row index, the astigmatism angle
// is that of the larger defocus, counter-clockwise from +x towards +y; a positive defocus is
// an underfocus.
#pragma once

#include <cstdint>

#include "ctf/plane_ctf.h"
#include "image/image.h"

constexpr int MaxDepthSlices = 64;

struct MicrographSettings {
    int width = 1024;
    int height = 1024;
    double pixelSizeA = 1;
    double doseEPerA2 = 0; // 0: noiseless
    std::uint64_t seed = 1;
    double contrast = 0.1;           // rms phase of the specimen, radians
    const Image* specimen = nullptr; // its first frame, of width x height; else carbon
};

// The micrograph, its pixel size in its header's unit (A).
Image SimulateMicrograph(const PlaneCtf& ctf, const MicrographSettings& settings);

// Carbon's electron scattering factor at g (nm^-1) relative to its value at zero.
double CarbonScattering(double g);
