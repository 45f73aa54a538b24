// The pictures that a Fourier transform makes: the point-spread function, the simulated
// micrograph and the spectrum of an image file, of the first curve as it was just set up.
#pragma once

#include <string>

#include "ctf/ctf_extension.h"
#include "ctfplot/curve_setup.h"
#include "ctfplot/plane_ctf.h"
#include "ctfplot/plot_request.h"
#include "image/image.h"

// The options that only these pictures read, refused without them. Throws Refusal.
void CheckImageOptions(const PlotRequest& request);

// The first curve's CTF over the plane, from the records SetUpCurve filled.
PlaneCtf FirstCurvePlaneCtf(const CtfExtension& extension);

std::string PsfFile(const PlotRequest& request, const PlaneCtf& ctf, const PictureRanges& ranges);
// The micrograph, refused (Refusal) when the specimen cannot be read or does not fit.
Image SimulatedMicrograph(const PlotRequest& request, const PlaneCtf& ctf);
// The spectrum picture, the model drawn when the first curve was given instrument values.
std::string SpectrumFile(const PlotRequest& request, const PlaneCtf& ctf);
