// The real roots of a x^2 + b x + c = 0, without the cancellation of the school formula.
#pragma once

struct QuadraticRoots {
    int count = 0;    // 0, 1 (a line, a == 0) or 2 (a double root counts twice)
    double root[2]{}; // ascending
};

QuadraticRoots SolveQuadratic(double a, double b, double c);
