/*
 * Minimises a function without derivatives by moving a simplex of n + 1 points downhill. Each pass
 * replaces the worst point by a reflected, expanded or contracted one, or else shrinks the simplex
 * towards its best. The points and their values change together, so no kept point is evaluated
 * twice. The start must hold at least one parameter, with a step for each.
 */
#include "fit/nelder_mead.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::vector<double> MinimiseNelderMead(const Objective& f, const std::vector<double>& start,
                                       const std::vector<double>& steps, double tolerance,
                                       int maxEvaluations) {
    const std::size_t n = start.size();
    std::vector<std::vector<double>> points(n + 1, start);
    // A zero step would freeze its parameter, since every later point is a weighted combination of
    // these.
    for (std::size_t i = 0; i < n; ++i)
        points[i + 1][i] += steps[i];
    std::vector<double> values(n + 1);
    for (std::size_t i = 0; i <= n; ++i)
        values[i] = f(points[i]);
    int evaluations = int(n + 1);
    std::vector<std::size_t> order(n + 1);

    // With centre 4 and from 2, factor -1 gives 6, -2 gives 8 and 0.5 gives 3.
    auto along = [&](const std::vector<double>& centre, const std::vector<double>& from,
                     double factor) {
        std::vector<double> p(n);
        for (std::size_t k = 0; k < n; ++k)
            p[k] = centre[k] + factor * (from[k] - centre[k]);
        return p;
    };
    // Tested only between passes, so a shrink can overrun the limit by up to n + 1 evaluations.
    while (evaluations < maxEvaluations) {
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
        const std::size_t best = order.front(), worst = order.back(), second = order[n - 1];
        if (std::fabs(values[worst] - values[best]) < tolerance) break;
        std::vector<double> centre(n, 0.0);
        for (std::size_t i = 0; i <= n; ++i)
            if (i != worst)
                for (std::size_t k = 0; k < n; ++k)
                    centre[k] += points[i][k] / double(n);

        std::vector<double> reflected = along(centre, points[worst], -1.0);
        double r = f(reflected);
        ++evaluations;
        if (r < values[best]) {
            std::vector<double> expanded = along(centre, points[worst], -2.0);
            double e = f(expanded);
            ++evaluations;
            points[worst] = e < r ? expanded : reflected;
            values[worst] = std::min(e, r);
        } else if (r < values[second]) {
            points[worst] = reflected;
            values[worst] = r;
        } else {
            // Contract towards the better side: from the reflected point if it beat the worst,
            // otherwise from the worst itself.
            const bool outside = r < values[worst];
            std::vector<double> contracted =
                along(centre, outside ? reflected : points[worst], 0.5);
            double c = f(contracted);
            ++evaluations;
            if (c < std::min(r, values[worst])) {
                points[worst] = contracted;
                values[worst] = c;
            } else {
                // The best point stays put, as the others halve their distance to it.
                for (std::size_t i = 0; i <= n; ++i)
                    if (i != best) {
                        points[i] = along(points[best], points[i], 0.5);
                        values[i] = f(points[i]);
                        ++evaluations;
                    }
            }
        }
    }
    // The last pass may have changed the values after the sort, so the order is stale and the
    // minimum is sought afresh.
    return points[std::size_t(std::min_element(values.begin(), values.end()) - values.begin())];
}
