#include "CubicSpline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

CubicSpline::CubicSpline(std::vector<double> x, std::vector<double> y)
{
    if (*problemWith(x, y) != '\0')
        return;
    xs = std::move(x);
    ys = std::move(y);
    const size_t n = xs.size();
    secondDerivatives.assign(n, 0.0);

    // Continuity of the first derivative at every inner point gives a tridiagonal system for the second
    // derivatives M_i; the natural end conditions fix M_0 = M_(n-1) = 0. Solved by forward elimination
    // and back substitution (the matrix is diagonally dominant, so no pivoting is needed).
    std::vector<double> diagonal(n, 1.0);
    std::vector<double> rightSide(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i) {
        const double hLeft = xs[i] - xs[i - 1];
        const double hRight = xs[i + 1] - xs[i];
        diagonal[i] = 2.0 * (hLeft + hRight);
        rightSide[i] = 6.0 * ((ys[i + 1] - ys[i]) / hRight - (ys[i] - ys[i - 1]) / hLeft);
        if (i > 1) {
            const double factor = hLeft / diagonal[i - 1];
            diagonal[i] -= factor * hLeft;
            rightSide[i] -= factor * rightSide[i - 1];
        }
    }
    for (size_t i = n - 2; i >= 1; --i) {
        const double hRight = xs[i + 1] - xs[i];
        const double next = (i + 2 < n) ? secondDerivatives[i + 1] : 0.0;
        secondDerivatives[i] = (rightSide[i] - hRight * next) / diagonal[i];
    }
    valid = true;
}

const char* CubicSpline::problemWith(const std::vector<double>& x, const std::vector<double>& y)
{
    if (x.size() != y.size())
        return "x and y counts differ";
    if (x.size() < 2)
        return "fewer than two points";
    for (size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return "a value is not a finite number";
        if (i > 0 && !(x[i] > x[i - 1]))
            return "the x values do not ascend";
    }
    return "";
}

double CubicSpline::value(double x) const
{
    if (!valid)
        return std::numeric_limits<double>::quiet_NaN();

    // Interval [x_i, x_(i+1)] by bisection; below the first or above the last point the end interval's
    // cubic is used as it stands.
    const auto upper = std::upper_bound(xs.begin(), xs.end(), x);
    const long last = static_cast<long>(xs.size()) - 2;
    const long i = std::clamp(static_cast<long>(upper - xs.begin()) - 1, 0L, last);

    const double h = xs[i + 1] - xs[i];
    const double a = (xs[i + 1] - x) / h;
    const double b = (x - xs[i]) / h;
    return a * ys[i] + b * ys[i + 1] +
           ((a * a * a - a) * secondDerivatives[i] + (b * b * b - b) * secondDerivatives[i + 1]) * h * h /
               6.0;
}
