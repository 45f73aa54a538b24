/*
 * Solves the quadratic by adding two terms of equal sign to get one root, then takes the other
 * from the product of the roots, c / a. For x^2 - 3x + 2, q is 2, the roots come out as 2 and 1,
 * and the swap orders them.
 */
#include "ctf/quadratic_roots.h"

#include <cmath>
#include <utility>

QuadraticRoots SolveQuadratic(double a, double b, double c) {
    QuadraticRoots r;
    if (a == 0) {
        if (b == 0) return r;
        r.count = 1;
        r.root[0] = -c / b;
        return r;
    }
    const double discriminant = b * b - 4 * a * c;
    // Written as a negation so that a NaN discriminant also yields no roots.
    if (!(discriminant >= 0)) return r;
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    r.count = 2;
    r.root[0] = q / a;
    // q is 0 when b and c are both 0; the double root is then 0 and c / q would be NaN.
    r.root[1] = q != 0 ? c / q : r.root[0];
    if (r.root[1] < r.root[0]) std::swap(r.root[0], r.root[1]);
    return r;
}
