// The diagnostic picture of one fit: the background-subtracted spectrum with the fitted model
// over one half, and beneath it the rotational average against the model, with the ring
// agreement and the fit resolution marked, against spacing in Angstrom.
#pragma once

#include <string>

#include "ctffit/canvas.h"
#include "ctffit/micrograph_fit.h"
#include "image/image.h"

Canvas DiagnosticPicture(const MicrographFit& fit);
std::string DiagnosticPng(const MicrographFit& fit);
// The spectrum and model as RELION shows them: box x box floats.
Image DiagnosticImage(const MicrographFit& fit);
