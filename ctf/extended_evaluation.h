// The extended model at one point. In this program's sign of chi (a positive defocus is an
// underfocus, where sin(chi) is negative at low frequency) the phase CTF's sin(chi) becomes
//   S = sqrt(1 - W^2) * sin(chi - phi) - W * cos(chi - phi)   ( = sin(chi - phi - asin W) ),
// so that the amplitude contrast W adds to the contrast of an underfocus (S = -W at g = 0) and
// a phase plate's +90 degrees at focus gives S = -1 at low g, the same sign. W = 0 and
// phi = 0 give sin(chi) itself. The amplitude CTF stays cos(chi) (W and phi are refused with
// it). The envelope Ej * Ed is multiplied by the B-factor's Eb before the value scale is
// applied, so the squared display holds Eb^2 and S^2. Astigmatism is not seen here: the
// caller passes the defocus of the point (the mean one for every 1-D result).
#pragma once

#include "ctf/ctf_evaluation.h"
#include "ctf/ctf_extension.h"
#include "ctf/graph_kinds.h"

// exp(-(B / 100) * g^2 / 4): B in A^2, g in nm^-1 (1 nm^-2 is 1/100 A^-2).
double BFactorEnvelope(double bFactor, double g);
// S = sineWeight * sin(chi) - cosineWeight * cos(chi): the weights are the cosine and the sine
// of phi + asin W, with phi's sine and cosine exact at multiples of 90 degrees, so that a
// half turn gives -sin(chi) and a quarter turn -cos(chi) exactly.
struct PhaseWeights {
    double sineWeight = 1;
    double cosineWeight = 0;
};
PhaseWeights ExtendedPhaseWeights(const CtfExtension& extension);
double ExtendedPhaseSine(double chi, const PhaseWeights& weights);

// The specimen thickness t spreads the defocus over its depth; the squared CTF, averaged over
// it, becomes 1/2 (1 - sinc(xi) cos 2a) = (1 - sinc(xi)) / 2 + sinc(xi) s^2 with s the CTF's
// sin(a) (or cos(chi) for the amplitude CTF) and xi = pi lambda g^2 t. The linear display has
// no such form (its callers refuse t there); t = 0 gives s^2 itself.
double ThicknessSquare(double s, double xi);

// EvaluateCtf itself, bit for bit, when the extension does not reach the curves.
CtfPoint EvaluateExtendedCtf(const CtfCoefficients& c, const CtfExtension& extension, double g,
                             double df, CtfKind kind, ValueScale scale);
// The same with the extension's weights worked out once, for the loops over many points.
CtfPoint EvaluateExtendedCtf(const CtfCoefficients& c, const CtfExtension& extension,
                             const PhaseWeights& weights, double g, double df, CtfKind kind,
                             ValueScale scale);

// The extended phase CTF of a plain set of values, for a caller that holds no window state
// (the estimator). It is S above, between -1 and 1: no envelope and no factor 2 (the CSV's
// and the graph's T is 2 E S). At W = 0 and phi = 0 it is sin(chi) bit for bit, and it is
// bit for bit the S that EvaluateExtendedCtf multiplies by its envelope.
struct PhaseCtfModel {
    double wavelength = 0;        // lambda, nm
    double csNm = 0;              // Cs, nm (1 mm is 10^6 nm)
    double amplitudeContrast = 0; // W, 0 <= W < 1
    double phaseShiftDegrees = 0; // phi, degrees, any value (whole turns drop exactly)
};
// S at spacing frequency g (nm^-1) and defocus df (nm, positive for an underfocus): for an
// astigmatic spectrum pass the defocus of the azimuth (AzimuthDefocus).
double PhaseCtfValue(const PhaseCtfModel& model, double g, double df);
