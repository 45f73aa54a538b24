// How the curves after the compared one are told apart: a colour each, and a legend entry
// under the caption naming the values in which the curve differs from the first.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "ctfplot/curve_result.h"
#include "picture/graph_picture.h"
#include "render/curves.h"

// The pens of curve index (0 the first): the window's for the first two; from the third on,
// the next colour of the 16-colour table that reads on both grids and is not the first two
// curves' (in a 16-colour picture those map to red, blue, dark red and dark blue), with a
// dotted envelope.
CurvePens CurvePensOf(std::size_t index);

// "2: Defocus(nm)=70; B(A^2)=50" for each curve after the first.
std::vector<LegendEntry> LegendEntries(std::span<const CurveResult> curves);
