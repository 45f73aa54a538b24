// The description of a drawn curve, by which compare checks its axes and zoom redraws it.
#pragma once

#include "ctf/graph_state.h"

// Stores the working curve of the graph's kind: the kind, coefficients, its horizontal range
// and defocus or frequency, the vertical range, and the scale its values are drawn on.
void SaveCurveSnapshot(CurveSnapshot& snapshot, ValueScale scale);
// Loads the same fields back as the working curve.
void LoadCurveSnapshot(const CurveSnapshot& snapshot);
