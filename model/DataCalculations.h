#ifndef DATACALCULATIONS_H
#define DATACALCULATIONS_H

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

#include <functional>

class ParameterSet;
class ScatteringModel;
class QWidget;

// Turns a parameter table and the measurement settings into curves (model
// curve, deviation curve) and brings measured data into the form that is
// compared with the model: s in 1/Å against log10 intensity.
class DataCalculations : public QObject
{
    Q_OBJECT

public:
    DataCalculations(QString dataFolder, QWidget* dialogParent, QObject* parent = nullptr);
    ~DataCalculations() override;

    // The model curve from sMin to sMax in steps of thinning × 0.001 1/Å, closed by a point at sMax.
    void calculateFitCurve(QVector<QPointF>* out, ParameterSet* parameters, double sMin, double sMax,
                           int thinning, double lambda, bool useA, double d, bool useGradient,
                           bool useCorrAutoColl, double r, double divergenceAngle, double irradiatedLength,
                           bool useQ, double b);
    // 100 (measured − model) / model of the log10 values, at every measured point.
    void calculateDeviationCurve(QVector<QPointF>* out, const QVector<QPointF>* measured,
                                 ParameterSet* parameters, double lambda, bool useA, double d,
                                 bool useGradient, bool useCorrAutoColl, double r, double divergenceAngle,
                                 double irradiatedLength, bool useQ, double b);
    // The model's log10 value at one s, with the chosen instrument factors.
    double modelValue(const ParameterSet* parameters, double s, double lambda, bool useA, double d,
                      bool useGradient, bool useCorrAutoColl, double r, double divergenceAngle,
                      double irradiatedLength, bool useQ, double b) const;

    // Raw data to 2θ in degrees and linear intensity, in place.
    void convertRawData(QVector<QPointF>* data, int xFormat, int yFormat, double lambda);
    // Corrects a copy of the raw data, converts it to (s, log10 I), leaves the whole
    // corrected curve in whole (replacing its content) and cuts out to the plot range.
    void correctMeasuredData(QVector<QPointF>* out, const QVector<QPointF>* raw, bool corrPosition,
                             int corrPositionMethod, bool corrIntensity, int corrIntensityMethod,
                             ParameterSet* parameters, double r, double d, double lambda,
                             QVector<QPointF>* whole, double plotMinX, double plotMaxX);

    static double absorptionFactor(double twoTheta, double d, double mue);
    static double gradientFactor(double g, double s);
    static double fixedSlitLengthRatio(double r, double alpha, double L, double lambda, double s);

    static double positionShiftDz(double a, double b, double twoTheta);
    static double positionShiftD2thtx(double R, double mue, double t, int index);
    static double lambertBeerFactor(double d, double mue, double twoTheta);
    static double pragmaticFactor(double p, double twoTheta);
    static double coth(double x);

    // The most points a model curve gets, whatever range and thinning it is asked for.
    static const int maxCurvePoints = 1000000;
    // 1/Å, the model curve's step at thinning 1.
    static constexpr double gridStep = 0.001;

    // Visits the s values of a model curve from sMin to sMax: sMin, then steps of
    // thinning × gridStep while s <= sMax (at most maxCurvePoints of them), then sMax
    // itself. The template files keep their curve under keys made from these s values,
    // so the writer and the reader of a template both take their grid from here.
    static void forEachGridPoint(double sMin, double sMax, int thinning,
                                 const std::function<void(double)>& visit);

    QWidget* dialogParent;
    ScatteringModel* model;
};

#endif
