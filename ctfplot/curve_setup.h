// One curve's options put into the program's records and checked as the graph dialog, the
// graph command and Compare Mode check them, up to the prepared ranges of the graph state.
#pragma once

#include <cstddef>

#include "ctfplot/plot_request.h"

// The checks of the request as a whole: options of the other graph kind, --scherzer with
// --defocus. Throws Refusal.
void CheckCurveOptions(const PlotRequest& request);
// The first curve starts from the start-up values, a compared one from the first curve.
// The first graph must have been drawn before a compared curve is set up. Throws Refusal.
void SetUpCurve(const PlotRequest& request, std::size_t index);
