// The pictures of the extended model, of the first curve as it was just set up.
#pragma once

#include <string>

#include "ctf/ctf_extension.h"
#include "ctfplot/curve_setup.h"
#include "ctfplot/plot_request.h"

// The Thon rings at the readout defocus, 1/Gmax of the G^-1 graph at the edges.
std::string ThonFile(const PlotRequest& request, const CtfExtension& extension,
                     const PictureRanges& ranges);
// The CTF over the DF graph's defocus range and the G^-1 graph's frequencies.
std::string MapFile(const PlotRequest& request, const CtfExtension& extension,
                    const PictureRanges& ranges);
