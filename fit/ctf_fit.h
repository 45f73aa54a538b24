// The CTF of a micrograph from its average power spectrum (fit/tile_power.h).
//
// The spectrum is prepared once (fit/ring_band.h: the centre inside settings.spacingLowNm
// and everything beyond the box's Nyquist ring masked, the smooth background filtered off);
// an exhaustive search on the rotational average over the defocus range (and the phase
// range when searchPhaseShift) finds the few best mean defoci; from each, a grid over the
// astigmatism and a downhill simplex on the 2-D spectrum refine the mean defocus, the
// astigmatism and its angle (and the phase shift) over the bins up to settings.spacingHighNm.
// With the phase shift searched, the last refinements compare the power itself with the
// rings' envelope times S^2, the envelope measured under the fit so far
// (fit/ring_envelope.h), in a few rounds: a steep envelope, as a specimen's low-frequency
// power makes it, would otherwise draw a wide ring near focus towards the low frequencies
// and trade the defocus against the phase shift.
// The astigmatism is free up to its tolerance (settings.astigmatismToleranceNm, or the default
// below) and restrained beyond it, so that weak rings cannot buy a better score with an
// implausible one.
//
// The model (fit/fit_model.h) uses the exact relativistic wavelength, not the window's
// rounded constant: the results go to pipelines that compute with the exact value.
//
// Conventions of the result (fit/fit_types.h): a positive defocus is an underfocus; U >= V;
// the angle is that of U in the spectrum, counter-clockwise from the image's +x towards its
// +y (its rows, in the order they are stored), in [0, 180) degrees; the phase shift in
// [0, 180) degrees, the period of the power spectrum.
#pragma once

#include "fit/fit_types.h"

// The astigmatism U - V that is free of restraint when the settings leave it at 0: 20 % of
// the mean defocus, but at least 500 nm, more than an aligned microscope leaves.
double DefaultAstigmatismTolerance(double meanDefocusNm);

// The per-ring agreement (FitResult::ringAgreement) the fit resolution needs.
constexpr double RingAgreementThreshold = 0.2;

// Throws std::invalid_argument when the spectrum or the settings cannot be fitted (no pixel
// size, an empty defocus range, a resolution range that holds too few frequencies).
//
// FitResult::score is the cosine of the filtered spectrum with the filtered model over the
// fitted band, in [-1, 1]; confident is false when that score is not clearly above what
// noise alone reaches in the search, or when the rings agree over less than a ring and a half.
// measuredAverage and modelAverage are the filtered rotational averages (the model scaled to
// the data by least squares), 0 outside [spacingLowNm, Nyquist); diagnostic holds the
// filtered spectrum for kx < 0 and the model, scaled to the data's RMS, for kx >= 0, in the
// layout of PowerSpectrum::values, 0 where nothing was compared.
FitResult FitCtf(const PowerSpectrum& spectrum, const FitSettings& settings);
