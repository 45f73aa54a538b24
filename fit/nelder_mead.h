// The downhill simplex: a minimum of a function of a few parameters with no derivatives.
#pragma once

#include <functional>
#include <vector>

using Objective = std::function<double(const std::vector<double>&)>;

// From start, with the first simplex spanning steps; stops when the simplex's values differ
// by less than tolerance, or after maxEvaluations.
std::vector<double> MinimiseNelderMead(const Objective& f, const std::vector<double>& start,
                                       const std::vector<double>& steps, double tolerance,
                                       int maxEvaluations);
