#ifndef HYPERGEOMETRIC2F1_H
#define HYPERGEOMETRIC2F1_H

#include <complex>

// The Gauss hypergeometric function 2F1(a, b; c; z) for real a, b, c and complex z, principal branch
// (cut along [1, infinity), continuous from below there), in double precision.
//
// Near the origin it sums the power series. Elsewhere it continues the solution of the hypergeometric
// differential equation
//     z (1 - z) F'' + (c - (a + b + 1) z) F' - a b F = 0
// to z by a chain of Taylor expansions, each about the last point reached, whose coefficients follow from
// the equation by a three-term recurrence. The chain starts near the origin (power series), or, for
// |z| > 1 with a - b not an integer, far out on the ray through z, where the two series in 1/z of the
// expansion about infinity give F and F'. Starting there matters where F is small at large |z| (as for the
// layer profile's a = (j+1)/2, b = (j+2)/2, c = 1): a chain from the origin would lose it in rounding.
// Each step is a small fraction of the distance to the nearest singular point (0 or 1), smaller the larger
// the exponents of the equation, so that the terms of every expansion stay near the size of the result:
// that keeps the rounding at the level of double precision even for a, b around 20, where the series in
// z or 1 - z at moderate distances cancel badly.
//
// No state is kept: the function may be called from several threads at once. Where no value can be
// formed (c a pole, z = 1 with a divergent value, a path that does not converge) the result is NaN.
class Hypergeometric2F1
{
public:
    static std::complex<double> value(double a, double b, double c, std::complex<double> z);
};

#endif
