// The Thon rings as a microscopist sees them in a power spectrum: CTF(gx, gy)^2 over the
// frequency plane, envelope included, as grey levels.
//
// Pixels and frequencies. The picture is W x H pixels, column i from the left, row j from
// the top (the order in which picture files store rows). Pixel (i, j) stands for the
// frequency at its centre,
//   gx = (i + 1/2 - W/2) * gEdge / R,   gy = (H/2 - (j + 1/2)) * gEdge / R,   R = min(W, H)/2,
// so zero frequency is the picture's centre, gy grows upwards as the picture is seen, the
// pixels are square, and the middle of each nearer edge (every edge of a square picture)
// lies at gEdge. Mirrored pixels (i and W-1-i, j and H-1-j) stand for exactly opposite
// frequencies.
//
// Astigmatism. At azimuth theta = atan2(gy, gx), counted counter-clockwise from +x as the
// picture is seen, the defocus is df + (DZ / 2) cos(2 (theta - angle)): df + DZ/2 along the
// angle, df - DZ/2 across it.
//
// Grey. ByteLevel(T * T / 4): the linear map of T*T from 0..4 onto 0..255, rounded to the
// nearest level.
#pragma once

#include <cstdint>
#include <vector>

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/graph_kinds.h"

// Sizes of at least 1 pixel; the caller refuses others.
struct ThonLayout {
    int width = 512;
    int height = 512;
    double gEdge = 0; // nm^-1 at the middle of the nearer edges: the graph's highest frequency
};

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey; // row by row, row 0 at the top
};

struct FrequencyPoint {
    double gx;
    double gy;
};

FrequencyPoint ThonPixelFrequency(const ThonLayout& layout, int column, int row);
// The defocus of the frequency (gx, gy) with the extension's astigmatism about df.
double AzimuthDefocus(const CtfExtension& extension, double df, double gx, double gy);

// The square display's samples E^2 S^2 of every pixel (a quarter of T * T), row by row, row 0
// at the top: what the picture's grey levels stand for.
std::vector<double> ComputeThonSamples(const CtfCoefficients& c, const CtfExtension& extension,
                                       CtfKind kind, double df, const ThonLayout& layout);
GreyPicture ComputeThonPicture(const CtfCoefficients& c, const CtfExtension& extension,
                               CtfKind kind, double df, const ThonLayout& layout);
