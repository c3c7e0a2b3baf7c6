/*
 * Checks CubicSpline, a natural cubic spline built from x and y lists and evaluated with value().
 * One fixed table with uneven spacing serves most tests. The tests check interpolation at the
 * knots, zero end curvature, smooth joins, exact straight lines and continuation of the end cubics
 * beyond the table. Unusable lists are reported by the static problemWith and give an invalid
 * spline whose value is NaN, as does a default-constructed one.
 */
#include "CubicSpline.h"
#include "TestHelpers.h"

#include <QtTest>

#include <cmath>
#include <vector>

using Points = std::vector<double>;
// Registers the alias so it can be used as a QTest data column.
Q_DECLARE_METATYPE(Points)

class TestCubicSpline : public QObject
{
    Q_OBJECT

private slots:
    void passesThroughEveryPoint();
    void naturalEndsAndSmoothJoins();
    void reproducesStraightLineAlsoOutside();
    void continuesEndCubicsOutsideTable();
    void interpolatesSmoothFunctionClosely();
    void unusablePointListsGiveNaN_data();
    void unusablePointListsGiveNaN();
};

namespace {
// Spacing ranges from 0.1 (2.0 to 2.1) to 1.4 (2.1 to 3.5), and the y values swing in sign.
const Points xs = {0.0, 0.3, 0.7, 1.2, 2.0, 2.1, 3.5};
const Points ys = {1.0, -0.4, 2.2, 0.9, 3.1, 3.0, -1.0};

double secondDerivative(const CubicSpline& spline, double x, double h)
{
    // This is the central second difference. For a single cubic it is exact apart from rounding.
    return (spline.value(x + h) - 2.0 * spline.value(x) + spline.value(x - h)) / (h * h);
}
} // namespace

void TestCubicSpline::passesThroughEveryPoint()
{
    const CubicSpline spline(xs, ys);
    QVERIFY(spline.isValid());
    QCOMPARE(spline.size(), int(xs.size()));
    for (size_t i = 0; i < xs.size(); ++i)
        QVERIFY(std::fabs(spline.value(xs[i]) - ys[i]) < 1e-14);
}

void TestCubicSpline::naturalEndsAndSmoothJoins()
{
    const CubicSpline spline(xs, ys);
    // Zero curvature at both ends. The central difference reaches past the end onto the continued cubic,
    // the same polynomial, and is exact for a cubic up to rounding.
    QVERIFY(std::fabs(secondDerivative(spline, xs.front(), 1e-3)) < 1e-6);
    QVERIFY(std::fabs(secondDerivative(spline, xs.back(), 1e-3)) < 1e-6);
    // slope and curvature continuous at an inner point
    const double h = 1e-6;
    // The knot at 1.2 joins the intervals starting at 0.7 and 1.2.
    const double x = xs[3];
    const double slopeLeft = (spline.value(x) - spline.value(x - h)) / h;
    const double slopeRight = (spline.value(x + h) - spline.value(x)) / h;
    // The one-sided slopes differ by about h times the curvature even for a smooth join, hence the
    // 1e-3 allowance.
    QVERIFY(std::fabs(slopeLeft - slopeRight) < 1e-3);
    // Centred 2e-3 from the knot with h = 1e-3, each stencil stays inside one interval. The two
    // values differ only by the second derivative's linear change over 4e-3.
    const double curvatureLeft = secondDerivative(spline, x - 2e-3, 1e-3);
    const double curvatureRight = secondDerivative(spline, x + 2e-3, 1e-3);
    QVERIFY(std::fabs(curvatureLeft - curvatureRight) < 0.05 * std::fabs(curvatureLeft));
}

void TestCubicSpline::reproducesStraightLineAlsoOutside()
{
    Points y;
    for (double x : xs)
        y.push_back(2.0 - 0.5 * x);
    const CubicSpline spline(xs, y);
    for (double x : {-1.0, 0.1, 1.9, 3.5, 6.0})
        COMPARE_RELATIVE(spline.value(x), 2.0 - 0.5 * x, 1e-13);
    // Two points give a straight line: 3 + 2 * (1.25 - 1) = 3.5, and beyond the end 3 + 2 * 3 = 9.
    const CubicSpline twoPoints({1.0, 2.0}, {3.0, 5.0});
    COMPARE_RELATIVE(twoPoints.value(1.25), 3.5, 1e-15);
    COMPARE_RELATIVE(twoPoints.value(4.0), 9.0, 1e-15);
}

// Outside the table the first or last interval's cubic goes on unclamped: four values inside the end
// interval fix that cubic, and its Lagrange extrapolation must match.
void TestCubicSpline::continuesEndCubicsOutsideTable()
{
    const CubicSpline spline(xs, ys);
    // This is Lagrange interpolation through the four given points, evaluated at 'at'.
    auto extrapolate = [&](const double(&x)[4], double at) {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i) {
            double basis = 1.0;
            for (int m = 0; m < 4; ++m)
                if (m != i)
                    basis *= (at - x[m]) / (x[i] - x[m]);
            sum += spline.value(x[i]) * basis;
        }
        return sum;
    };
    // All four points lie in the last interval [2.1, 3.5]. The set after it lies in the first
    // interval [0.0, 0.3].
    const double last[4] = {2.1, 2.5, 3.0, 3.5};
    const double first[4] = {0.0, 0.1, 0.2, 0.3};
    COMPARE_RELATIVE(spline.value(4.5), extrapolate(last, 4.5), 1e-12);
    COMPARE_RELATIVE(spline.value(-0.8), extrapolate(first, -0.8), 1e-12);
    // This rules out a flat continuation at the last y value.
    QVERIFY(spline.value(4.5) != ys.back());
}

void TestCubicSpline::interpolatesSmoothFunctionClosely()
{
    Points x, y;
    // 201 knots run from 0 to 2.0 in steps of 0.01. Of the probe points, 1.5 is a knot and the
    // others fall between knots.
    for (int i = 0; i <= 200; ++i) {
        x.push_back(i * 0.01);
        y.push_back(std::exp(-x.back()) * std::cos(3.0 * x.back()));
    }
    const CubicSpline spline(x, y);
    for (double at : {0.305, 0.777, 1.2345, 1.5})
        QVERIFY(std::fabs(spline.value(at) - std::exp(-at) * std::cos(3.0 * at)) < 1e-7);
}

void TestCubicSpline::unusablePointListsGiveNaN_data()
{
    QTest::addColumn<Points>("x");
    QTest::addColumn<Points>("y");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no points") << Points{} << Points{} << "fewer than two points";
    QTest::newRow("one point") << Points{1.0} << Points{2.0} << "fewer than two points";
    QTest::newRow("x descending") << Points{0.0, 2.0, 1.0} << Points{1.0, 2.0, 3.0}
                                  << "the x values do not ascend";
    QTest::newRow("two equal x") << Points{0.0, 1.0, 1.0, 2.0} << Points{1.0, 2.0, 3.0, 4.0}
                                 << "the x values do not ascend";
    QTest::newRow("y not a number") << Points{0.0, 1.0} << Points{1.0, std::nan("")}
                                    << "a value is not a finite number";
    QTest::newRow("counts differ") << Points{0.0, 1.0, 2.0} << Points{1.0, 2.0} << "x and y counts differ";
}

void TestCubicSpline::unusablePointListsGiveNaN()
{
    QFETCH(Points, x);
    QFETCH(Points, y);
    QFETCH(QString, problem);
    // problemWith returns a message that is compared as a QString, naming the first failing rule
    // for each row.
    QCOMPARE(QString(CubicSpline::problemWith(x, y)), problem);
    const CubicSpline spline(x, y);
    QVERIFY(!spline.isValid());
    QVERIFY(std::isnan(spline.value(0.5)));
    // A default-constructed spline behaves like an invalid one.
    QVERIFY(std::isnan(CubicSpline().value(0.5)));
}

QTEST_APPLESS_MAIN(TestCubicSpline)
#include "tst_cubicspline.moc"
