// The 401 samples of the graph being drawn, with the extended model.
#pragma once

#include "ctf/ctf_extension.h"
#include "ctf/graph_kinds.h"

// Fills GraphState's samples as SampleCurve does. When the extension does not reach the
// curves this is SampleCurve itself, so the samples are the plain model's bit for bit.
void SampleExtendedCurve(const CtfExtension& extension, CtfKind kind, ValueScale scale);
