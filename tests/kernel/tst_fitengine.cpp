// The fit engines end a fit as converged only where the optimality check holds: a
// limit that stops the fit first is reported, restarts and multiplier updates included.
// Each of their mends around the solver (the move onto the conditions, the claimed
// descent tried before it counts, the second try for a parameter carried onto a
// bound) has a small problem of its own here on which a fit without it goes wrong.
#include "AugmentedLagrangianFitEngine.h"
#include "CeresFitEngine.h"
#include "SearchFitEngine.h"

#include "TestHelpers.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace kernel;

class TestFitEngine : public QObject
{
    Q_OBJECT

private slots:
    void tinyIterationLimitIsNotConvergence_data();
    void tinyIterationLimitIsNotConvergence();
    void wholeNumberParameterEndsOnTheBestWholeNumber_data();
    void wholeNumberParameterEndsOnTheBestWholeNumber();
    void wholeNumberUnderConditionsEndsWhereTheyCanHold_data();
    void wholeNumberUnderConditionsEndsWhereTheyCanHold();
    void twoWholeNumbersEndOnTheBestPair();
    void combinationOfOtherParametersStaysAtItsStart_data();
    void combinationOfOtherParametersStaysAtItsStart();
    void conditionNoPointMeetsIsNoResult();
    void pointIsMovedOntoAConditionOfTwoParameters_data();
    void pointIsMovedOntoAConditionOfTwoParameters();
    void settledFitIsMovedOntoItsCondition_data();
    void settledFitIsMovedOntoItsCondition();
    void settledFitThatCannotBeMovedOntoItsConditions_data();
    void settledFitThatCannotBeMovedOntoItsConditions();
    void claimedDescentThatTriedStepsCannotTakeIsAMinimum_data();
    void claimedDescentThatTriedStepsCannotTakeIsAMinimum();
    void parameterCarriedOntoABoundIsFittedAgain_data();
    void parameterCarriedOntoABoundIsFittedAgain();
};

namespace {
// y = 5 exp(-0.7 x) at 30 points, fitted as a exp(-b x) from far off. With noise:
// that much of a fixed "noise" added to y, so that no fit is perfect. With rounding:
// the model's values rounded to multiples of it, as a model computed to a few
// digits gives them; its sum of squares then has steps too small for the fit to
// tell apart, but which its difference quotients see.
FitProblem decay(double noise = 0.0, double rounding = 0.0)
{
    FitProblem problem;
    problem.names = {"a", "b"};
    problem.start = {1.0, 5.0};
    problem.lower = {0.0, 0.0};
    problem.upper = {100.0, 10.0};
    problem.pointCount = 30;
    problem.residual = [noise, rounding](const double* p, int i, double* r) {
        const double x = 0.1 * (i + 1);
        double model = p[0] * std::exp(-p[1] * x);
        if (rounding > 0.0)
            model = std::nearbyint(model / rounding) * rounding;
        *r = model - (5.0 * std::exp(-0.7 * x) + noise * std::sin(7.0 * i));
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

namespace {
// y = a x^round(n) + b x at 20 points, with a little fixed "noise": the sum of
// squares jumps where n crosses a half-integer, as the layer term's does with nu.
FitProblem powerLaw(double nStart, double nLower, double nUpper)
{
    FitProblem problem;
    problem.names = {"a", "n", "b"};
    problem.start = {1.0, nStart, 0.5};
    problem.lower = {0.0, nLower, -10.0};
    problem.upper = {10.0, nUpper, 10.0};
    problem.wholeNumber = {false, true, false};
    problem.pointCount = 20;
    problem.residual = [](const double* p, int i, double* r) {
        const double x = 0.1 * (i + 1);
        const double truth = 2.0 * std::pow(x, 3) + 0.3 * x + 0.001 * std::sin(7.0 * i);
        *r = p[0] * std::pow(x, std::nearbyint(p[1])) + p[2] * x - truth;
        return true;
    };
    return problem;
}

double sumAt(const FitProblem& problem, const std::vector<double>& p)
{
    double sum = 0.0;
    for (int i = 0; i < problem.pointCount; ++i) {
        double r = 0.0;
        problem.residual(p.data(), i, &r);
        sum += r * r;
    }
    return sum;
}
} // namespace

void TestFitEngine::wholeNumberParameterEndsOnTheBestWholeNumber_data()
{
    QTest::addColumn<double>("nStart");
    QTest::addColumn<double>("nLower");
    QTest::addColumn<double>("nUpper");
    QTest::addColumn<double>("nExpected");
    QTest::newRow("from 5.4 down to 3") << 5.4 << 1.0 << 8.0 << 3.0;
    QTest::newRow("from 1 up to 3") << 1.0 << 1.0 << 8.0 << 3.0;
    QTest::newRow("at 3 already") << 3.0 << 1.0 << 8.0 << 3.0;
    QTest::newRow("from 2.5 (rounds to 2)") << 2.5 << 1.0 << 8.0 << 3.0;
    QTest::newRow("bounds below the best: ends on 2") << 1.2 << 0.5 << 2.7 << 2.0;
    QTest::newRow("a long way: from 19 down to 3") << 19.0 << 1.0 << 20.0 << 3.0;
}

void TestFitEngine::wholeNumberParameterEndsOnTheBestWholeNumber()
{
    QFETCH(double, nStart);
    QFETCH(double, nLower);
    QFETCH(double, nUpper);
    QFETCH(double, nExpected);
    const FitProblem problem = powerLaw(nStart, nLower, nUpper);
    const FitResult result = SearchFitEngine().run(problem, FitOptions());
    QVERIFY2(result.termination == FitResult::Converged, result.reason.c_str());
    QCOMPARE(result.parameters[1], nExpected);
    QCOMPARE(result.sumOfSquares, sumAt(problem, result.parameters));

    // No whole number does better: the fit with n held there is not lower.
    for (double n = std::ceil(nLower); n <= nUpper; ++n) {
        FitProblem held = problem;
        held.lower[1] = held.upper[1] = n;
        held.start[1] = n;
        const FitResult other = CeresFitEngine().run(held, FitOptions());
        QVERIFY2(other.sumOfSquares >= result.sumOfSquares * (1.0 - 1e-9),
                 qPrintable(QStringLiteral("n = %1: %2 < %3").arg(n).arg(other.sumOfSquares).arg(result.sumOfSquares)));
    }
}

namespace {
// The conditions of the tests of whole numbers under conditions, of a, n and b of powerLaw.
FitProblem::Condition powerLawCondition(const QString& name)
{
    if (name == "2n-7<=0")
        return {[](const double* p) { return 2.0 * p[1] - 7.0; }, false, "2n-7<=0"};
    if (name == "n-a>=6")
        return {[](const double* p) { return 6.0 - p[1] + p[0]; }, false, "n-a>=6"};
    return {[](const double* p) { return 20.0 - p[1] - p[2]; }, false, "n+b>=20"};
}

bool meets(const FitProblem& problem, const std::vector<double>& p)
{
    for (const FitProblem::Condition& c : problem.conditions)
        if (!(c.g(p.data()) <= 1e-8))
            return false;
    return true;
}
} // namespace

void TestFitEngine::wholeNumberUnderConditionsEndsWhereTheyCanHold_data()
{
    // n is whole within 1..8 (best 3 without a condition), a within 0..10, b within -10..10.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<double>("nStart");
    QTest::addColumn<bool>("canHold");
    QTest::newRow("n in an expression, the start's n too large") << "2n-7<=0" << 5.0 << true;
    QTest::newRow("n against a parameter, the start's n too small") << "n-a>=6" << 3.0 << true;
    QTest::newRow("no whole n within the bounds can meet it") << "n+b>=20" << 3.0 << false;
}

void TestFitEngine::wholeNumberUnderConditionsEndsWhereTheyCanHold()
{
    QFETCH(QString, condition);
    QFETCH(double, nStart);
    QFETCH(bool, canHold);
    FitProblem problem = powerLaw(nStart, 1.0, 8.0);
    problem.conditions.push_back(powerLawCondition(condition));
    const FitResult result = SearchFitEngine().run(problem, FitOptions());
    if (!canHold) {
        QCOMPARE(int(result.termination), int(FitResult::Infeasible));
        QCOMPARE(result.brokenCondition, 0);
        return;
    }
    QVERIFY2(result.termination == FitResult::Converged, result.reason.c_str());
    QCOMPARE(result.parameters[1], std::nearbyint(result.parameters[1]));
    QVERIFY2(meets(problem, result.parameters), result.reason.c_str());

    // No whole number at which the condition can hold does better.
    for (double n = 1.0; n <= 8.0; ++n) {
        FitProblem held = problem;
        held.lower[1] = held.upper[1] = n;
        held.start[1] = n;
        const FitResult other = AugmentedLagrangianFitEngine().run(held, FitOptions());
        if (other.termination == FitResult::Infeasible)
            continue;
        QVERIFY2(other.sumOfSquares >= result.sumOfSquares * (1.0 - 1e-6),
                 qPrintable(QStringLiteral("n = %1: %2 < %3 at n = %4")
                                .arg(n)
                                .arg(other.sumOfSquares)
                                .arg(result.sumOfSquares)
                                .arg(result.parameters[1])));
    }
}

void TestFitEngine::twoWholeNumbersEndOnTheBestPair()
{
    // y = a x^n + b sin(m x) at 30 points, n and m whole: the search over one of them
    // holds the other where the best fit so far has it.
    FitProblem problem;
    problem.names = {"a", "n", "b", "m"};
    problem.start = {1.0, 1.0, 1.0, 5.0};
    problem.lower = {0.0, 1.0, -10.0, 1.0};
    problem.upper = {10.0, 6.0, 10.0, 5.0};
    problem.wholeNumber = {false, true, false, true};
    problem.pointCount = 30;
    problem.residual = [](const double* p, int i, double* r) {
        const double x = 0.1 * (i + 1);
        const double truth = 2.0 * std::pow(x, 3) + 0.8 * std::sin(2.0 * x) + 0.001 * std::sin(7.0 * i);
        *r = p[0] * std::pow(x, std::nearbyint(p[1])) + p[2] * std::sin(std::nearbyint(p[3]) * x) - truth;
        return true;
    };
    const FitResult result = SearchFitEngine().run(problem, FitOptions());
    QVERIFY2(result.termination == FitResult::Converged, result.reason.c_str());
    QCOMPARE(result.sumOfSquares, sumAt(problem, result.parameters));

    double best = std::numeric_limits<double>::infinity();
    for (double n = 1.0; n <= 6.0; ++n) {
        for (double m = 1.0; m <= 5.0; ++m) {
            FitProblem held = problem;
            held.lower[1] = held.upper[1] = held.start[1] = n;
            held.lower[3] = held.upper[3] = held.start[3] = m;
            best = std::min(best, CeresFitEngine().run(held, FitOptions()).sumOfSquares);
        }
    }
    QVERIFY2(result.sumOfSquares <= best * (1.0 + 1e-6),
             qPrintable(QStringLiteral("n = %1, m = %2: %3, best %4; %5")
                            .arg(result.parameters[1])
                            .arg(result.parameters[3])
                            .arg(result.sumOfSquares)
                            .arg(best)
                            .arg(result.reason.c_str())));
}

void TestFitEngine::combinationOfOtherParametersStaysAtItsStart_data()
{
    QTest::addColumn<double>("kUpper");
    // The data's scale is 45: within k's bounds c2 is not needed, and stays where it started.
    QTest::newRow("k free: c2 held where it started") << 100000.0;
    // With k at most 20 (20 10^0.2 < 45) only c2 can reach the scale, and is freed.
    QTest::newRow("k bounded below the scale: c2 freed") << 20.0;
}

void TestFitEngine::combinationOfOtherParametersStaysAtItsStart()
{
    // log10(k I + c1) + c2 sees only k 10^c2 and c1 10^c2: c2 does nothing that k and
    // c1 cannot. The fit converges at the minimum with c2 where it started, unless k's
    // bound keeps it from the scale.
    QFETCH(double, kUpper);
    FitProblem problem;
    problem.names = {"k", "c1", "c2"};
    problem.start = {10.0, 0.0, 0.2};
    problem.lower = {1.0, -1000.0, -1.0};
    problem.upper = {kUpper, 1000.0, 1.0};
    problem.pointCount = 200;
    problem.residual = [](const double* p, int i, double* r) {
        const double s = 0.005 * (i + 1);
        const double intensity = 1.0 + 5.0 * std::exp(-(s - 0.3) * (s - 0.3) / 0.01);
        const double measured = std::log10(45.0 * intensity + 3.0) + 0.002 * std::sin(11.0 * i);
        *r = std::log10(p[0] * intensity + p[1]) + p[2] - measured;
        return true;
    };
    const FitResult result = SearchFitEngine().run(problem, FitOptions());
    QVERIFY2(result.termination == FitResult::Converged, result.reason.c_str());
    if (kUpper > 45.0)
        QCOMPARE(result.parameters[2], 0.2);

    // The minimum: k and c1 alone, with room for any scale.
    FitProblem scale = problem;
    scale.upper[0] = 100000.0;
    scale.lower[2] = scale.upper[2] = 0.2;
    const FitResult reference = CeresFitEngine().run(scale, FitOptions());
    QVERIFY2(reference.termination == FitResult::Converged, reference.reason.c_str());
    QVERIFY2(std::fabs(result.sumOfSquares - reference.sumOfSquares) <= 1e-9 * reference.sumOfSquares,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(result.sumOfSquares, 0, 'g', 12)
                            .arg(reference.sumOfSquares, 0, 'g', 12)));
}

void TestFitEngine::conditionNoPointMeetsIsNoResult()
{
    // a <= -1 cannot be met within the bound a >= 0.
    FitProblem problem = decay();
    problem.conditions.push_back(
        FitProblem::Condition{[](const double* p) { return p[0] + 1.0; }, false, "a <= -1"});
    const FitResult result = AugmentedLagrangianFitEngine().run(problem, FitOptions());
    QCOMPARE(int(result.termination), int(FitResult::Infeasible));
    QCOMPARE(result.brokenCondition, 0);
}

namespace {
// The condition a + b <= limit, or a b <= limit.
FitProblem::Condition belowLimit(bool product, double limit)
{
    return FitProblem::Condition{
        [product, limit](const double* p) { return (product ? p[0] * p[1] : p[0] + p[1]) - limit; }, false,
        product ? "a b <= limit" : "a + b <= limit"};
}
} // namespace

void TestFitEngine::settledFitIsMovedOntoItsCondition_data()
{
    QTest::addColumn<bool>("product");
    QTest::addColumn<double>("limit");
    // The data lie at a = 5, b = 0.7: each condition binds. The fit settles on the
    // condition from outside, by more than 1e-8 or by less.
    QTest::newRow("a + b <= 3") << false << 3.0;
    QTest::newRow("a + b <= 4") << false << 4.0;
    QTest::newRow("a + b <= 5.5") << false << 5.5;
    QTest::newRow("a b <= 3") << true << 3.0;
}

void TestFitEngine::settledFitIsMovedOntoItsCondition()
{
    // The values a user takes over keep the user's condition, not only within what the
    // fit can resolve.
    QFETCH(bool, product);
    QFETCH(double, limit);
    FitProblem problem = decay();
    problem.conditions.push_back(belowLimit(product, limit));
    const FitResult result = AugmentedLagrangianFitEngine().run(problem, FitOptions());
    QVERIFY2(result.termination == FitResult::Converged, result.reason.c_str());
    const double g = problem.conditions[0].g(result.parameters.data());
    QVERIFY2(g <= 0.0, qPrintable(QStringLiteral("the condition is broken by %1").arg(g, 0, 'g', 3)));
    QCOMPARE(result.sumOfSquares, sumAt(problem, result.parameters));

    // Still the constrained minimum, as closely as a fit settles on its conditions (their
    // remaining way may change the sum of squares by 100 times the fit's tolerance of
    // it): the fit along the condition's boundary, a given by b there.
    FitProblem boundary;
    boundary.names = {"b"};
    boundary.start = {0.5};
    boundary.lower = {0.01};
    boundary.upper = {product ? 10.0 : limit};
    boundary.pointCount = problem.pointCount;
    boundary.residual = [&problem, product, limit](const double* p, int i, double* r) {
        const double ab[2] = {product ? limit / p[0] : limit - p[0], p[0]};
        return problem.residual(ab, i, r);
    };
    const FitResult reference = CeresFitEngine().run(boundary, FitOptions());
    QVERIFY2(reference.termination == FitResult::Converged, reference.reason.c_str());
    COMPARE_RELATIVE(result.sumOfSquares, reference.sumOfSquares, 100 * FitOptions().tolerance);
}

void TestFitEngine::settledFitThatCannotBeMovedOntoItsConditions_data()
{
    // a + b <= 5 and a + b >= 5 + apart, with room between them, where given, around
    // a = 1 alone: the data draw a to 4.4, where the two conditions bind against each
    // other closer than the fit tells apart, and it settles there, between them.
    QTest::addColumn<double>("apart");
    QTest::addColumn<double>("room");
    QTest::addColumn<int>("termination");
    QTest::newRow("1e-8 apart: each met within the tolerance") << 1e-8 << 0.0 << int(FitResult::Converged);
    QTest::newRow("1e-7 apart: no point meets both") << 1e-7 << 0.0 << int(FitResult::Infeasible);
    QTest::newRow("1e-7 apart, room around the start: not converged, a point meeting both returned")
        << 1e-7 << 0.1 << int(FitResult::NotConverged);
}

void TestFitEngine::settledFitThatCannotBeMovedOntoItsConditions()
{
    QFETCH(double, apart);
    QFETCH(double, room);
    QFETCH(int, termination);
    // A condition counts as met within this distance of its boundary.
    constexpr double conditionTolerance = 1e-8;
    FitProblem problem = decay();
    problem.start = {1.0, 3.99};
    problem.conditions.push_back(belowLimit(false, 5.0));
    problem.conditions.push_back(FitProblem::Condition{
        [apart, room](const double* p) {
            return 5.0 + apart - room * std::exp(-(p[0] - 1.0) * (p[0] - 1.0) / 0.3) - p[0] - p[1];
        },
        false, "a + b >= 5 + apart"});
    const FitResult result = AugmentedLagrangianFitEngine().run(problem, FitOptions());
    QVERIFY2(int(result.termination) == termination, result.reason.c_str());
    if (result.termination == FitResult::Infeasible) {
        QVERIFY(result.brokenCondition >= 0);
        QVERIFY2(result.reason.find("breaks it by") != std::string::npos, result.reason.c_str());
        return;
    }
    // What comes back meets both conditions within the tolerance, converged or not.
    for (const FitProblem::Condition& c : problem.conditions) {
        const double g = c.g(result.parameters.data());
        QVERIFY2(g <= conditionTolerance,
                 qPrintable(QStringLiteral("%1 broken by %2").arg(c.text.c_str()).arg(g, 0, 'g', 3)));
    }
    QCOMPARE(result.sumOfSquares, sumAt(problem, result.parameters));
    // Not converged for nothing the sum of squares could still do: the conditions did not
    // settle, and the account says which was broken where the fit ended.
    QCOMPARE(result.remainingDecrease, 0.0);
    if (result.termination == FitResult::NotConverged)
        QVERIFY2(result.reason.find("breaks a + b >= 5 + apart by") != std::string::npos,
                 result.reason.c_str());
}

void TestFitEngine::claimedDescentThatTriedStepsCannotTakeIsAMinimum_data()
{
    QTest::addColumn<double>("rounding");
    QTest::newRow("model rounded to 1e-6") << 1e-6;
    QTest::newRow("model rounded to 1e-7") << 1e-7;
    QTest::newRow("model rounded to 1e-8") << 1e-8;
}

void TestFitEngine::claimedDescentThatTriedStepsCannotTakeIsAMinimum()
{
    // Central differences across the rounding's steps still see a Gauss-Newton decrease
    // of more than the tolerance where the solver can no longer lower the sum of
    // squares: the fit has reached the minimum as far as its difference quotients
    // resolve it, and says so, rather than that it did not converge.
    QFETCH(double, rounding);
    const FitProblem rough = decay(0.01, rounding);
    const FitResult result = CeresFitEngine().run(rough, FitOptions());
    QVERIFY2(result.termination == FitResult::Converged, result.reason.c_str());
    QVERIFY2(result.reason.find("resolution of the difference quotients") != std::string::npos,
             result.reason.c_str());
    QCOMPARE(result.remainingDecrease, 0.0);
    QCOMPARE(result.sumOfSquares, sumAt(rough, result.parameters));
    // A minimum, not a point the fit gave up at: no higher than the minimum of the
    // model without rounding, seen through the rounding.
    const FitResult smooth = CeresFitEngine().run(decay(0.01), FitOptions());
    QVERIFY2(smooth.termination == FitResult::Converged, smooth.reason.c_str());
    const double throughRounding = sumAt(rough, smooth.parameters);
    QVERIFY2(result.sumOfSquares <= throughRounding, qPrintable(QStringLiteral("%1 above %2")
                                                                    .arg(result.sumOfSquares, 0, 'g', 12)
                                                                    .arg(throughRounding, 0, 'g', 12)));
}

namespace {
// Two wells of a, at a = 1 and a = -1 (residual a^2 - 1), and b drawn to 1.6 - 1.4 a:
// to 0.2 in the right well, to 3 in the left one, beyond b's largest value 2. Near
// a = 0, where the fit starts, a pull on b (residual pull (b - 3) exp(-a^2 / 0.3))
// carries b up before a has found its well; with b high, a falls into the left well
// and b ends on its bound, a minimum of the bounded problem far above the right
// well's (as sig3 ends on its largest value while a3 runs off the layer distance
// the data show).
FitProblem wells(double pull)
{
    FitProblem problem;
    problem.names = {"a", "b"};
    problem.start = {0.05, 1.0};
    problem.lower = {-3.0, 0.0};
    problem.upper = {3.0, 2.0};
    problem.pointCount = 3;
    problem.residual = [pull](const double* p, int i, double* r) {
        const double a = p[0];
        const double b = p[1];
        const double residuals[3] = {a * a - 1.0, b - (1.6 - 1.4 * a),
                                     pull * (b - 3.0) * std::exp(-a * a / 0.3)};
        *r = residuals[i];
        return true;
    };
    return problem;
}
} // namespace

void TestFitEngine::parameterCarriedOntoABoundIsFittedAgain_data()
{
    QTest::addColumn<double>("pull");
    QTest::newRow("b pulled up gently") << 1.0;
    QTest::newRow("b pulled up hard") << 3.0;
}

void TestFitEngine::parameterCarriedOntoABoundIsFittedAgain()
{
    QFETCH(double, pull);
    const FitProblem problem = wells(pull);
    // A single descent is caught: b ends on its bound, a in the left well.
    const FitResult caught = AugmentedLagrangianFitEngine().run(problem, FitOptions());
    QVERIFY2(caught.termination == FitResult::Converged, caught.reason.c_str());
    QVERIFY2(
        caught.parameters[1] >= problem.upper[1] - 1e-9 && caught.parameters[0] < 0.0,
        qPrintable(QStringLiteral("a = %1, b = %2").arg(caught.parameters[0]).arg(caught.parameters[1])));

    // The fit tries again with b held at its start, then freed, and keeps the lower sum.
    const FitResult result = SearchFitEngine().run(problem, FitOptions());
    QVERIFY2(result.termination == FitResult::Converged, result.reason.c_str());
    QVERIFY2(
        result.parameters[0] > 0.0 && result.parameters[1] < problem.upper[1] - 0.1,
        qPrintable(QStringLiteral("a = %1, b = %2").arg(result.parameters[0]).arg(result.parameters[1])));
    QCOMPARE(result.sumOfSquares, sumAt(problem, result.parameters));
    // The right well's minimum itself, as a fit from inside it finds it.
    FitProblem inside = problem;
    inside.start = {1.0, 0.2};
    const FitResult reference = CeresFitEngine().run(inside, FitOptions());
    QVERIFY2(reference.termination == FitResult::Converged, reference.reason.c_str());
    QVERIFY(reference.sumOfSquares < 0.5 * caught.sumOfSquares);
    COMPARE_RELATIVE(result.sumOfSquares, reference.sumOfSquares, 1e-9);
}

void TestFitEngine::pointIsMovedOntoAConditionOfTwoParameters_data()
{
    QTest::addColumn<double>("a3");
    QTest::addColumn<double>("da3");
    // As the fits of the crystalline carbon end under a3 - da3 >= 3.35.
    QTest::newRow("broken by 2e-4") << 3.3832 << 0.0333 + 1e-4;
    QTest::newRow("broken by 1e-6") << 3.3832 << 0.0332 + 1e-6;
    QTest::newRow("broken by 1e-3, a3 on its lower bound") << 3.35 << 0.001;
    QTest::newRow("broken by 0.05") << 3.6 << 0.3;
    // Less than the step of a difference quotient of a3.
    QTest::newRow("broken by 1e-8") << 3.44 << 0.09 + 1e-8;
}

void TestFitEngine::pointIsMovedOntoAConditionOfTwoParameters()
{
    // a3 - da3 >= 3.35, broken, with two parameters the condition does not name
    // beside it: the conditions alone, fitted, move a3 or da3 onto it. One residual
    // for four parameters makes every column a combination of the others.
    QFETCH(double, a3);
    QFETCH(double, da3);
    FitProblem problem;
    problem.names = {"cno", "a3", "da3", "k"};
    problem.start = {0.0, a3, da3, 56.5};
    problem.lower = {0.0, 3.35, 0.001, 1.0};
    problem.upper = {0.9, 4.2, 1.0, 1e5};
    problem.conditions.push_back({[](const double* p) { return 3.35 - p[1] + p[2]; }, false, "a3-da3>=3.35"});
    std::vector<double> met;
    QVERIFY(restoreConditions(problem, problem.start, &met));
    QVERIFY2(problem.conditions[0].g(met.data()) <= 0.0, qPrintable(QString::number(met[1] - met[2], 'g', 17)));
    // The way to the boundary and hardly further: each bit of it beyond costs a fit
    // on that boundary sum of squares.
    const double way = 3.35 - a3 + da3;
    const double moved = std::fabs(met[1] - a3) + std::fabs(met[2] - da3);
    QVERIFY2(moved <= 1.001 * way + 1e-13, qPrintable(QStringLiteral("moved %1 for %2").arg(moved).arg(way)));
    QCOMPARE(met[0], problem.start[0]);
    QCOMPARE(met[3], problem.start[3]);
}

QTEST_GUILESS_MAIN(TestFitEngine)
#include "tst_fitengine.moc"
