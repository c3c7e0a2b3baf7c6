/*
 * Qt Test suite for ScatteringModel, run without a GUI. It compares the layer, stack and total
 * intensity terms with reference rows read by readModelReference, then checks the model against
 * itself: the layer sum against a term-by-term sum, the reflection list chosen by wavelength,
 * weights, rounding of the term count and the orientation factor. It also covers stack-term edges,
 * atomic and wavelength factors, loading the tables, NaN for points or tables without a value, and
 * evaluation from several threads. Most slots share one model built in initTestCase from the data
 * folder beside the executable, while the table tests build their own models from fixture folders.
 * Each _data slot fills rows that QFETCH reads in the slot of the same name.
 */
#include "GammaFunction.h"
#include "ModelReference.h"
#include "ScatteringModel.h"
#include "TestHelpers.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {
const double pi = 3.141592653589793;
// Passed as lcc in nearly every direct model call; Carbon keeps its own field with the same value.
const double lcc = 1.42;

// The (hk) reflections of the layer term in the order they are summed: for lambda above 0.5 Å the fixed
// list, of which the first 5, 8, 11 or all 17 are summed (lambda > 1.25, > 1.0, > 0.75, above 0.5);
// at 0.5 Å and below all 35 with 1 <= h <= 7, 0 <= k <= h.
const int fixedList[17][2] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {2, 2}, {3, 1}, {4, 0}, {3, 2},
                              {4, 1}, {5, 0}, {3, 3}, {4, 2}, {5, 1}, {6, 0}, {4, 3}, {5, 2}};

// Builds the reflections in summation order; a count of 35 generates the triangle, and any other
// count must be at most 17 and is taken as a prefix of fixedList.
std::vector<std::pair<int, int>> expectedReflections(int count)
{
    std::vector<std::pair<int, int>> list;
    if (count == 35) {
        // Row h gives h + 1 pairs, so h = 1..7 yields 2 + 3 + ... + 8 = 35 reflections.
        for (int h = 1; h <= 7; ++h)
            for (int k = 0; k <= h; ++k)
                list.emplace_back(h, k);
    } else {
        for (int i = 0; i < count; ++i)
            list.emplace_back(fixedList[i][0], fixedList[i][1]);
    }
    return list;
}

// Upper bounds are inclusive, so exactly 0.75 gives 17 and 0.7500001 gives 11. A NaN fails every
// comparison and falls through to 5, matching the NaN row of reflectionListFollowsWavelength.
int reflectionCountAt(double lambda)
{
    if (lambda <= 0.5)
        return 35;
    if (lambda <= 0.75)
        return 17;
    if (lambda <= 1.0)
        return 11;
    if (lambda <= 1.25)
        return 8;
    return 5;
}

// Realistic non-graphitic carbon (see the fixture rows of the reference script).
struct Carbon
{
    // Off by default, so b has no effect on total unless a test sets this.
    bool useQ = false;
    double b = 0.01, k = 1.0, cno = 0.1, mu = 3.0, beta = 0.75, a3 = 3.44, da3 = 0.2, sig3 = 0.1, u3 = 0.05;
    double eta = 1.0, nu = 5.0, alpha = 0.2, lcc = 1.42, sig1 = 0.05, q = 0.1, cN = 0.01, cO = 0.02,
           dan = 0.0;
    double lambda = 1.5418;

    // Passes mu / beta, a3 - da3 and nu / alpha rather than the raw fields: with the defaults
    // these are 4.0, 3.24 and 25.0.
    double total(const ScatteringModel& model, double s) const
    {
        return model.totalIntensity(useQ, b, k, cno, mu, mu / beta, a3 - da3, da3, sig3, u3, eta, nu,
                                    nu / alpha, lcc, sig1, q, cN, cO, dan, s, lambda);
    }
    // Same parameters as total except useQ, b and k.
    double coherent(const ScatteringModel& model, double s) const
    {
        return model.coherentIntensity(cno, mu, mu / beta, a3 - da3, da3, sig3, u3, eta, nu, nu / alpha, lcc,
                                       sig1, q, cN, cO, dan, s, lambda);
    }
};
} // namespace

// Qt runs the private slots in the order they are declared here, and initTestCase runs before all
// of them.
class TestScatteringModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // agreement with independent high-precision values
    void layerTermMatchesReference_data();
    void layerTermMatchesReference();
    void stackTermMatchesReference_data();
    void stackTermMatchesReference();
    void totalIntensityMatchesReference_data();
    void totalIntensityMatchesReference();

    // layers
    void legendreSumEqualsLineProfileSum_data();
    void legendreSumEqualsLineProfileSum();
    void reflectionListFollowsWavelength_data();
    void reflectionListFollowsWavelength();
    void reflectionWeights_data();
    void reflectionWeights();
    void layerTermCountRoundsHalvesToEven_data();
    void layerTermCountRoundsHalvesToEven();
    void orientationFactor_data();
    void orientationFactor();
    void manyLayerTermsStayFinite_data();
    void manyLayerTermsStayFinite();

    // stacks
    void stackTermEdges();

    // atoms, incoherent part, polarisation
    void atomicAndWavelengthFactors();
    void monochromatorFactor();
    void disorderedCarbonOnly();

    // tables
    void tableLookupHitsTablePoints();
    void lookupBeyondTableContinuesLastCubic();
    void tableFileFormatQuirks();
    void unusableTablesGiveNaN();
    void namedPipeAsTableIsNotRead();

    // no numerical failure ends the program; one object serves several threads
    void pointsWithoutValueAreNaN_data();
    void pointsWithoutValueAreNaN();
    void evaluationFromSeveralThreads();

private:
    // Created once in initTestCase and used for the whole run, including from the worker threads
    // of evaluationFromSeveralThreads.
    std::unique_ptr<ScatteringModel> model;
};

void TestScatteringModel::initTestCase()
{
    // A table that fails to load yields NaN lookups, so these three checks stop the run here if
    // the data folder is missing, instead of letting every later test fail.
    model = std::make_unique<ScatteringModel>(QCoreApplication::applicationDirPath() + "/data");
    QVERIFY(!std::isnan(model->incoherentCarbon(0.5)));
    QVERIFY(!std::isnan(model->formFactorN(0.5)));
    QVERIFY(!std::isnan(model->formFactorO(0.5)));
}

// ------------------------------------------------------------------------------------------------------

void TestScatteringModel::layerTermMatchesReference_data()
{
    // Each row is one line of the reference file, and its columns are used by position.
    QTest::addColumn<QVector<double>>("row");
    const auto rows = readModelReference("layer_term_reference.txt");
    QVERIFY2(!rows.isEmpty(), "layer_term_reference.txt missing");
    // The row name shows only some columns so that rows can be told apart; row[2], the lcc slot,
    // is left out.
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QString("nu %1 nu/alpha %2 sig1 %3 q %4 s %5 lambda %6")
                                     .arg(row[0])
                                     .arg(row[1])
                                     .arg(row[3])
                                     .arg(row[4])
                                     .arg(row[5], 0, 'g', 6)
                                     .arg(row[6])))
            << row;
}

void TestScatteringModel::layerTermMatchesReference()
{
    QFETCH(QVector<double>, row);
    // Columns 0 to 6 are the arguments of layerTerm in order, and column 7 is the expected value.
    COMPARE_RELATIVE(model->layerTerm(row[0], row[1], row[2], row[3], row[4], row[5], row[6]), row[7], 1e-9);
}

void TestScatteringModel::stackTermMatchesReference_data()
{
    QTest::addColumn<QVector<double>>("row");
    const auto rows = readModelReference("stack_term_reference.txt");
    QVERIFY2(!rows.isEmpty(), "stack_term_reference.txt missing");
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QString("mu %1 mu/beta %2 da3 %3 sig3 %4 u3 %5 eta %6 q %7 s %8")
                                     .arg(row[0])
                                     .arg(row[1])
                                     .arg(row[3])
                                     .arg(row[4])
                                     .arg(row[5])
                                     .arg(row[6])
                                     .arg(row[8])
                                     .arg(row[9], 0, 'g', 6)))
            << row;
}

void TestScatteringModel::stackTermMatchesReference()
{
    QFETCH(QVector<double>, row);
    // Ten argument columns, then the expected value in column 10; the tolerance is tighter than
    // for the layer term.
    COMPARE_RELATIVE(
        model->stackTerm(row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8], row[9]),
        row[10], 1e-12);
}

void TestScatteringModel::totalIntensityMatchesReference_data()
{
    QTest::addColumn<QVector<double>>("row");
    const auto rows = readModelReference("total_intensity_reference.txt");
    QVERIFY2(!rows.isEmpty(), "total_intensity_reference.txt missing");
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QString("useQ %1 k %2 nu %3 nu/alpha %4 q %5 dan %6 s %7 lambda %8")
                                     .arg(row[0])
                                     .arg(row[2])
                                     .arg(row[11])
                                     .arg(row[12])
                                     .arg(row[15])
                                     .arg(row[18])
                                     .arg(row[19])
                                     .arg(row[20])))
            << row;
}

void TestScatteringModel::totalIntensityMatchesReference()
{
    QFETCH(QVector<double>, row);
    // A nonzero column 0 switches useQ on, columns 1 to 20 are the remaining arguments and column
    // 21 is the expected total.
    const double actual = model->totalIntensity(
        row[0] != 0.0, row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8], row[9], row[10],
        row[11], row[12], row[13], row[14], row[15], row[16], row[17], row[18], row[19], row[20]);
    COMPARE_RELATIVE(actual, row[21], 1e-9);
}

// ------------------------------------------------------------------------------------------------------

void TestScatteringModel::legendreSumEqualsLineProfileSum_data()
{
    QTest::addColumn<double>("nu");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("sig1");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("lambda");
    // With lcc 1.42, s10 = 2 / 4.26 ≈ 0.4695 and s11 = √3 · s10 ≈ 0.8132; the rows probe each peak
    // and 0.003 inside the span between them.
    const double s10 = 2.0 / (3.0 * lcc); // position of (10)
    const double s11 = 2.0 * std::sqrt(3.0) / (3.0 * lcc);
    // These wavelengths select the 5-, 17- and 35-reflection lists (1.5418, 0.7107 and 0.5).
    for (double lambda : {1.5418, 0.7107, 0.5}) {
        for (double nu : {5.0, 17.0, 20.0, 35.0, 40.0}) {
            for (double alpha : {0.05, 0.2, 1.0}) {
                for (double s : {s10, s10 + 0.003, s11 - 0.003, s11}) {
                    // The sharpest layers get a smaller sig1; the loops give 3 · 5 · 3 · 4 = 180
                    // rows.
                    const double sig1 = (alpha == 0.05) ? 0.01 : 0.05;
                    QTest::newRow(qPrintable(QString("lambda %1 nu %2 alpha %3 sig1 %4 s %5")
                                                 .arg(lambda)
                                                 .arg(nu)
                                                 .arg(alpha)
                                                 .arg(sig1)
                                                 .arg(s, 0, 'f', 4)))
                        << nu << alpha << sig1 << s << lambda;
                }
            }
        }
    }
}

// The layer term sums each reflection's n line profiles through the Legendre recurrence; the same sum
// formed term by term from layerLineProfile (hypergeometric function, Gamma(j + 1), power of w) must agree.
void TestScatteringModel::legendreSumEqualsLineProfileSum()
{
    QFETCH(double, nu);
    QFETCH(double, alpha);
    QFETCH(double, sig1);
    QFETCH(double, s);
    QFETCH(double, lambda);
    const double q = 0.1;
    const double r = nu / alpha;
    // Rounds half to even, so nu 17 gives 17 terms and the largest rows sum 40.
    const int n = ScatteringModel::layerTermCount(nu);

    double termByTerm = 0.0;
    for (const auto& [h, k] : expectedReflections(reflectionCountAt(lambda))) {
        double profile = 0.0;
        for (int j = 0; j < n; ++j) {
            const double lineProfile = model->layerLineProfile(j, nu, r, lcc, sig1, h, k, s).imag();
            // Line profile j is weighted (n - j) / j!, with j! taken as exp(logFactorial(j)). For
            // n = 5 the weights are 5, 4/1, 3/2, 2/6 and 1/24.
            profile += lineProfile * (n - j) / std::exp(GammaFunction::logFactorial(j));
        }
        // Same orientation factor and 1 / (nu s) as the reflection itself: taken from a one-term reflection.
        const double factor = model->layerReflection(1.0, 1.0 / alpha, lcc, sig1, h, k, q, s) /
                              model->layerLineProfile(0, 1.0, 1.0 / alpha, lcc, sig1, h, k, s).imag();
        termByTerm += ScatteringModel::reflectionWeight(h, k) * factor * profile / nu;
    }
    // 3 · √3 · lcc², the same normalisation written as 5.196152422706632 · lcc² in
    // reflectionListFollowsWavelength.
    termByTerm /= lcc * lcc * 3.0 * std::sqrt(3.0);
    COMPARE_RELATIVE(model->layerTerm(nu, r, lcc, sig1, q, s, lambda), termByTerm, 1e-9);
}

void TestScatteringModel::reflectionListFollowsWavelength_data()
{
    QTest::addColumn<double>("lambda");
    QTest::addColumn<int>("count");
    // Rows bracket each threshold: a wavelength exactly on it takes the longer list, and one 1e-7
    // above takes the shorter.
    QTest::newRow("lambda 0.4 sums 35 reflections") << 0.4 << 35;
    QTest::newRow("lambda exactly 0.5 sums 35 reflections") << 0.5 << 35;
    QTest::newRow("lambda just above 0.5 sums the 17 of the list") << 0.5000001 << 17;
    QTest::newRow("lambda exactly 0.75 sums 17") << 0.75 << 17;
    QTest::newRow("lambda just above 0.75 sums 11") << 0.7500001 << 11;
    QTest::newRow("lambda exactly 1.0 sums 11") << 1.0 << 11;
    QTest::newRow("lambda just above 1.0 sums 8") << 1.0000001 << 8;
    QTest::newRow("lambda exactly 1.25 sums 8") << 1.25 << 8;
    QTest::newRow("lambda just above 1.25 sums 5") << 1.2500001 << 5;
    QTest::newRow("lambda 1.5 sums the first 5 only") << 1.5 << 5;
    QTest::newRow("Cu K-alpha sums 5") << 1.5418 << 5;
    QTest::newRow("lambda not a number sums the first 5") << std::nan("") << 5;
}

void TestScatteringModel::reflectionListFollowsWavelength()
{
    QFETCH(double, lambda);
    QFETCH(int, count);
    // Only lambda varies between rows, so any difference in layerTerm comes from which reflections
    // are summed.
    const double nu = 8.0, r = 8.0 / 0.3, sig1 = 0.05, q = 0.1, s = 0.8;
    double expected = 0.0;
    for (const auto& [h, k] : expectedReflections(count))
        expected += model->layerReflectionWeighted(nu, r, lcc, sig1, h, k, q, s);
    // 5.196152422706632 is 3√3, so this is the same normalisation as in the Legendre test.
    expected /= lcc * lcc * 5.196152422706632;
    // The expected value is built from layerReflectionWeighted itself, so only rounding separates
    // the two and the tolerance can be 1e-14.
    COMPARE_RELATIVE(model->layerTerm(nu, r, lcc, sig1, q, s, lambda), expected, 1e-14);
}

void TestScatteringModel::reflectionWeights_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("weight");
    QTest::newRow("(1, 0): 6") << 1 << 0 << 6;
    QTest::newRow("(1, 1): 24") << 1 << 1 << 24;
    QTest::newRow("(2, 0): 6") << 2 << 0 << 6;
    QTest::newRow("(2, 1): 12") << 2 << 1 << 12;
    QTest::newRow("(3, 0): 24") << 3 << 0 << 24;
    QTest::newRow("(4, 1): 48") << 4 << 1 << 48;
    QTest::newRow("(5, 2): 48") << 5 << 2 << 48;
    QTest::newRow("(7, 7): 24") << 7 << 7 << 24;
    // (0, 0) belongs to no summed list; only the weight is checked for it, because the reflection
    // comparison below needs h > 0.
    QTest::newRow("(0, 0): 4") << 0 << 0 << 4;
}

void TestScatteringModel::reflectionWeights()
{
    QFETCH(int, h);
    QFETCH(int, k);
    QFETCH(int, weight);
    QCOMPARE(ScatteringModel::reflectionWeight(h, k), weight);
    if (h > 0) {
        const double profile = model->layerReflection(6.0, 20.0, lcc, 0.05, h, k, 0.1, 0.9);
        // The weighted reflection must equal the plain one times the integer weight under
        // QCOMPARE's fuzzy comparison.
        QCOMPARE(model->layerReflectionWeighted(6.0, 20.0, lcc, 0.05, h, k, 0.1, 0.9), profile * weight);
    }
}

void TestScatteringModel::layerTermCountRoundsHalvesToEven_data()
{
    QTest::addColumn<double>("nu");
    QTest::addColumn<int>("n");
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.49 and 2.51 round
    // normally.
    QTest::newRow("2.5 gives 2") << 2.5 << 2;
    QTest::newRow("3.5 gives 4") << 3.5 << 4;
    QTest::newRow("2.49 gives 2") << 2.49 << 2;
    QTest::newRow("2.51 gives 3") << 2.51 << 3;
    QTest::newRow("0.5 gives 0") << 0.5 << 0;
    QTest::newRow("0.4 gives 0") << 0.4 << 0;
    QTest::newRow("20 gives 20") << 20.0 << 20;
    QTest::newRow("10000 terms are still summed") << 10000.0 << 10000;
    // Negative nu gives a negative count, which the slot below treats like zero.
    QTest::newRow("-2.5 gives -2") << -2.5 << -2;
}

void TestScatteringModel::layerTermCountRoundsHalvesToEven()
{
    QFETCH(double, nu);
    QFETCH(int, n);
    QCOMPARE(ScatteringModel::layerTermCount(nu), n);
    const double s = 0.6;
    // q is 0 here, so no orientation factor enters and the reflection is the weighted profile sum
    // divided by nu · s.
    const double reflection = model->layerReflection(nu, nu / 0.3, lcc, 0.05, 1, 0, 0.0, s);
    if (n <= 0) {
        // With no terms, the sum is exactly zero, including for the negative count.
        QCOMPARE(reflection, 0.0);
        return;
    }
    // Only the row with nu 10000 reaches this branch.
    if (n > 100) { // the term-by-term sum through hyp2F1 would take long; a finite value is what counts
        QVERIFY(std::isfinite(reflection));
        return;
    }
    double expected = 0.0;
    for (int j = 0; j < n; ++j)
        expected += model->layerLineProfile(j, nu, nu / 0.3, lcc, 0.05, 1, 0, s).imag() * (n - j) /
                    std::exp(GammaFunction::logFactorial(j));
    COMPARE_RELATIVE(reflection, expected / nu / s, 1e-10);
}

void TestScatteringModel::orientationFactor_data()
{
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("s");
    // Taking the peak position from the model makes the "at the reflection" row hit s == sHk
    // exactly.
    const double s10 = model->sHK(1, 0, lcc);
    QTest::newRow("q 0.1 below the reflection") << 0.1 << s10 - 0.05;
    QTest::newRow("q 0.1 at the reflection") << 0.1 << s10;
    QTest::newRow("q 0.1 above the reflection") << 0.1 << s10 + 0.3;
    QTest::newRow("q 0.5 above the reflection") << 0.5 << s10 + 0.01;
    QTest::newRow("q 0 is no orientation") << 0.0 << s10 + 0.3;
}

// The reflection with orientation q is the one without, times o(q, s, s_hk).
void TestScatteringModel::orientationFactor()
{
    QFETCH(double, q);
    QFETCH(double, s);
    const double sHk = model->sHK(1, 0, lcc);
    // sHK(1, 0, lcc) must be 2 / (3 lcc), about 0.4695 for lcc 1.42.
    COMPARE_RELATIVE(sHk, 2.0 / (3.0 * lcc), 1e-15);
    double o = 1.0;
    if (q != 0.0) {
        const double t = std::sqrt(q), a = std::atanh(t);
        // Below the peak o = √q / (atanh √q · (1 + q)). For q 0.1: 0.3162 / 0.3275 / 1.1 ≈ 0.878.
        o = (sHk > s) ? t / a / (q + 1.0)
                      : (t * (1.0 + q) / a) / ((1.0 - q) * (1.0 - q) + 4.0 * q * sHk * sHk / (s * s));
        // At s = sHk the second denominator becomes (1 - q)² + 4q = (1 + q)², so both expressions
        // give √q / (atanh √q · (1 + q)).
        if (s == sHk) // both branches meet here
            COMPARE_RELATIVE(o, t / (a * (1.0 + q)), 1e-15);
    }
    const double oriented = model->layerReflection(7.0, 25.0, lcc, 0.05, 1, 0, q, s);
    // The same reflection with q 0, against which the factor o is checked.
    const double plain = model->layerReflection(7.0, 25.0, lcc, 0.05, 1, 0, 0.0, s);
    COMPARE_RELATIVE(oriented, plain * o, 1e-14);
}

void TestScatteringModel::manyLayerTermsStayFinite_data()
{
    QTest::addColumn<double>("nu");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("sig1");
    // The first three rows sum 35 or 40 terms; the last sums 150.
    QTest::newRow("n 35, sharp layers") << 35.0 << 0.05 << 0.01;
    QTest::newRow("n 40, sharp layers") << 40.0 << 0.05 << 0.01;
    QTest::newRow("n 40, ordinary layers") << 40.0 << 0.5 << 0.05;
    QTest::newRow("n 150, sharp layers") << 150.0 << 0.05 << 0.01;
}

// In single precision these terms overflow for n above about 17 at small alpha or sig1; here they must
// stay finite at and around every reflection.
void TestScatteringModel::manyLayerTermsStayFinite()
{
    QFETCH(double, nu);
    QFETCH(double, alpha);
    QFETCH(double, sig1);
    // Every one of the 35 reflections is probed at its peak and 0.001 on either side.
    for (const auto& [h, k] : expectedReflections(35)) {
        const double sHk = model->sHK(h, k, lcc);
        for (double s : {sHk - 0.001, sHk, sHk + 0.001}) {
            const double value = model->layerReflection(nu, nu / alpha, lcc, sig1, h, k, 0.1, s);
            QVERIFY2(std::isfinite(value),
                     qPrintable(QString("(%1 %2) at s = %3: %4").arg(h).arg(k).arg(s).arg(value)));
        }
    }
    const double sHk = model->sHK(1, 0, lcc);
    // lambda 0.5 selects all 35 reflections, so the whole layer term must be finite and positive
    // at the (10) peak.
    QVERIFY(std::isfinite(model->layerTerm(nu, nu / alpha, lcc, sig1, 0.1, sHk, 0.5)));
    QVERIFY(model->layerTerm(nu, nu / alpha, lcc, sig1, 0.1, sHk, 0.5) > 0.0);
}

// ------------------------------------------------------------------------------------------------------

void TestScatteringModel::stackTermEdges()
{
    // a3min 3.24 and r 4.0 equal Carbon's a3 - da3 and mu / beta defaults.
    const double mu = 3.0, r = 4.0, a3min = 3.24, da3 = 0.2, sig3 = 0.1, s = 0.7;
    // N0 = (2 / π) / s² / (3√3 lcc²). For s 0.7: 0.6366 / 0.49 / 10.4775 ≈ 0.1240.
    const double n0Plain = 2.0 / pi / (s * s) / (5.196152422706632 * lcc * lcc);

    // eta = 0 (or a large u3) leaves the normalisation N0, with V = 2/pi for q = 0.
    QCOMPARE(model->stackTerm(mu, r, a3min, da3, sig3, 0.05, 0.0, lcc, 0.0, s), n0Plain);
    COMPARE_RELATIVE(model->stackTerm(mu, r, a3min, da3, sig3, 10.0, 1.0, lcc, 0.0, s), n0Plain, 1e-15);
    // a small q gives a V close to 2/pi; stackTermFactor tends to 1
    COMPARE_RELATIVE(ScatteringModel::stackTermFactor(1e-10), 1.0, 1e-9);
    COMPARE_RELATIVE(model->stackTerm(mu, r, a3min, da3, sig3, 0.05, 0.0, lcc, 1e-10, s), n0Plain, 1e-9);
    // lcc enters only through N0
    const double at142 = model->stackTerm(mu, r, a3min, da3, sig3, 0.05, 1.0, 1.42, 0.1, s);
    const double at150 = model->stackTerm(mu, r, a3min, da3, sig3, 0.05, 1.0, 1.50, 0.1, s);
    // Scaling lcc from 1.42 to 1.50 multiplies the term by (1.42 / 1.50)² ≈ 0.896 and changes
    // nothing else.
    COMPARE_RELATIVE(at150, at142 * (1.42 * 1.42) / (1.50 * 1.50), 1e-14);
    // a3min = 0: the phase factor is 1 and G = 1 / D
    const std::complex<double> g = model->stackComplexA(0.0, da3, sig3, s);
    const std::complex<double> d =
        std::pow(std::complex<double>(1.0, -2.0 * pi * sig3 * sig3 * s / da3), da3 * da3 / (sig3 * sig3));
    // Adding 1 turns the relative comparison into an absolute bound of about 1e-14 on |G - 1/D|,
    // which is near zero.
    COMPARE_RELATIVE(std::abs(g - 1.0 / d) + 1.0, 1.0, 1e-14);
    // The interference P peaks near s = 1 / a3 at a height near the mean number of layers r; Y is small.
    const double a3 = a3min + da3;
    // 1 / a3 = 1 / 3.44 ≈ 0.291, so with r 4 the peak must lie between 2 and 8.
    const double peak = model->stackSum(mu, r, a3min, da3, sig3, 1.0 / a3);
    QVERIFY2(peak > 0.5 * r && peak < 2.0 * r, qPrintable(QString::number(peak)));
    QVERIFY(std::fabs(model->stackPhaseTerm(mu, r, a3min, da3, 1.0 / a3)) < 0.1 * peak);
    // The sum must fall off away from the peak, checked at 0.7 / a3.
    QVERIFY(model->stackSum(mu, r, a3min, da3, sig3, 1.0 / a3) >
            model->stackSum(mu, r, a3min, da3, sig3, 0.7 / a3));
}

void TestScatteringModel::atomicAndWavelengthFactors()
{
    const double lambda = 1.5418;
    // At s = 0 the carbon form factor must equal the sum of these four constants.
    COMPARE_RELATIVE(model->formFactorC(0.0), 1.05075 + 0.289677 + 1.56165 + 3.09995, 1e-15);
    for (double s : {0.0, 0.3, 1.1, 4.0})
        QCOMPARE(model->formFactorCAnisotropic(0.0, s), model->formFactorC(s));
    QVERIFY(model->formFactorCAnisotropic(3.0, 0.5) < model->formFactorC(0.5));

    QCOMPARE(model->polarisation(0.0, lambda), 1.0);
    // With sin θ = s λ / 2, s = √2 / λ gives θ = 45°, so the factor is 0.5.
    COMPARE_RELATIVE(model->polarisation(std::sqrt(2.0) / lambda, lambda), 0.5,
                     1e-12); // 2 theta = 90 degrees
    QCOMPARE(model->breitDiracFactor(0.0, lambda), 1.0);
    QCOMPARE(model->monochromatorQ(0.01, 0.0, lambda), 1.0);
    COMPARE_RELATIVE(
        model->breitDiracFactor(1.0, lambda),
        std::pow(lambda / (lambda + 0.0485 * std::pow(std::sin(std::asin(lambda / 2.0)), 2.0)), 3.0), 1e-14);
    // s = 2 / λ + 0.1 makes sin θ exceed 1, so the result has no real value.
    QVERIFY(std::isnan(model->polarisation(2.0 / lambda + 0.1, lambda))); // sin(theta) > 1
}

void TestScatteringModel::monochromatorFactor()
{
    const double s = 0.8, lambda = 1.5418;
    const double without = model->incoherentIntensity(false, 0.01, s, lambda);
    // With useQ off the pass-band b is ignored, whether it is 0.5 or 0.
    QCOMPARE(model->incoherentIntensity(false, 0.5, s, lambda), without);
    QCOMPARE(model->incoherentIntensity(false, 0.0, s, lambda), without);
    // With useQ on and a pass-band of 0, the incoherent part vanishes.
    QCOMPARE(model->incoherentIntensity(true, 0.0, s, lambda),
             0.0); // pass-band 0 lets no Compton line through
    const double with = model->incoherentIntensity(true, 0.01, s, lambda);
    // With useQ on the result is the plain intensity times monochromatorQ, which lies strictly
    // between 0 and 1 at s 0.8.
    COMPARE_RELATIVE(with, without * model->monochromatorQ(0.01, s, lambda), 1e-15);
    QVERIFY(with < without);
    QVERIFY(model->monochromatorQ(0.01, s, lambda) > 0.0 && model->monochromatorQ(0.01, s, lambda) < 1.0);
}

void TestScatteringModel::disorderedCarbonOnly()
{
    Carbon carbon;
    // With cno at 1 the coherent intensity must reduce to fC² + cN fN² + cO fO², so the layer and
    // stack terms contribute nothing.
    carbon.cno = 1.0;
    for (double s : {0.1, 0.47, 1.2}) {
        const double fC = model->formFactorC(s), fN = model->formFactorN(s), fO = model->formFactorO(s);
        COMPARE_RELATIVE(carbon.coherent(*model, s), fC * fC + carbon.cN * fN * fN + carbon.cO * fO * fO,
                         1e-14);
    }
    // useQ off: the pass-band does not matter
    Carbon other;
    other.b = 0.3;
    // useQ stays false, so changing b from 0.01 to 0.3 must leave the total unchanged.
    QCOMPARE(other.total(*model, 0.6), Carbon().total(*model, 0.6));
}

// ------------------------------------------------------------------------------------------------------

void TestScatteringModel::tableLookupHitsTablePoints()
{
    // data/fN.txt and fO.txt hold f(0) = Z; IIcomC.txt holds S(0) = 0 and S -> 6 at large s.
    COMPARE_RELATIVE(model->formFactorN(0.0), 7.0, 1e-12);
    COMPARE_RELATIVE(model->formFactorO(0.0), 8.0, 1e-12);
    // QCOMPARE on doubles is a relative fuzzy comparison that cannot check zero, so 1 is added to
    // both sides.
    QCOMPARE(model->incoherentCarbon(0.0) + 1.0, 1.0);
    COMPARE_RELATIVE(model->incoherentCarbon(20.0), 6.0, 1e-9);
    // between the points the spline stays between its neighbours on this smooth, rising table
    const double left = model->incoherentCarbon(0.50), right = model->incoherentCarbon(0.51);
    const double middle = model->incoherentCarbon(0.505);
    QVERIFY(left < middle && middle < right);
}

// Beyond the last point the cubic of the last interval goes on; it is not clamped to the last y value.
void TestScatteringModel::lookupBeyondTableContinuesLastCubic()
{
    // The test relies on these four points lying in the interval that ends the table, so that one
    // cubic passes through them all.
    const double x[4] = {19.99, 19.993, 19.996, 20.0};
    double y[4];
    for (int i = 0; i < 4; ++i)
        y[i] = model->formFactorO(x[i]);
    const double beyond = 20.4;
    // Four points determine a cubic, so the Lagrange form reproduces the final interval's cubic
    // and extrapolates it to 20.4.
    double cubic = 0.0; // Lagrange polynomial through four points of the last interval
    for (int i = 0; i < 4; ++i) {
        double basis = 1.0;
        for (int m = 0; m < 4; ++m)
            if (m != i)
                basis *= (beyond - x[m]) / (x[i] - x[m]);
        cubic += y[i] * basis;
    }
    const double looked = model->formFactorO(beyond);
    // The tolerance is relative to the last tabulated value, plus a tiny absolute floor.
    QVERIFY(std::fabs(looked - cubic) < 1e-9 * std::fabs(y[3]) + 1e-12);
    QVERIFY(looked != y[3]);
}

// The first 4 lines are skipped even when they hold numbers; empty parts are dropped; parts after the
// second are ignored. Every fixture table is the straight line y = 10 x + 1.5 at x = 0.1, 0.2, 0.3, which
// the natural spline reproduces exactly, also when it continues beyond the table.
void TestScatteringModel::tableFileFormatQuirks()
{
    // TESTDATA_DIR is a compile-time path to the source fixtures, not the data folder beside the
    // executable.
    const ScatteringModel quirks(QStringLiteral(TESTDATA_DIR) + "/model/tables_format_quirks");
    // 0.15 lies between table points and 0.5 lies beyond them; the line gives 3.0 and 6.5 there.
    for (double s : {0.1, 0.15, 0.3, 0.5}) {
        const double line = 10.0 * s + 1.5;
        COMPARE_RELATIVE(quirks.incoherentCarbon(s), line, 1e-14);
        COMPARE_RELATIVE(quirks.formFactorN(s), line, 1e-14);
        COMPARE_RELATIVE(quirks.formFactorO(s), line, 1e-14);
    }
}

void TestScatteringModel::namedPipeAsTableIsNotRead()
{
    // Opening a named pipe waits for a writer: the model must refuse it, not hang.
    QTemporaryDir dir;
    // Only the IIcomC table exists in the temporary folder, and it is a pipe; fN and fO are
    // absent.
    QVERIFY(mkfifo(QFile::encodeName(dir.path() + "/IIcomC.txt").constData(), 0600) == 0);
    // QTest fails the test if any expected warning is not emitted, so all three warnings must
    // appear.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("IIcomC\\.txt cannot be read \\(not a regular file\\)"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("fN\\.txt cannot be read"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("fO\\.txt cannot be read"));
    // The constructor must return rather than block on the pipe.
    const ScatteringModel piped(dir.path());
    QVERIFY(std::isnan(piped.incoherentCarbon(0.5)));
}

void TestScatteringModel::unusableTablesGiveNaN()
{
    const QString folder = QStringLiteral(TESTDATA_DIR) + "/model/tables_unusable";
    // Each table fails for a different reason: unreadable, fewer than two points, and x values
    // that do not ascend.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("IIcomC\\.txt cannot be read"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("fN\\.txt is not usable \\(fewer than two points\\)"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("fO\\.txt is not usable \\(the x values do not ascend\\)"));
    const ScatteringModel broken(folder);
    for (double s : {0.0, 0.15, 0.5}) {
        QVERIFY(std::isnan(broken.incoherentCarbon(s)));
        QVERIFY(std::isnan(broken.formFactorN(s)));
        QVERIFY(std::isnan(broken.formFactorO(s)));
    }
    Carbon carbon;
    // The total depends on the tables, so it must be NaN too.
    QVERIFY(std::isnan(carbon.total(broken, 0.5)));
    // the terms that need no table are untouched
    QCOMPARE(broken.formFactorC(0.5), model->formFactorC(0.5));
    QCOMPARE(broken.layerTerm(5.0, 25.0, lcc, 0.05, 0.1, 0.5, 1.5418),
             model->layerTerm(5.0, 25.0, lcc, 0.05, 0.1, 0.5, 1.5418));
}

// ------------------------------------------------------------------------------------------------------

void TestScatteringModel::pointsWithoutValueAreNaN_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("nu");
    QTest::addColumn<double>("lambda");
    // With λ 1.5418, s 1.5 gives sin θ = 1.156.
    QTest::newRow("sin(theta) above 1") << 1.5 << 5.0 << 1.5418;
    QTest::newRow("nu 0 (no layer size)") << 0.5 << 0.0 << 1.5418;
    QTest::newRow("s not a number") << std::nan("") << 5.0 << 1.5418;
    QTest::newRow("nu not a number") << 0.5 << std::nan("") << 1.5418;
    // 10000.5001 rounds to 10001, one term more than the 10000 shown to be summed in
    // layerTermCountRoundsHalvesToEven.
    QTest::newRow("nu beyond the terms a profile is summed over") << 0.5 << 10000.5001 << 1.5418;
    QTest::newRow("nu beyond whole numbers") << 0.5 << 1e12 << 1.5418;
}

void TestScatteringModel::pointsWithoutValueAreNaN()
{
    QFETCH(double, s);
    QFETCH(double, nu);
    QFETCH(double, lambda);
    Carbon carbon;
    carbon.nu = nu;
    carbon.lambda = lambda;
    // A point without a value must give NaN rather than abort.
    QVERIFY(std::isnan(carbon.total(*model, s)));
    // the next point is not affected
    carbon.nu = 5.0;
    carbon.lambda = 1.5418;
    QVERIFY(std::isfinite(carbon.total(*model, 0.5)));
}

// The fitting kernel evaluates one shared model on several threads; results must equal the serial ones.
void TestScatteringModel::evaluationFromSeveralThreads()
{
    Carbon carbon;
    carbon.nu = 12.0;
    // s runs from 0.05 to 0.05 + 399 · 0.003 = 1.247.
    const int points = 400;
    std::vector<double> serial(points);
    for (int i = 0; i < points; ++i)
        serial[i] = carbon.total(*model, 0.05 + i * 0.003);

    std::vector<double> parallel(points);
    std::vector<std::thread> threads;
    const int threadCount = 4;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            for (int i = t; i < points; i += threadCount)
                parallel[i] = carbon.total(*model, 0.05 + i * 0.003);
        });
    // The threads must be joined before parallel is read.
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < points; ++i)
        QCOMPARE(parallel[i], serial[i]);
}

// Creates the QCoreApplication that initTestCase needs for applicationDirPath, then runs the
// slots.
QTEST_GUILESS_MAIN(TestScatteringModel)
#include "tst_scatteringmodel.moc"
