/*
 * Evaluates the scattering model at s values and prepares measured data for comparison with it.
 * modelValue is the single point of evaluation: it turns s into 2θ, multiplies the intensity from
 * the owned ScatteringModel by the optional absorption, gradient and slit factors, and returns a
 * log10 value. calculateFitCurve walks forEachGridPoint's grid with it, and
 * calculateDeviationCurve compares it with measured points. On the data side, convertRawData
 * brings raw data to 2θ in degrees and linear intensity. correctMeasuredData expects that form,
 * corrects position, then intensity, and converts the result to (s, log10 I).
 */
#include "DataCalculations.h"

#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ScatteringModel.h"

#include <algorithm>
#include <cmath>

namespace {
const double pi = 3.141592653589793;
const double radiansPerDegree = 0.017453292519943295;            // π / 180
const double degreesTwoThetaPerRadianTheta = 114.59155902616465; // 360 / π: 2θ in degrees from θ in radians

// The nominal angle grid of the "D2thtx" correction: 10° plus 0.25° per point.
const double d2thtxFirstAngle = 10.0;
const double d2thtxAngleStep = 0.25;

// Reads the val component of a parameter row; every model quantity below is taken through it.
double val(const ParameterSet* parameters, int row)
{
    return parameters->get(row, ParameterComponent::val);
}
} // namespace

// The model is created here from the data folder and deleted in the destructor.
DataCalculations::DataCalculations(QString dataFolder, QWidget* dialogParent, QObject* parent)
    : QObject(parent), dialogParent(dialogParent), model(new ScatteringModel(dataFolder))
{
}

DataCalculations::~DataCalculations()
{
    delete model;
}

// θ in radians is π·2θ/360. Example: d·mue = 0.1 at 2θ = 60° gives sin θ = 0.5 and exp(−0.4) ≈
// 0.670, so the factor is ≈ 0.330; at d = 0 the factor is 0.
double DataCalculations::absorptionFactor(double twoTheta, double d, double mue)
{
    return 1 - std::exp(-2 * d * mue / std::sin(pi * twoTheta / 360));
}

double DataCalculations::gradientFactor(double g, double s)
{
    return std::exp(g * s);
}

// sin θ follows from s = 2 sin θ / λ, and alpha is in degrees; the denominator is negative while θ
// is below alpha/2 and zero at θ = alpha/2.
double DataCalculations::fixedSlitLengthRatio(double r, double alpha, double L, double lambda, double s)
{
    const double sinTheta = 0.5 * lambda * s;
    const double a = alpha * pi / 180;
    const double sinHalfA = std::sin(a / 2);
    return r * sinTheta * std::sin(a) / (L * (sinTheta * sinTheta - sinHalfA * sinHalfA));
}

double DataCalculations::modelValue(const ParameterSet* parameters, double s, double lambda, bool useA,
                                    double d, bool useGradient, bool useCorrAutoColl, double r,
                                    double divergenceAngle, double irradiatedLength, bool useQ,
                                    double b) const
{
    using namespace ModelParameter;
    // Inverts s = 2 sin θ / λ. Example: λ = 1.5406 Å and s = 0.5 1/Å give sin θ = 0.385, θ ≈
    // 0.3952 rad and 2θ ≈ 45.28°; a λ·s/2 above 1 makes asin, and so the whole value, NaN.
    const double twoTheta = std::asin(lambda * s * 0.5) * degreesTwoThetaPerRadianTheta;
    const double A = useA ? absorptionFactor(twoTheta, d, val(parameters, mue_ab)) : 1;
    const double G = useGradient ? gradientFactor(val(parameters, g), s) : 1;
    // C is the reciprocal of the slit ratio, so where the ratio's denominator is zero the ratio is
    // infinite and C becomes 0.
    const double C =
        useCorrAutoColl ? 1 / fixedSlitLengthRatio(r, divergenceAngle, irradiatedLength, lambda, s) : 1;
    // Three arguments are formed here rather than read (mu/beta, a3 − da3, nu/alpha); the
    // arguments are positional, so their order must follow totalIntensity's parameter list.
    const double I = model->totalIntensity(
        useQ, b, val(parameters, k), val(parameters, cno), val(parameters, mu),
        val(parameters, mu) / val(parameters, beta), val(parameters, a3) - val(parameters, da3),
        val(parameters, da3), val(parameters, sig3), val(parameters, u3), val(parameters, eta),
        val(parameters, nu), val(parameters, nu) / val(parameters, alpha), val(parameters, lcc),
        val(parameters, sig1), val(parameters, q), val(parameters, cN), val(parameters, cO),
        val(parameters, dan), s, lambda);
    // const1 is added to the corrected intensity before the logarithm and const2 after it; a sum
    // at or below zero gives −inf or NaN.
    return std::log10(val(parameters, const1) + I * (C * (A * G))) + val(parameters, const2);
}

void DataCalculations::calculateFitCurve(QVector<QPointF>* out, ParameterSet* parameters, double sMin,
                                         double sMax, int thinning, double lambda, bool useA, double d,
                                         bool useGradient, bool useCorrAutoColl, double r,
                                         double divergenceAngle, double irradiatedLength, bool useQ, double b)
{
    // Cleared first, so a range without finite ends leaves an empty curve.
    out->clear();
    // A range without finite ends has no grid; a thinning below 1 would not advance.
    if (!std::isfinite(sMin) || !std::isfinite(sMax))
        return;
    // Taking the grid from forEachGridPoint keeps the curve's s values identical to the keys of
    // template files.
    forEachGridPoint(sMin, sMax, thinning, [&](double s) {
        out->append(QPointF(s, modelValue(parameters, s, lambda, useA, d, useGradient, useCorrAutoColl, r,
                                          divergenceAngle, irradiatedLength, useQ, b)));
    });
}

void DataCalculations::forEachGridPoint(double sMin, double sMax, int thinning,
                                        const std::function<void(double)>& visit)
{
    // A thinning below 1 would not advance.
    const double step = std::max(thinning, 1) * gridStep;
    // s is a running sum, not sMin + i × step: the two differ in the last bits, and
    // the template files hold their points under keys written from the running sum.
    int count = 0;
    // Example: sMin 0.1, sMax 0.105 and thinning 2 give step 0.002, so the loop visits 0.1, 0.102
    // and 0.104, and 0.105 follows below; with sMin above sMax the loop visits nothing.
    for (double s = sMin; s <= sMax && count < maxCurvePoints; s += step, ++count)
        visit(s);
    // Closes the curve at sMax even when the last step overshoots it; a running sum that lands
    // exactly on sMax visits that value a second time.
    visit(sMax);
}

void DataCalculations::calculateDeviationCurve(QVector<QPointF>* out, const QVector<QPointF>* measured,
                                               ParameterSet* parameters, double lambda, bool useA, double d,
                                               bool useGradient, bool useCorrAutoColl, double r,
                                               double divergenceAngle, double irradiatedLength, bool useQ,
                                               double b)
{
    out->clear();
    // One output point per measured point, in the same order.
    out->reserve(measured->size());
    for (const QPointF& point : *measured) {
        const double model = modelValue(parameters, point.x(), lambda, useA, d, useGradient, useCorrAutoColl,
                                        r, divergenceAngle, irradiatedLength, useQ, b);
        // The percentage is relative to the model's log10 value, not to the intensity, so it grows
        // without bound where that value is near 0.
        out->append(QPointF(point.x(), 100 * (point.y() - model) / model));
    }
}

void DataCalculations::convertRawData(QVector<QPointF>* data, int xFormat, int yFormat, double lambda)
{
    for (QPointF& point : *data) {
        // Any other xFormat leaves x unchanged, and any yFormat other than Log10 leaves y
        // unchanged.
        if (xFormat == RawXFormat::SPerNanometre) {
            const double s = point.x() / 10; // 1/nm to 1/Å
            // Example: 5 1/nm becomes 0.5 1/Å, which is 2θ ≈ 45.28° at λ = 1.5406 Å.
            point.setX(std::asin(s * lambda * 0.5) * degreesTwoThetaPerRadianTheta);
        } else if (xFormat == RawXFormat::SPerAngstrom) {
            point.setX(std::asin(lambda * point.x() * 0.5) * degreesTwoThetaPerRadianTheta);
        }
        if (yFormat == RawYFormat::Log10)
            point.setY(std::pow(10.0, point.y()));
    }
}

double DataCalculations::coth(double x)
{
    return std::cosh(x) / std::sinh(x);
}

double DataCalculations::positionShiftDz(double a, double b, double twoTheta)
{
    const double theta = twoTheta / 2 * radiansPerDegree;
    const double u = 2 * b / std::sin(theta);
    // Called with a = r·mue and b = d·mue. The factor 1 − u/(eᵘ − 1) tends to 1 for thick samples,
    // leaving sin 2θ / (2a) in radians, and tends to 0 as the thickness goes to 0; the 180/π
    // factor gives the shift in degrees.
    return (1 - u / (std::exp(u) - 1)) * std::sin(twoTheta * radiansPerDegree) / (2 * a) * 180 / pi;
}

double DataCalculations::positionShiftD2thtx(double R, double mue, double t, int index)
{
    // The point's own x is not used: its index gives the nominal angle, so index 4 gives T = 11°,
    // and the result replaces x with T plus the shift.
    const double T = d2thtxFirstAngle + d2thtxAngleStep * index;
    const double theta = T / 2 * radiansPerDegree;
    const double sinTheta = std::sin(theta);
    return T + (std::cos(theta) * 180 / (pi * R * mue)) *
                   (sinTheta + mue * t - mue * t * coth(mue * t / sinTheta));
}

double DataCalculations::lambertBeerFactor(double d, double mue, double twoTheta)
{
    return std::exp(2 * d * mue / std::sin(twoTheta / 2 * radiansPerDegree));
}

double DataCalculations::pragmaticFactor(double p, double twoTheta)
{
    return std::exp(-p * twoTheta * twoTheta);
}

void DataCalculations::correctMeasuredData(QVector<QPointF>* out, const QVector<QPointF>* raw,
                                           bool corrPosition, int corrPositionMethod, bool corrIntensity,
                                           int corrIntensityMethod, ParameterSet* parameters, double r,
                                           double d, double lambda, QVector<QPointF>* whole, double plotMinX,
                                           double plotMaxX)
{
    using namespace ModelParameter;
    *out = *raw;

    if (corrPosition) {
        for (int i = 0; i < out->size(); ++i) {
            QPointF& point = (*out)[i];
            // mue is read anew for each point, but it is the same value for all of them.
            const double mue = val(parameters, mue_ab);
            // Dz adds a shift to the measured angle, while D2thtx replaces the angle with one
            // computed from the index i, counted from the first raw point; any other method leaves
            // x as it is.
            if (corrPositionMethod == PositionCorrectionMethod::Dz)
                point.setX(point.x() + positionShiftDz(r * mue, d * mue, point.x()));
            else if (corrPositionMethod == PositionCorrectionMethod::D2thtx)
                point.setX(positionShiftD2thtx(val(parameters, R), mue, val(parameters, t), i));
        }
    }

    // This runs after the position correction, so both intensity factors see the corrected 2θ.
    if (corrIntensity) {
        for (QPointF& point : *out) {
            if (corrIntensityMethod == IntensityCorrectionMethod::LambertBeer)
                point.setY(point.y() * lambertBeerFactor(d, val(parameters, mue_ab), point.x()));
            else if (corrIntensityMethod == IntensityCorrectionMethod::Pragmatic)
                point.setY(point.y() * pragmaticFactor(val(parameters, p), point.x()));
        }
    }

    // Converts (2θ in degrees, linear I) to s = 2 sin θ / λ and log10 I; intensities at or below
    // zero give −inf or NaN.
    for (QPointF& point : *out)
        point = QPointF(2 * std::sin(point.x() * 0.5 * radiansPerDegree) / lambda, std::log10(point.y()));

    *whole = *out;

    // Keep the points within the plot range, in order, in one pass; a point
    // whose x is not a number is not outside the range and stays.
    auto outside = [&](const QPointF& point) { return point.x() < plotMinX || point.x() > plotMaxX; };
    out->erase(std::remove_if(out->begin(), out->end(), outside), out->end());
}
