// The extended model at one point. For the phase CTF
//   S = sqrt(1 - W^2) * sin(chi + phi) + W * cos(chi + phi)
// takes the place of sin(chi); the amplitude CTF stays cos(chi) (W and phi are refused with
// it). The envelope Ej * Ed is multiplied by the B-factor's Eb before the value scale is
// applied, so the squared display holds Eb^2 and S^2. Astigmatism is not seen here: the
// caller passes the defocus of the point (the mean one for every 1-D result).
#pragma once

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/graph_kinds.h"

// exp(-(B / 100) * g^2 / 4): B in A^2, g in nm^-1 (1 nm^-2 is 1/100 A^-2).
double BFactorEnvelope(double bFactor, double g);
// phi in radians, in [0, 2 pi).
double PhaseShiftRadians(const CtfExtension& extension);

// EvaluateCtf itself, bit for bit, when the extension does not reach the curves.
CtfPoint EvaluateExtendedCtf(const CtfCoefficients& c, const CtfExtension& extension, double g,
                             double df, CtfKind kind, ValueScale scale);
