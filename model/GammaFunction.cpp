#include "GammaFunction.h"

#include <cmath>
#include <limits>

namespace {
const double pi = 3.141592653589793;
const double halfLogTwoPi = 0.9189385332046727; // ln(2 pi) / 2

// Below this the argument is raised by the recurrence Gamma(x + 1) = x Gamma(x) before Stirling's series
// is used; from here on the series' first seven corrections leave an error below 1e-17.
const double stirlingThreshold = 20.0;

// Stirling's asymptotic series: ln Gamma(x) = (x - 1/2) ln x - x + ln(2 pi)/2 + sum B_2k / (2k (2k - 1)
// x^(2k-1)), B_2k the Bernoulli numbers.
double stirlingLogGamma(double x)
{
    static const double bernoulliTerms[] = {1.0 / 12.0,   -1.0 / 360.0,      1.0 / 1260.0, -1.0 / 1680.0,
                                            1.0 / 1188.0, -691.0 / 360360.0, 1.0 / 156.0};
    const double inverseSquare = 1.0 / (x * x);
    double power = 1.0 / x;
    double correction = 0.0;
    for (double coefficient : bernoulliTerms) {
        correction += coefficient * power;
        power *= inverseSquare;
    }
    return (x - 0.5) * std::log(x) - x + halfLogTwoPi + correction;
}
} // namespace

double GammaFunction::logGamma(double x)
{
    if (!(x > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(x))
        return x;
    double product = 1.0;
    while (x < stirlingThreshold) {
        product *= x;
        x += 1.0;
    }
    return stirlingLogGamma(x) - std::log(product);
}

double GammaFunction::logFactorial(int n)
{
    if (n <= 1)
        return 0.0;
    return logGamma(n + 1.0);
}

double GammaFunction::reciprocalGamma(double x)
{
    if (std::isnan(x))
        return x;
    if (x <= 0.0 && x == std::floor(x))
        return 0.0;
    if (x >= 0.5)
        return std::exp(-logGamma(x));
    // Reflection: 1 / Gamma(x) = sin(pi x) Gamma(1 - x) / pi.
    return std::sin(pi * x) * std::exp(logGamma(1.0 - x)) / pi;
}

double GammaFunction::logAbsGamma(double x)
{
    if (x > 0.0 || std::isnan(x))
        return logGamma(x);
    if (x == std::floor(x))
        return std::numeric_limits<double>::quiet_NaN();
    // Reflection: |Gamma(x)| = pi / (|sin(pi x)| Gamma(1 - x)).
    return std::log(pi / std::fabs(std::sin(pi * x))) - logGamma(1.0 - x);
}

double GammaFunction::gammaSign(double x)
{
    if (x > 0.0)
        return 1.0;
    if (x == std::floor(x) || std::isnan(x))
        return std::numeric_limits<double>::quiet_NaN();
    // Gamma changes sign at every pole: negative on (-1, 0), positive on (-2, -1), ...
    return std::fmod(std::floor(x), 2.0) == 0.0 ? 1.0 : -1.0;
}
