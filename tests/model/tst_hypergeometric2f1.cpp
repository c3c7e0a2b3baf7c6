/*
 * Checks the complex Gauss hypergeometric function 2F1(a, b; c; z) and the gamma helpers next to
 * it. One data-driven test compares against rows read from a reference file of high-precision
 * values, another against closed forms that hold for special parameters, and a third demands NaN
 * in both parts where the function has no value. The gamma tests compare ln Gamma with known
 * values, tie logFactorial(n - 1) to logGamma(n) for whole n, and check that reciprocalGamma is
 * exactly zero at the poles. No QApplication is created, since nothing here needs one.
 */
#include "GammaFunction.h"
#include "Hypergeometric2F1.h"
#include "ModelReference.h"
#include "TestHelpers.h"

#include <QtTest>

#include <cmath>
#include <complex>

using Complex = std::complex<double>;
// Registers std::complex<double> with Qt's meta-type system so it can be a QTest data column and
// be read with QFETCH.
Q_DECLARE_METATYPE(Complex)

namespace {
// True only when both parts are NaN; a value with a single NaN part does not count.
bool isNaN(Complex value)
{
    return std::isnan(value.real()) && std::isnan(value.imag());
}
} // namespace

class TestHypergeometric2F1 : public QObject
{
    Q_OBJECT

private slots:
    void matchesHighPrecisionReference_data();
    void matchesHighPrecisionReference();
    void closedForms_data();
    void closedForms();
    void valuesWithoutMeaningAreNaN_data();
    void valuesWithoutMeaningAreNaN();
    void logGammaAndLogFactorial_data();
    void logGammaAndLogFactorial();
    void reciprocalGammaVanishesAtThePoles();
};

void TestHypergeometric2F1::matchesHighPrecisionReference_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<Complex>("z");
    QTest::addColumn<Complex>("expected");
    // Each row holds seven numbers: a, b, c, the real and imaginary part of z, then those of the
    // expected value. The row name prints z as, e.g., 0.3-0.2i, adding a plus sign only for a
    // non-negative imaginary part.
    const auto rows = readModelReference("hyp2f1_reference.txt");
    // Eleven rows or more are required, so a missing or empty file fails loudly instead of running
    // zero rows.
    QVERIFY2(rows.size() > 10, "reference file hyp2f1_reference.txt not found or empty");
    for (const auto& row : rows) {
        const QString name = QString("a %1 b %2 c %3 z %4%5%6i")
                                 .arg(row[0])
                                 .arg(row[1])
                                 .arg(row[2])
                                 .arg(row[3], 0, 'g', 6)
                                 .arg(row[4] < 0 ? "" : "+")
                                 .arg(row[4], 0, 'g', 6);
        QTest::newRow(qPrintable(name))
            << row[0] << row[1] << row[2] << Complex(row[3], row[4]) << Complex(row[5], row[6]);
    }
}

// Relative error in the complex modulus; far below the 1e-6 the layer profile needs.
void TestHypergeometric2F1::matchesHighPrecisionReference()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(Complex, z);
    QFETCH(Complex, expected);
    const Complex actual = Hypergeometric2F1::value(a, b, c, z);
    const double error = std::abs(actual - expected) / std::abs(expected);
    // Both values are printed with 17 significant digits, enough to round-trip a double, so a
    // failure shows the exact numbers.
    QVERIFY2(error < 1e-11, qPrintable(QString("F = %1%2%3i, expected %4%5%6i, relative error %7")
                                           .arg(actual.real(), 0, 'g', 17)
                                           .arg(actual.imag() < 0 ? "" : "+")
                                           .arg(actual.imag(), 0, 'g', 17)
                                           .arg(expected.real(), 0, 'g', 17)
                                           .arg(expected.imag() < 0 ? "" : "+")
                                           .arg(expected.imag(), 0, 'g', 17)
                                           .arg(error, 0, 'g', 3)));
}

void TestHypergeometric2F1::closedForms_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<Complex>("z");
    QTest::addColumn<Complex>("expected");
    const Complex z1(0.3, -0.2);
    const Complex z2(-4.0, -1.0);
    // 2F1(1, 1; 2; z) = -log(1 - z) / z; 2F1(a, b; b; z) = (1 - z)^-a; a terminating series is a polynomial.
    QTest::newRow("log inside the unit circle") << 1.0 << 1.0 << 2.0 << z1 << -std::log(1.0 - z1) / z1;
    // z2 lies at distance sqrt(17) ≈ 4.12 from the origin, where the defining power series
    // diverges, so this row tests the value outside the unit circle.
    QTest::newRow("log far outside the unit circle") << 1.0 << 1.0 << 2.0 << z2 << -std::log(1.0 - z2) / z2;
    QTest::newRow("binomial at large |z|") << 2.5 << 3.0 << 3.0 << z2 << std::pow(1.0 - z2, -2.5);
    // Here |1 - z| = sqrt(0.0125) ≈ 0.112, close to the branch point z = 1.
    QTest::newRow("binomial near z = 1")
        << 0.7 << 1.3 << 1.3 << Complex(0.9, 0.05) << std::pow(1.0 - Complex(0.9, 0.05), -0.7);
    // With a = -2 the series stops after three terms, 1 - 2z + z^2, which is (1 - z)^2.
    QTest::newRow("polynomial a = -2")
        << -2.0 << 1.0 << 1.0 << Complex(3.0, 1.0)
        << Complex(1.0, 0.0) - 2.0 * Complex(3.0, 1.0) + Complex(3.0, 1.0) * Complex(3.0, 1.0);
    QTest::newRow("z = 0") << 3.0 << 4.0 << 5.0 << Complex(0.0, 0.0) << Complex(1.0, 0.0);
    // Gauss: 2F1(a, b; c; 1) = Gamma(c) Gamma(c - a - b) / (Gamma(c - a) Gamma(c - b)) = 2! 0! / (1! 1!)
    QTest::newRow("z = 1, convergent") << 1.0 << 1.0 << 3.0 << Complex(1.0, 0.0) << Complex(2.0, 0.0);
}

void TestHypergeometric2F1::closedForms()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(Complex, z);
    QFETCH(Complex, expected);
    const Complex actual = Hypergeometric2F1::value(a, b, c, z);
    // Passing |actual - expected| + |expected| against |expected| turns the comparison into a
    // bound on the complex deviation relative to |expected|, so an error in phase counts as well
    // as one in modulus.
    COMPARE_RELATIVE(std::abs(actual - expected) + std::abs(expected), std::abs(expected), 1e-12);
}

void TestHypergeometric2F1::valuesWithoutMeaningAreNaN_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<Complex>("z");
    // c = -2 is a pole of Gamma(c); the series denominators (c)_n hold the factor c + 2 = 0 from n
    // = 3 on.
    QTest::newRow("c a pole") << 1.0 << 1.0 << -2.0 << Complex(0.5, 0.0);
    // At z = 1 the series converges only for c - a - b > 0; here c - a - b = 1 - 1 - 2 = -2.
    QTest::newRow("z = 1, divergent") << 1.0 << 2.0 << 1.0 << Complex(1.0, 0.0);
    QTest::newRow("z not a number") << 1.0 << 2.0 << 1.0 << Complex(std::nan(""), 0.0);
    QTest::newRow("a infinite") << HUGE_VAL << 2.0 << 1.0 << Complex(0.5, 0.0);
}

void TestHypergeometric2F1::valuesWithoutMeaningAreNaN()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(Complex, z);
    QVERIFY(isNaN(Hypergeometric2F1::value(a, b, c, z)));
}

void TestHypergeometric2F1::logGammaAndLogFactorial_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("Gamma(1) = 1") << 1.0 << 0.0;
    QTest::newRow("Gamma(1/2) = sqrt(pi)") << 0.5 << 0.5723649429247001;
    QTest::newRow("Gamma(4) = 3!") << 4.0 << std::log(6.0);
    QTest::newRow("Gamma(36) = 35!, beyond single precision") << 36.0 << 92.136175603687092;
    // 170! ≈ 7.3e306 lies close to the largest double, about 1.8e308.
    QTest::newRow("Gamma(171) = 170!") << 171.0 << 706.5730622457874;
    // For small x, Gamma(x) ≈ 1/x - 0.5772, so ln Gamma(0.001) ≈ ln 999.42 ≈ 6.907.
    QTest::newRow("small argument") << 1e-3 << 6.907178885383853;
}

void TestHypergeometric2F1::logGammaAndLogFactorial()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    const double actual = GammaFunction::logGamma(x);
    // The bound is absolute 1e-14 for |expected| ≤ 1 and relative above it, so the exact zero of
    // ln Gamma(1) still gets a tolerance.
    QVERIFY2(std::fabs(actual - expected) <= 1e-14 * std::max(1.0, std::fabs(expected)),
             qPrintable(QString("ln Gamma(%1) = %2, expected %3")
                            .arg(x)
                            .arg(actual, 0, 'g', 17)
                            .arg(expected, 0, 'g', 17)));
    // For whole x, ln Gamma(x) = ln (x - 1)!, so logFactorial(x - 1) must match logGamma within
    // QCOMPARE's fuzzy comparison of doubles.
    if (x == std::floor(x))
        QCOMPARE(GammaFunction::logFactorial(int(x) - 1), actual);
}

void TestHypergeometric2F1::reciprocalGammaVanishesAtThePoles()
{
    // 1/Gamma is finite everywhere: at the poles 0 and -3 it must be exactly 0, not NaN or
    // infinity.
    QCOMPARE(GammaFunction::reciprocalGamma(0.0), 0.0);
    QCOMPARE(GammaFunction::reciprocalGamma(-3.0), 0.0);
    COMPARE_RELATIVE(GammaFunction::reciprocalGamma(-0.5), -0.5 / std::sqrt(M_PI) * 1.0,
                     1e-14); // Gamma(-1/2) = -2 sqrt(pi)
    QCOMPARE(GammaFunction::logFactorial(0), 0.0);
    QCOMPARE(GammaFunction::logFactorial(1), 0.0);
    // logGamma, by contrast, has no finite value at the pole 0 and must return NaN.
    QVERIFY(std::isnan(GammaFunction::logGamma(0.0)));
}

QTEST_APPLESS_MAIN(TestHypergeometric2F1)
#include "tst_hypergeometric2f1.moc"
