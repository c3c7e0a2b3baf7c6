#ifndef CUBICSPLINE_H
#define CUBICSPLINE_H

#include <vector>

// Natural cubic spline through tabulated points: second derivative zero at both ends. Outside the
// table the cubic of the first or last interval is continued (no clamping), because the tables end
// where the curves are still smooth and a flat continuation would put a kink into the model.
// The second derivatives are solved once, in the constructor; value() only reads, so one spline may be
// evaluated from several threads at once.
class CubicSpline
{
public:
    CubicSpline() = default;
    // Needs at least two points with strictly ascending x; otherwise the spline is invalid and every
    // value is NaN.
    CubicSpline(std::vector<double> x, std::vector<double> y);

    bool isValid() const { return valid; }
    int size() const { return static_cast<int>(xs.size()); }
    double value(double x) const;

    // Why a point list cannot carry a spline, or an empty text when it can.
    static const char* problemWith(const std::vector<double>& x, const std::vector<double>& y);

private:
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> secondDerivatives;
    bool valid = false;
};

#endif
