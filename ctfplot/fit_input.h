// A measured fit's values as the first curve's, where the command line gives none of its own.
#pragma once

#include "ctfplot/plot_request.h"

// Reads --from-star or --from-ctffind, keeps the fit for the JSON and puts its voltage, Cs,
// amplitude contrast, mean defocus, astigmatism, angle and phase shift into the first curve
// unless an option gives them. Throws Refusal.
void TakeMeasuredFit(PlotRequest& request);
