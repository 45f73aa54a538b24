// How a graph command turns the accepted parameters into the axes of its graph: the
// coefficients, the rounded horizontal range, the vertical range of the value scale, the
// CTF kind of the first or compared curve, and for a compare the first graph's axes.
#pragma once

#include "ctf/graph_kinds.h"

// The curve is drawn as kind on scale; comparing lays it over the first graph.
void PrepareInverseFrequencyRanges(CtfKind kind, ValueScale scale, bool comparing);
void PrepareDefocusRanges(CtfKind kind, ValueScale scale, bool comparing);

// Two significant digits, rounded so that the result is never below x (up) or never
// above x (down): the ends of a defocus range and of a zoomed range move outwards.
double OutwardUp(double x);
double OutwardDown(double x);
