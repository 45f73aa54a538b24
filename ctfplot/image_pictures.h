// The pictures that a Fourier transform makes: the point-spread function, the simulated
// micrograph and the spectrum of an image file, of the first curve as it was just set up.
#pragma once

#include <string>

#include "ctf/ctf_extension.h"
#include "ctf/plane_ctf.h"
#include "ctfplot/curve_setup.h"
#include "ctfplot/plot_request.h"
#include "image/image.h"

// The options that only these pictures read, refused without them. Throws Refusal.
void CheckImageOptions(const PlotRequest& request);

// The first curve's CTF over the plane, from the records SetUpCurve filled.
PlaneCtf FirstCurvePlaneCtf(const CtfExtension& extension);

std::string PsfFile(const PlotRequest& request, const PlaneCtf& ctf, const PictureRanges& ranges);
// The micrograph, refused (Refusal) when the specimen cannot be read or does not fit.
Image SimulatedMicrograph(const PlotRequest& request, const PlaneCtf& ctf);
// Writes the micrograph by its name: .mrc (float32, the pixel size in the header), .tif or
// .tiff (float32, the pixel size as the resolution) or .png (16-bit grey: the counts as they
// are when they fit, else min..max onto 0..65535, for PNG states no unit). "" when written.
std::string WriteMicrographFile(const std::string& path, const std::string& name,
                                const Image& micrograph);
// The spectrum picture, the model drawn when the first curve was given instrument values.
std::string SpectrumFile(const PlotRequest& request, const PlaneCtf& ctf);
