// The power spectrum of a micrograph as a picture: the average of half-overlapping tile
// spectra, log-scaled, zero frequency in the centre, +gy upwards as seen (the file's rows
// run upwards, as MRC viewers show them), with the model's Thon rings over the left half.
#pragma once

#include <optional>

#include "ctf/plane_ctf.h"
#include "ctf/thon_picture.h"
#include "fit/fit_types.h"

// Grey: the logarithm of the spectrum from its 0.5th to its 99.5th percentile onto black to
// white, zero frequency left out (it holds the mean). With a model, the columns left of the
// centre show the model's T * T / 4 (0..1 onto black to white) at the spectrum's pixel size.
GreyPicture SpectrumPicture(const PowerSpectrum& spectrum, const std::optional<PlaneCtf>& model);
