// The limits of the extended model's options. Each check gives an empty text for a value it
// accepts, else the one-line refusal that names the option and its limit.
#pragma once

#include <string>

#include "ctf/ctf_extension.h"
#include "ctf/graph_kinds.h"

// The range of one value, whatever else is given. NaN and infinities are refused everywhere.
std::string CheckExtensionValue(ExtensionField field, double value);
// Whether an option that was given applies to the CTF kind drawn: the amplitude contrast and
// the phase shift shape the phase CTF only, so the amplitude CTF refuses them even at 0.
std::string CheckExtensionKind(ExtensionField field, CtfKind kind);
// A thickness modulates the squared CTF only: a curve drawn or sampled with one needs the
// square display, not the linear one nor |T|.
std::string CheckThicknessDisplay(double thickness, ValueScale scale, bool absolute);
