#include "Hypergeometric2F1.h"

#include "GammaFunction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using Complex = std::complex<double>;

const double roundoff = std::numeric_limits<double>::epsilon();
const Complex notANumber(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());

// Caps that turn a hopeless evaluation into NaN instead of an endless loop.
const int maxSeriesTerms = 10000;
const int maxTaylorTerms = 2000;
const int maxPathSteps = 200000;

struct ValueAndSlope
{
    Complex value;
    Complex slope;
};

// The power series about 0 and its derivative, for |z| well inside the unit circle.
bool seriesAtOrigin(double a, double b, double c, Complex z, ValueAndSlope& out)
{
    Complex term = 1.0; // (a)_k (b)_k / ((c)_k k!) z^k
    Complex value = 0.0;
    Complex slope = 0.0;
    int smallTerms = 0;
    for (int k = 0; k < maxSeriesTerms; ++k) {
        const double ck = c + k;
        if (ck == 0.0)
            return false;
        const double growth = (a + k) * (b + k) / ck; // (k + 1) x ratio of the coefficients
        value += term;
        const Complex slopeTerm = growth * term; // (k + 1) coefficient_(k+1) z^k
        slope += slopeTerm;
        if (term == 0.0) // a or b a non-positive integer: the series ends
            break;
        term *= growth / (k + 1.0) * z;
        const bool shrinking = std::abs(growth / (k + 1.0)) * std::abs(z) < 1.0;
        if (shrinking && std::abs(term) <= roundoff * std::abs(value) &&
            std::abs(slopeTerm) <= roundoff * std::abs(slope)) {
            if (++smallTerms == 2)
                break;
        } else {
            smallTerms = 0;
        }
        if (k + 1 == maxSeriesTerms)
            return false;
    }
    out = {value, slope};
    return true;
}

// Gamma(p1) Gamma(p2) / (Gamma(q1) Gamma(q2)), zero when q1 or q2 is a pole; p1 and p2 must not be poles.
double gammaQuotient(double p1, double p2, double q1, double q2)
{
    if (GammaFunction::reciprocalGamma(q1) == 0.0 || GammaFunction::reciprocalGamma(q2) == 0.0)
        return 0.0;
    const double sign = GammaFunction::gammaSign(p1) * GammaFunction::gammaSign(p2) *
                        GammaFunction::gammaSign(q1) * GammaFunction::gammaSign(q2);
    return sign * std::exp(GammaFunction::logAbsGamma(p1) + GammaFunction::logAbsGamma(p2) -
                           GammaFunction::logAbsGamma(q1) - GammaFunction::logAbsGamma(q2));
}

// One of the two solutions about infinity that make up 2F1 when a - b is not an integer:
// factor (-z)^(-a) 2F1(a, a - c + 1; a - b + 1; 1/z), with its derivative in z.
bool solutionAtInfinity(double factor, double a, double b, double c, Complex z, ValueAndSlope& out)
{
    if (factor == 0.0) {
        out = {0.0, 0.0};
        return true;
    }
    ValueAndSlope inner;
    if (!seriesAtOrigin(a, a - c + 1.0, a - b + 1.0, 1.0 / z, inner))
        return false;
    const Complex power = factor * std::exp(-a * std::log(-z)); // principal branch of (-z)^(-a)
    out.value = power * inner.value;
    out.slope = power * (-a / z * inner.value - inner.slope / (z * z));
    return true;
}

// 2F1 and its derivative from the expansions about infinity (a - b not an integer):
//   2F1(a, b; c; z) = Gamma(c) Gamma(b - a) / (Gamma(b) Gamma(c - a)) (-z)^(-a) 2F1(a, a - c + 1; a - b + 1;
//   1/z)
//                   + Gamma(c) Gamma(a - b) / (Gamma(a) Gamma(c - b)) (-z)^(-b) 2F1(b, b - c + 1; b - a + 1;
//                   1/z).
// Where 2F1 is small at large |z| (a Gamma of the denominators large or a pole) this keeps its relative
// accuracy, which a continuation from the origin cannot.
bool seriesAtInfinity(double a, double b, double c, Complex z, ValueAndSlope& out)
{
    ValueAndSlope first;
    ValueAndSlope second;
    if (!solutionAtInfinity(gammaQuotient(c, b - a, b, c - a), a, b, c, z, first) ||
        !solutionAtInfinity(gammaQuotient(c, a - b, a, c - b), b, a, c, z, second))
        return false;
    out = {first.value + second.value, first.slope + second.slope};
    return true;
}

// One Taylor step of the differential equation from p (where value and slope are known) to p + h.
// With f_k the Taylor coefficients about p, P(t) = p0 + p1 t - t^2 and Q(t) = q0 - (a + b + 1) t the
// coefficients of F'' and F' written in t = z - p, the equation gives
//     p0 (k + 1)(k + 2) f_(k+2) = (k + a)(k + b) f_k - (p1 k + q0)(k + 1) f_(k+1).
// It is run on g_k = f_k h^k, so that the terms summed are those of F(p + h).
bool taylorStep(double a, double b, double c, Complex p, Complex h, ValueAndSlope& state)
{
    const Complex p0 = p * (1.0 - p);
    const Complex p1 = 1.0 - 2.0 * p;
    const Complex q0 = c - (a + b + 1.0) * p;

    Complex previous = state.value;     // g_k
    Complex current = state.slope * h;  // g_(k+1)
    Complex value = previous + current; // sum of g
    Complex scaledSlope = current;      // sum of k g_k, equal to h F'(p + h)
    int smallTerms = 0;
    for (int k = 0; k < maxTaylorTerms; ++k) {
        const Complex next =
            ((k + a) * (k + b) * previous * h * h - (p1 * double(k) + q0) * (k + 1.0) * current * h) /
            (p0 * ((k + 1.0) * (k + 2.0)));
        value += next;
        scaledSlope += (k + 2.0) * next;
        if (std::abs(next) <= roundoff * std::abs(value) &&
            std::abs((k + 2.0) * next) <= roundoff * std::abs(scaledSlope)) {
            if (++smallTerms == 2) {
                state = {value, scaledSlope / h};
                return std::isfinite(value.real()) && std::isfinite(value.imag());
            }
        } else {
            smallTerms = 0;
        }
        previous = current;
        current = next;
    }
    return false;
}

// Value at z = 1 (Gauss): finite only for c - a - b > 0.
Complex valueAtOne(double a, double b, double c)
{
    if (!(c - a - b > 0.0) || !(c > 0.0))
        return notANumber;
    const double logGammas = GammaFunction::logGamma(c) + GammaFunction::logGamma(c - a - b);
    return std::exp(logGammas) * GammaFunction::reciprocalGamma(c - a) *
           GammaFunction::reciprocalGamma(c - b);
}
} // namespace

Complex Hypergeometric2F1::value(double a, double b, double c, Complex z)
{
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(z.real()) ||
        !std::isfinite(z.imag()))
        return notANumber;
    if (c <= 0.0 && c == std::floor(c))
        return notANumber;
    if (z == 0.0)
        return 1.0;
    if (z == 1.0)
        return valueAtOne(a, b, c);
    // On the cut the value is the limit from below; a negative zero imaginary part makes the principal
    // logarithm of -z (about infinity) take that side too.
    if (z.imag() == 0.0 && z.real() > 1.0)
        z = Complex(z.real(), -0.0);

    // The largest exponent of the equation at its singular points 0 (1 - c), 1 (c - a - b) and infinity
    // (a, b) sets how fast the solutions can change relative to the distance to a singular point; steps of
    // about 1 / exponent of that distance keep every Taylor sum free of cancellation.
    const double exponent = std::max({std::abs(a), std::abs(b), std::abs(c - a - b), std::abs(1.0 - c), 1.0});
    const double stepFraction = 0.5 / exponent;
    const double seriesRadius = std::min(0.5, 1.0 / (1.0 + std::abs(a) + std::abs(b)));

    ValueAndSlope state;
    if (std::abs(z) <= seriesRadius) {
        if (!seriesAtOrigin(a, b, c, z, state))
            return notANumber;
        return state.value;
    }

    // The continuation starts where an expansion is accurate: about infinity for |z| > 1 when the expansion
    // there exists (a - b not an integer), otherwise about the origin. Beyond Re z = 1 a path from the
    // origin passes the singular point 1 on the side the principal branch is continuous from (below on
    // the cut).
    Complex waypoints[2];
    int waypointCount = 0;
    Complex point;
    const double infinityRadius =
        std::min(0.5, 1.0 / (1.0 + std::abs(a) + std::abs(a - c + 1.0) + std::abs(b - c + 1.0)));
    if (std::abs(z) > 1.0 && a - b != std::floor(a - b)) {
        waypoints[waypointCount++] = z;
        point = std::abs(z) * infinityRadius >= 1.0 ? z : z / (std::abs(z) * infinityRadius);
        if (!seriesAtInfinity(a, b, c, point, state))
            return notANumber;
    } else {
        if (z.real() > 1.0)
            waypoints[waypointCount++] = Complex(1.0, z.imag() > 0.0 ? 0.5 : -0.5);
        waypoints[waypointCount++] = z;
        point = seriesRadius * waypoints[0] / std::abs(waypoints[0]);
        if (!seriesAtOrigin(a, b, c, point, state))
            return notANumber;
    }

    int steps = 0;
    for (int w = 0; w < waypointCount; ++w) {
        const Complex target = waypoints[w];
        while (point != target) {
            if (++steps > maxPathSteps)
                return notANumber;
            const double reach = stepFraction * std::min(std::abs(point), std::abs(1.0 - point));
            const Complex remaining = target - point;
            const double distance = std::abs(remaining);
            const Complex h = distance <= reach ? remaining : remaining * (reach / distance);
            if (!taylorStep(a, b, c, point, h, state))
                return notANumber;
            point = distance <= reach ? target : point + h;
        }
    }
    return state.value;
}
