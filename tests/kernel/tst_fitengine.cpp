// The fit engines end a fit as converged only where the optimality check holds: a
// limit that stops the fit first is reported, restarts and multiplier updates included.
#include "AugmentedLagrangianFitEngine.h"
#include "CeresFitEngine.h"

#include <QtTest>

#include <cmath>

using namespace kernel;

class TestFitEngine : public QObject
{
    Q_OBJECT

private slots:
    void tinyIterationLimitIsNotConvergence_data();
    void tinyIterationLimitIsNotConvergence();
};

namespace {
// y = 5 exp(-0.7 x) at 30 points, fitted as a exp(-b x) from far off.
FitProblem decay()
{
    FitProblem problem;
    problem.names = {"a", "b"};
    problem.start = {1.0, 5.0};
    problem.lower = {0.0, 0.0};
    problem.upper = {100.0, 10.0};
    problem.pointCount = 30;
    problem.residual = [](const double* p, int i, double* r) {
        const double x = 0.1 * (i + 1);
        *r = p[0] * std::exp(-p[1] * x) - 5.0 * std::exp(-0.7 * x);
        return true;
    };
    return problem;
}
} // namespace

void TestFitEngine::tinyIterationLimitIsNotConvergence_data()
{
    QTest::addColumn<bool>("withCondition");
    QTest::addColumn<int>("limit");
    QTest::newRow("bounds only, 2 iterations") << false << 2;
    QTest::newRow("bounds only, 1 iteration") << false << 1;
    // The condition a >= 0.5 holds at the start and does not bind.
    QTest::newRow("with a condition, 2 iterations") << true << 2;
}

void TestFitEngine::tinyIterationLimitIsNotConvergence()
{
    QFETCH(bool, withCondition);
    QFETCH(int, limit);
    FitProblem problem = decay();
    if (withCondition)
        problem.conditions.push_back(
            FitProblem::Condition{[](const double* p) { return 0.5 - p[0]; }, false, "a >= 0.5"});
    FitOptions options;
    options.maxIterations = limit;
    const FitResult result = AugmentedLagrangianFitEngine().run(problem, options);
    QCOMPARE(int(result.termination), int(FitResult::IterationLimit));
    QVERIFY2(result.iterations <= limit, qPrintable(QString::number(result.iterations)));
    // The best point so far comes back: better than the start, inside the bounds.
    QCOMPARE(result.parameters.size(), std::size_t(2));
    QVERIFY(result.parameters[0] >= 0.5 && result.parameters[0] <= 100.0);
    double startSum = 0.0;
    for (int i = 0; i < problem.pointCount; ++i) {
        double r = 0.0;
        problem.residual(problem.start.data(), i, &r);
        startSum += r * r;
    }
    QVERIFY(result.sumOfSquares < startSum);

    // Without the limit the same fit converges, and says by which check.
    const FitResult full = AugmentedLagrangianFitEngine().run(problem, FitOptions());
    QVERIFY2(full.termination == FitResult::Converged, full.reason.c_str());
    QVERIFY2(full.reason.find("Gauss-Newton") != std::string::npos, full.reason.c_str());
    QVERIFY(std::fabs(full.parameters[0] - 5.0) < 1e-6 && std::fabs(full.parameters[1] - 0.7) < 1e-6);
}

QTEST_GUILESS_MAIN(TestFitEngine)
#include "tst_fitengine.moc"
