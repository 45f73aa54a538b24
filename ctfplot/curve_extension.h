// The extended model's values of one curve, checked against the CTF kind it is drawn with.
#pragma once

#include <cstddef>
#include <string>

#include "ctf/ctf_extension.h"
#include "ctfplot/plot_request.h"

// The values given for the curve, the others as the curve before it had them (all zero for
// the first). The amplitude CTF refuses an amplitude contrast or a phase shift given for it,
// and a non-zero one that it would take from the first curve. Throws Refusal.
// A thickness needs the square display (the curve's scale, without --abs) when the curve is
// drawn or sampled into a file. Throws Refusal.
CtfExtension SetUpExtension(const PlotRequest& request, std::size_t index, CtfKind kind,
                            ValueScale scale);
