/*
 * Checks DataCalculations against its own static factor functions and hand-worked numbers. It
 * covers the fit curve grid, model values, the deviation curve, raw data conversion and the
 * correction of measured data. One DataCalculations and one ParameterSet holding plausible carbon
 * values are created in initTestCase and deleted in cleanupTestCase, and every test shares them.
 * Tests that need other parameter values build their own ParameterSet, so the shared table stays
 * unchanged. correctMeasuredData fills two outputs: the whole converted curve and the part cut to
 * the plot range in s.
 */
#include "DataCalculations.h"
#include "ParameterSet.h"
#include "ProgramParameterSet.h"
#include "ScatteringModel.h"
#include "TestHelpers.h"

#include <QCoreApplication>
#include <QtTest>

#include <cmath>

using namespace ModelParameter;

namespace
{
// Wavelength in Å. With s in 1/Å, the tests use s = 2 sin(θ) / λ.
const double cuKalpha = 1.5418;

// A non-graphitic carbon with every parameter set to a plausible value.
void setCarbon(ParameterSet& table)
{
    // Values are listed in ModelParameter row order.
    const double values[Count] = {0.1,  3,    0.75, 3.44, 0.2, 0.1,  0.05, 1,   10,  0.5, 0.05, 1.42,
                                  0.1,  0.01, 0.02, 0,    1,   0.5,  0.1,  0.2, 2.0, 1e-4, 24, 0.1};
    for (int row = 0; row < Count; ++row)
        table.set(row, ParameterComponent::val, values[row], false);
}
} // namespace

class TestDataCalculations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void gridPoints_data();
    void gridPoints();
    void modelValueWithoutFactorsIsLogOfIntensity();
    void instrumentFactors();
    void deviationFollowsMeasuredPoints();
    void convertRawData_data();
    void convertRawData();
    void sToTwoThetaIsTheProgramsOwnProduct_data();
    void sToTwoThetaIsTheProgramsOwnProduct();
    void correctionsOffConvertAndCut();
    void positionCorrections();
    void intensityCorrections();
    void intensityCorrectionUsesCorrectedAngle_data();
    void intensityCorrectionUsesCorrectedAngle();
    void emptyRawGivesEmptyCurves();

private:
    DataCalculations* calculations = nullptr;
    ParameterSet* table = nullptr;
};

void TestDataCalculations::initTestCase()
{
    // The model is given the data folder beside the test executable.
    calculations = new DataCalculations(QCoreApplication::applicationDirPath() + "/data", nullptr);
    table = new ParameterSet(nullptr);
    setCarbon(*table);
}

void TestDataCalculations::cleanupTestCase()
{
    delete calculations;
    delete table;
}

void TestDataCalculations::gridPoints_data()
{
    QTest::addColumn<double>("sMin");
    QTest::addColumn<double>("sMax");
    QTest::addColumn<int>("thinning");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("lastGridX");
    // With thinning 10 the step is 0.01. The grid 0.01 to 0.05 has 5 points, and the closing point
    // sMax adds a sixth.
    QTest::newRow("0.01 to 0.05 in steps of 0.01 closes with 0.05 twice") << 0.01 << 0.05 << 10 << 6 << 0.05;
    QTest::newRow("default plot range, thinning 10") << 0.01 << 1.2 << 10 << 120 << 1.19;
    QTest::newRow("template grid at Cu Ka falls short of 1.2") << 0.01 << 1.2 << 1 << 1192 << 1.2;
    QTest::newRow("sMin = sMax gives two points") << 0.5 << 0.5 << 10 << 2 << 0.5;
    QTest::newRow("sMin > sMax gives the closing point alone") << 0.6 << 0.5 << 10 << 1 << 0.5;
    // A step of 0.001 gives 0.010 to 0.019, ten points, plus the closing 0.02, which makes 11.
    QTest::newRow("thinning 0 steps as thinning 1") << 0.01 << 0.02 << 0 << 11 << 0.019;
    QTest::newRow("negative thinning steps as thinning 1") << 0.01 << 0.02 << -5 << 11 << 0.019;
    // The grid is capped at maxCurvePoints, and the closing point adds one more.
    QTest::newRow("absurd range is bounded") << 0.0 << 1e12 << 1 << DataCalculations::maxCurvePoints + 1 << 999.999;
    // A non-finite end leaves the curve empty rather than running an unbounded grid.
    QTest::newRow("infinite end gives no curve") << 0.01 << qInf() << 1 << 0 << 0.0;
    QTest::newRow("NaN start gives no curve") << qQNaN() << 1.2 << 1 << 0 << 0.0;
}

void TestDataCalculations::gridPoints()
{
    QFETCH(double, sMin);
    QFETCH(double, sMax);
    QFETCH(int, thinning);
    QFETCH(int, count);
    QFETCH(double, lastGridX);
    // The absurd range would take seconds of model evaluations; the grid alone is what counts here.
    ParameterSet cheap(nullptr);
    setCarbon(cheap);
    // Only the absurd range gets nu = 0. Other rows keep the setCarbon value 10.
    cheap.set(nu, ParameterComponent::val, sMax > 100 ? 0 : 10, false);

    QVector<QPointF> curve;
    curve.append(QPointF(-1, -1)); // replaced, not appended to
    calculations->calculateFitCurve(&curve, &cheap, sMin, sMax, thinning, cuKalpha, false, 0.1, false, false, 24,
                                    0.5, 0.7, false, 0.002);
    QCOMPARE(curve.size(), count);
    if (count == 0)
        return;
    // Whatever the grid, the last point is placed exactly at sMax.
    QCOMPARE(curve.last().x(), sMax);
    if (count > 1) {
        QCOMPARE(curve.first().x(), sMin);
        const double lastGrid = curve[count - 2].x();
        // On failure the message prints the last grid x to 17 digits.
        QVERIFY2(std::fabs(lastGrid - lastGridX) < 1e-6 && lastGrid <= sMax, qPrintable(QString::number(lastGrid, 'g', 17)));
    }
}

void TestDataCalculations::modelValueWithoutFactorsIsLogOfIntensity()
{
    const double s = 0.3;
    const double I = calculations->model->totalIntensity(false, 0.002, 1, 0.1, 3, 3 / 0.75, 3.44 - 0.2, 0.2, 0.1,
                                                         0.05, 1, 10, 10 / 0.5, 1.42, 0.05, 0.1, 0.01, 0.02, 0, s,
                                                         cuKalpha);
    QVERIFY(std::isfinite(I) && I > 0);
    const double y = calculations->modelValue(table, s, cuKalpha, false, 0.1, false, false, 24, 0.5, 0.7, false,
                                              0.002);
    // A tolerance of 1e-15 requires the same arithmetic, not just a close result.
    COMPARE_RELATIVE(y, std::log10(0.5 + I) + 0.1, 1e-15);

    // All three factors on: y = log10(const1 + I · C · A · G) + const2.
    const double twoTheta = 2 * std::asin(cuKalpha * s / 2) * 180 / M_PI;
    const double A = DataCalculations::absorptionFactor(twoTheta, 0.1, 2.0);
    const double G = DataCalculations::gradientFactor(0.2, s);
    // C is the reciprocal of the slit length ratio.
    const double C = 1 / DataCalculations::fixedSlitLengthRatio(24, 0.5, 0.7, cuKalpha, s);
    const double withFactors = calculations->modelValue(table, s, cuKalpha, true, 0.1, true, true, 24, 0.5, 0.7,
                                                        false, 0.002);
    COMPARE_RELATIVE(withFactors, std::log10(0.5 + I * C * A * G) + 0.1, 1e-13);
}

void TestDataCalculations::instrumentFactors()
{
    // Hand-worked values.
    COMPARE_RELATIVE(DataCalculations::absorptionFactor(30, 0.1, 2), 0.7867907757817838, 1e-14);
    COMPARE_RELATIVE(DataCalculations::gradientFactor(0.5, 2), std::exp(1.0), 1e-15);
    COMPARE_RELATIVE(DataCalculations::fixedSlitLengthRatio(24, 0.5, 0.7, 1.5418, 0.5), 0.7763233820558595, 1e-12);
    COMPARE_RELATIVE(DataCalculations::positionShiftDz(48, 0.2, 30), 0.17343800052168934, 1e-12);
    // Thick, strongly absorbing samples: 1 - u / (e^u - 1) tends to 1.
    COMPARE_RELATIVE(DataCalculations::positionShiftDz(48, 50, 30), std::sin(M_PI / 6) / 96 * 180 / M_PI, 1e-14);
    // A far larger thickness must still reach the same limit and not turn into NaN.
    COMPARE_RELATIVE(DataCalculations::positionShiftDz(48, 1e6, 30), std::sin(M_PI / 6) / 96 * 180 / M_PI, 1e-14);
    COMPARE_RELATIVE(DataCalculations::positionShiftD2thtx(24, 2, 0.1, 4), 11.106447029024954, 1e-13);
    COMPARE_RELATIVE(DataCalculations::lambertBeerFactor(0.1, 2, 30), 4.690228594315021, 1e-13);
    // With the parameter at 0 the factor is 1 at any angle, which intensityCorrections relies on.
    QCOMPARE(DataCalculations::pragmaticFactor(0, 80), 1.0);
    COMPARE_RELATIVE(DataCalculations::coth(0.5), std::cosh(0.5) / std::sinh(0.5), 1e-15);
}

void TestDataCalculations::deviationFollowsMeasuredPoints()
{
    const QVector<QPointF> measured = {{0.2, 4.0}, {0.35, 3.5}, {0.9, 3.2}};
    QVector<QPointF> deviation;
    calculations->calculateDeviationCurve(&deviation, &measured, table, cuKalpha, false, 0.1, false, false, 24, 0.5,
                                          0.7, false, 0.002);
    // There is one deviation point per measured point, at the same x.
    QCOMPARE(deviation.size(), measured.size());
    for (int i = 0; i < measured.size(); ++i) {
        const double model = calculations->modelValue(table, measured[i].x(), cuKalpha, false, 0.1, false, false, 24,
                                                      0.5, 0.7, false, 0.002);
        QCOMPARE(deviation[i].x(), measured[i].x());
        // The deviation is in percent of the model value.
        COMPARE_RELATIVE(deviation[i].y(), 100 * (measured[i].y() - model) / model, 1e-14);
    }
    const QVector<QPointF> none;
    calculations->calculateDeviationCurve(&deviation, &none, table, cuKalpha, false, 0.1, false, false, 24, 0.5,
                                          0.7, false, 0.002);
    // The output vector is replaced, not appended to, so an empty input clears it.
    QVERIFY(deviation.isEmpty());
}

void TestDataCalculations::convertRawData_data()
{
    QTest::addColumn<int>("xFormat");
    QTest::addColumn<int>("yFormat");
    QTest::addColumn<QPointF>("raw");
    QTest::addColumn<QPointF>("converted");
    QTest::newRow("2theta and linear stay") << 0 << 0 << QPointF(30, 1000) << QPointF(30, 1000);
    // 12.2 1/nm is 1.22 1/Å, so 2θ = 2 asin(1.22 * 1.5418 / 2) ≈ 140.27°.
    QTest::newRow("s in 1/nm: 12.2 is about 140.3 degrees") << 1 << 0 << QPointF(12.2, 5) << QPointF(140.2707157390238, 5);
    QTest::newRow("s in 1/A") << 2 << 0 << QPointF(1.22, 5) << QPointF(140.2707157390238, 5);
    // log10 data is raised to linear: 10^3 = 1000.
    QTest::newRow("log10 intensity") << 0 << 1 << QPointF(30, 3) << QPointF(30, 1000);
    QTest::newRow("unknown formats leave the point") << 7 << 7 << QPointF(30, 3) << QPointF(30, 3);
}

void TestDataCalculations::convertRawData()
{
    QFETCH(int, xFormat);
    QFETCH(int, yFormat);
    QFETCH(QPointF, raw);
    QFETCH(QPointF, converted);
    QVector<QPointF> data = {raw};
    calculations->convertRawData(&data, xFormat, yFormat, cuKalpha);
    COMPARE_RELATIVE(data[0].x(), converted.x(), 1e-13);
    COMPARE_RELATIVE(data[0].y(), converted.y(), 1e-13);
}

void TestDataCalculations::sToTwoThetaIsTheProgramsOwnProduct_data()
{
    QTest::addColumn<int>("xFormat");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("twoTheta");
    // 2θ in degrees is asin(λ s / 2) times 360/π, to the last bit, as everywhere in the program.
    const double degreesTwoTheta = 114.59155902616465;
    for (double s : {0.1, 0.33, 0.65, 0.83, 1.22}) {
        QTest::addRow("s %g 1/Å", s) << 2 << s << std::asin(cuKalpha * s * 0.5) * degreesTwoTheta;
        // The 1/nm value is divided by 10 before the rest of the product, keeping the same
        // operation order.
        QTest::addRow("s %g 1/nm", 10 * s) << 1 << 10 * s << std::asin(10 * s / 10 * cuKalpha * 0.5) * degreesTwoTheta;
    }
}

void TestDataCalculations::sToTwoThetaIsTheProgramsOwnProduct()
{
    QFETCH(int, xFormat);
    QFETCH(double, x);
    QFETCH(double, twoTheta);
    QVector<QPointF> data = {QPointF(x, 1)};
    calculations->convertRawData(&data, xFormat, 0, cuKalpha);
    // This is exact equality, not fuzzy, so any change in operation order fails. On failure the
    // difference is printed.
    QVERIFY2(data[0].x() == twoTheta, qPrintable(QString::number(data[0].x() - twoTheta, 'g', 3)));
}

void TestDataCalculations::correctionsOffConvertAndCut()
{
    // 2θ of s = 0.2 and s = 1.0 at Cu Kα; the cut keeps points exactly at its bounds.
    const double at02 = 2 * std::asin(0.2 * cuKalpha / 2) * 180 / M_PI;
    const double at10 = 2 * std::asin(1.0 * cuKalpha / 2) * 180 / M_PI;
    const QVector<QPointF> raw = {{5, 100}, {at02, 1000}, {40, 500}, {qQNaN(), 300}, {at10, 200}, {150, 10}};
    QVector<QPointF> out;
    // whole starts with a placeholder to show it is replaced.
    QVector<QPointF> whole = {{1, 1}};
    const double plotMin = 2 * std::sin(at02 * 0.5 * M_PI / 180) / cuKalpha;
    const double plotMax = 2 * std::sin(at10 * 0.5 * M_PI / 180) / cuKalpha;
    calculations->correctMeasuredData(&out, &raw, false, 0, false, 0, table, 24, 0.1, cuKalpha, &whole, plotMin,
                                      plotMax);
    // whole keeps every raw point, the NaN one included, in raw order.
    QCOMPARE(whole.size(), raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        if (std::isnan(raw[i].x()))
            continue;
        // With corrections off, x becomes s = 2 sin(2θ / 2) / λ and y becomes log10 of the
        // intensity.
        COMPARE_RELATIVE(whole[i].x(), 2 * std::sin(raw[i].x() * M_PI / 360) / cuKalpha, 1e-14);
        COMPARE_RELATIVE(whole[i].y(), std::log10(raw[i].y()), 1e-14);
    }
    // The cut in one pass keeps what removing the outside points one by one keeps.
    QVector<QPointF> expected = whole;
    for (int i = expected.size() - 1; i >= 0; --i)
        if (expected[i].x() < plotMin || expected[i].x() > plotMax)
            expected.remove(i);
    // 5° lies below s = 0.2 and 150° (s ≈ 1.25) lies above 1.0. A NaN x fails both comparisons, so
    // it is kept.
    QCOMPARE(out.size(), 4); // both bounds, 40°, and the point whose x is not a number
    QCOMPARE(out.size(), expected.size());
    for (int i = 0; i < out.size(); ++i)
        QVERIFY(out[i] == expected[i] || (std::isnan(out[i].x()) && std::isnan(expected[i].x())));
}

void TestDataCalculations::positionCorrections()
{
    QVector<QPointF> out;
    QVector<QPointF> whole;
    // "D2thtx" places point i at 10° + 0.25° i plus its shift, whatever the raw x.
    const QVector<QPointF> rawA = {{20, 100}, {21, 100}, {22, 100}};
    const QVector<QPointF> rawB = {{50, 7}, {60, 8}, {70, 9}};
    // Position correction is on with method 1, intensity correction is off, and the plot range is
    // 0 to 10.
    calculations->correctMeasuredData(&out, &rawA, true, 1, false, 0, table, 24, 0.1, cuKalpha, &whole, 0, 10);
    const QVector<QPointF> wholeA = whole;
    calculations->correctMeasuredData(&out, &rawB, true, 1, false, 0, table, 24, 0.1, cuKalpha, &whole, 0, 10);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(whole[i].x(), wholeA[i].x());
        // 24, 2.0 and 0.1 match the arguments passed in and the table's value of 2.0.
        const double twoTheta = DataCalculations::positionShiftD2thtx(24, 2.0, 0.1, i);
        COMPARE_RELATIVE(whole[i].x(), 2 * std::sin(twoTheta * M_PI / 360) / cuKalpha, 1e-14);
    }
    // "+Dz" shifts each point by its own angle.
    const QVector<QPointF> raw = {{30, 100}};
    calculations->correctMeasuredData(&out, &raw, true, 0, false, 0, table, 24, 0.1, cuKalpha, &whole, 0, 10);
    // The shift takes r and d each multiplied by 2.0, the table value read as mue_ab in
    // intensityCorrectionUsesCorrectedAngle.
    const double shifted = 30 + DataCalculations::positionShiftDz(24 * 2.0, 0.1 * 2.0, 30);
    COMPARE_RELATIVE(out[0].x(), 2 * std::sin(shifted * M_PI / 360) / cuKalpha, 1e-14);
    // Intensity correction is off, so y is log10(100) = 2.
    QCOMPARE(out[0].y(), 2.0);
}

void TestDataCalculations::intensityCorrections()
{
    QVector<QPointF> out;
    QVector<QPointF> whole;
    const QVector<QPointF> raw = {{30, 100}};
    calculations->correctMeasuredData(&out, &raw, false, 0, true, 0, table, 24, 0.1, cuKalpha, &whole, 0, 10);
    // The factor is the Lambert-Beer value from instrumentFactors at 2θ = 30°, d = 0.1 and 2.0.
    COMPARE_RELATIVE(out[0].y(), std::log10(100 * 4.690228594315021), 1e-13);

    ParameterSet pragmatic(nullptr);
    setCarbon(pragmatic);
    pragmatic.set(p, ParameterComponent::val, 0, false);
    calculations->correctMeasuredData(&out, &raw, false, 0, true, 1, &pragmatic, 24, 0.1, cuKalpha, &whole, 0, 10);
    QCOMPARE(out[0].y(), 2.0);
    pragmatic.set(p, ParameterComponent::val, 1e-4, false);
    calculations->correctMeasuredData(&out, &raw, false, 0, true, 1, &pragmatic, 24, 0.1, cuKalpha, &whole, 0, 10);
    // At 2θ = 30°, 900 is 30², giving the factor exp(-1e-4 * 900).
    COMPARE_RELATIVE(out[0].y(), std::log10(100 * std::exp(-1e-4 * 900)), 1e-14);
}

void TestDataCalculations::intensityCorrectionUsesCorrectedAngle_data()
{
    QTest::addColumn<int>("positionMethod");
    QTest::addColumn<int>("intensityMethod");
    QTest::newRow("+Dz, then Lambert-Beer") << 0 << 0;
    QTest::newRow("+Dz, then pragmatic") << 0 << 1;
    QTest::newRow("D2thtx, then Lambert-Beer") << 1 << 0;
    QTest::newRow("D2thtx, then pragmatic") << 1 << 1;
}

void TestDataCalculations::intensityCorrectionUsesCorrectedAngle()
{
    QFETCH(int, positionMethod);
    QFETCH(int, intensityMethod);
    const double r = 24, d = 0.1;
    const double mue = table->get(mue_ab, ParameterComponent::val);
    const QVector<QPointF> raw = {{30, 100}, {31, 120}};
    QVector<QPointF> out;
    QVector<QPointF> whole;
    calculations->correctMeasuredData(&out, &raw, true, positionMethod, true, intensityMethod, table, r, d, cuKalpha,
                                      &whole, 0, 10);
    QCOMPARE(out.size(), 2);
    for (int i = 0; i < raw.size(); ++i) {
        const double twoTheta = positionMethod == 0
            ? raw[i].x() + DataCalculations::positionShiftDz(r * mue, d * mue, raw[i].x())
            : DataCalculations::positionShiftD2thtx(table->get(R, 0), mue, table->get(t, 0), i);
        // The factor must be taken at the corrected angle. Using the raw x would give a different
        // y.
        const double factor = intensityMethod == 0 ? DataCalculations::lambertBeerFactor(d, mue, twoTheta)
                                                   : DataCalculations::pragmaticFactor(table->get(p, 0), twoTheta);
        COMPARE_RELATIVE(out[i].x(), 2 * std::sin(twoTheta * 0.5 * M_PI / 180) / cuKalpha, 1e-14);
        COMPARE_RELATIVE(out[i].y(), std::log10(raw[i].y() * factor), 1e-14);
    }
}

void TestDataCalculations::emptyRawGivesEmptyCurves()
{
    QVector<QPointF> out = {{1, 1}};
    QVector<QPointF> whole = {{1, 1}};
    const QVector<QPointF> raw;
    // Both corrections are on, yet an empty input still clears both placeholder outputs.
    calculations->correctMeasuredData(&out, &raw, true, 0, true, 0, table, 24, 0.1, cuKalpha, &whole, 0, 10);
    QVERIFY(out.isEmpty());
    QVERIFY(whole.isEmpty());
}

QTEST_MAIN(TestDataCalculations)
#include "tst_datacalculations.moc"
