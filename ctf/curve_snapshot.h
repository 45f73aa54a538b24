// The description of a drawn curve, by which compare checks its axes and zoom redraws it.
#pragma once

#include "ctf/graph_state.h"

// Stores the working curve of the graph's kind: coefficients, its horizontal range and
// defocus or frequency, and the vertical range.
void SaveCurveSnapshot(CurveSnapshot& snapshot);
// Loads the same fields back as the working curve.
void LoadCurveSnapshot(const CurveSnapshot& snapshot);
