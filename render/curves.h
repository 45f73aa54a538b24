// The sampled envelope and CTF, clipped to the plot band.
#pragma once

#include "platform/platform.h"

struct CurvePens {
    COLORREF envelope;
    COLORREF ctf;
    int envelopeStyle = PS_SOLID;
};

// The window's pens: the first curve's, or the darker ones of a compared curve.
CurvePens WindowCurvePens(bool compared);

// The curves in the given pens. The linear display mirrors the envelope below zero unless
// mirroredEnvelope is false (a display of |T| has no negative half).
void DrawCurvesWith(HDC dc, const CurvePens& pens, bool mirroredEnvelope = true);
// The curves as the window draws them: the pens of the compare mode.
void DrawCurves(HDC dc);
