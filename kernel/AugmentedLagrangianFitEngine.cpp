#include "AugmentedLagrangianFitEngine.h"
#include "CeresFitEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace kernel {
namespace {
// A condition counts as met within this distance of its boundary (for a3 - da3,
// in Å, far below anything a scientist could tell apart).
constexpr double conditionTolerance = 1e-8;
// Conditions have also settled where the rest of their way to the boundary could
// change the sum of squares by no more than this many times the fit's tolerance of
// it (each condition's distance times its multiplier, the sum's change per unit of
// the condition): closer the optimality check cannot resolve them, as their
// residuals weigh too little in the sum of squares to move the fit. The fit ends
// there, moved onto their side.
constexpr double settledShare = 100.0;
// Least-squares runs (each followed by a multiplier update) before the fit ends as
// not converged.
constexpr int maxUpdates = 40;
// The penalty of a condition broken by 1 starts at this multiple of the sum of
// squares at the start, and grows by penaltyGrowth whenever a run has not cut the
// conditions' remaining error to at most requiredReduction of the run before.
constexpr double initialPenalty = 10.0;
constexpr double penaltyGrowth = 10.0;
constexpr double requiredReduction = 0.1;
// The penalty grows to at most this multiple of where it started: the multipliers,
// not the penalty, bring the conditions to their boundaries, and a huge penalty
// makes its residuals dominate the difference quotients, so the solver crawls.
constexpr double maxPenaltyGrowth = 1e8;

// The augmented Lagrangian of g <= 0 (or g == 0) with multiplier mu and penalty rho is
// rho * shifted^2 (up to a constant); its gradient is (mu + 2 rho g)+ grad g.
double shifted(const FitProblem::Condition& c, double g, double mu, double rho)
{
    const double v = g + mu / (2.0 * rho);
    return c.equality ? v : std::max(0.0, v);
}

std::string formatBreak(double amount)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.3g", amount);
    return text;
}

// The largest amount by which x breaks a condition, and which condition that is.
double brokenBy(const FitProblem& problem, const std::vector<double>& x, int* which = nullptr)
{
    double broken = 0.0;
    for (std::size_t i = 0; i < problem.conditions.size(); ++i) {
        const FitProblem::Condition& c = problem.conditions[i];
        const double g = c.g(x.data());
        const double amount = !std::isfinite(g) ? std::numeric_limits<double>::infinity()
                              : c.equality      ? std::fabs(g)
                                                : std::max(g, 0.0);
        if (amount > broken) {
            broken = amount;
            if (which)
                *which = static_cast<int>(i);
        }
    }
    return broken;
}

double sumOfSquares(const FitProblem& problem, const std::vector<double>& x, int threads)
{
    std::vector<double> r(problem.pointCount);
    if (!evaluateResiduals(problem, x.data(), r.data(), nullptr, threads))
        return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    for (double v : r)
        sum += v * v;
    return sum;
}
} // namespace

bool restoreConditions(const FitProblem& problem, const std::vector<double>& x, std::vector<double>* met)
{
    // Where x meets them all already there is nothing to move (the whole-number
    // search asks this of every whole number it tries).
    if (brokenBy(problem, x) == 0.0) {
        *met = x;
        return true;
    }
    // Inside by a hair: on the boundary itself rounding could leave it broken.
    constexpr double restoringMargin = 1e-12;
    constexpr int restoringIterations = 200;
    FitProblem feasibility;
    feasibility.names = problem.names;
    feasibility.start = x;
    feasibility.lower = problem.lower;
    feasibility.upper = problem.upper;
    feasibility.pointCount = static_cast<int>(problem.conditions.size());
    // With fewer residuals than parameters every column is a combination of the
    // others: none is held for it, or the one that could move x onto the conditions
    // may be the one held.
    feasibility.combinations.assign(x.size(), false);
    feasibility.residual = [&problem](const double* p, int i, double* residual) {
        const FitProblem::Condition& c = problem.conditions[i];
        const double g = c.g(p);
        *residual = c.equality ? g : std::max(0.0, g + restoringMargin);
        return std::isfinite(g);
    };
    FitOptions options;
    options.maxIterations = restoringIterations;
    options.threads = 1;
    const FitResult restored = CeresFitEngine().run(feasibility, options);
    if (restored.parameters.size() != x.size())
        return false;
    const double left = brokenBy(problem, restored.parameters);
    if (left > conditionTolerance)
        return false;
    // That fit moves by steps of its difference quotients, which across the edge of
    // a condition can carry x well inside it (by the quotient's step, not by the
    // breach): x is taken back along its way to about the first point that meets the
    // conditions as well, so that the sum of squares pays only for the breach.
    constexpr int halvings = 60;
    const std::size_t n = x.size();
    std::vector<double> trial(n);
    double meets = 1.0;  // a share of the way at which the conditions are met
    double breaks = 0.0; // one at which they are not, or x itself
    for (int i = 0; i < halvings; ++i) {
        const double share = 0.5 * (meets + breaks);
        for (std::size_t j = 0; j < n; ++j)
            trial[j] = x[j] + share * (restored.parameters[j] - x[j]);
        (brokenBy(problem, trial) <= left ? meets : breaks) = share;
    }
    *met = restored.parameters;
    if (meets < 1.0)
        for (std::size_t j = 0; j < n; ++j)
            (*met)[j] = x[j] + meets * (restored.parameters[j] - x[j]);
    return true;
}

FitResult AugmentedLagrangianFitEngine::run(const FitProblem& problem, const FitOptions& options) const
{
    const CeresFitEngine bounded;
    if (problem.conditions.empty())
        return bounded.run(problem, options);

    const int m = problem.pointCount;
    const int n = static_cast<int>(problem.start.size());
    const int threads = threadCount(options);
    const std::size_t conditionCount = problem.conditions.size();
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j)
        x[j] = std::clamp(problem.start[j], problem.lower[j], problem.upper[j]);

    FitResult result;
    result.parameters = x;
    const double startSum = sumOfSquares(problem, x, threads);
    if (!std::isfinite(startSum)) {
        result.reason = "the sum of squares has no finite value at the start";
        return result;
    }
    const double firstPenalty = initialPenalty * std::max(startSum, std::numeric_limits<double>::min());
    const double maxRho = maxPenaltyGrowth * firstPenalty;
    // Known multipliers start the fit; the penalty starts afresh all the same: the
    // large one an earlier fit may have ended with only makes the solver crawl.
    const bool warm = problem.multipliers.size() == conditionCount;
    std::vector<double> mu = warm ? problem.multipliers : std::vector<double>(conditionCount, 0.0);
    double rho = firstPenalty;

    FitProblem augmented = problem;
    augmented.conditions.clear();
    augmented.multipliers.clear();
    augmented.pointCount = m + static_cast<int>(conditionCount);
    augmented.residual = [&problem, &mu, &rho, m](const double* p, int i, double* residual) {
        if (i < m)
            return problem.residual(p, i, residual);
        const FitProblem::Condition& c = problem.conditions[i - m];
        const double g = c.g(p);
        *residual = std::sqrt(rho) * shifted(c, g, mu[i - m], rho);
        return std::isfinite(g);
    };

    // The best point that meets every condition, should the fit end elsewhere; the
    // start, where it meets them.
    std::vector<double> best;
    double bestSum = std::numeric_limits<double>::infinity();
    if (brokenBy(problem, x) <= conditionTolerance) {
        best = x;
        bestSum = startSum;
    }
    double previousError = std::numeric_limits<double>::infinity();
    FitResult inner;
    int updates = 0;
    double error = 0.0;
    double broken = 0.0;
    int mostBroken = -1;
    for (; updates < maxUpdates; ++updates) {
        augmented.start = x;
        FitOptions innerOptions = options;
        innerOptions.maxIterations = std::max(0, options.maxIterations - result.iterations);
        inner = bounded.run(augmented, innerOptions);
        // Which parameters repeat the others does not change between the runs.
        augmented.combinations = inner.combinations;
        result.combinations = inner.combinations;
        result.iterations += inner.iterations;
        if (inner.termination == FitResult::Failed) {
            inner.iterations = result.iterations;
            return inner;
        }
        x = inner.parameters;

        // How far the conditions are from a constrained minimum: broken, or (a
        // multiplier still pressing) not on the boundary.
        mostBroken = -1;
        broken = brokenBy(problem, x, &mostBroken);
        error = 0.0;
        double effect = 0.0; // on the sum of squares, of the conditions' remaining way
        std::vector<double> updated(conditionCount);
        for (std::size_t i = 0; i < conditionCount; ++i) {
            const FitProblem::Condition& c = problem.conditions[i];
            const double g = c.g(x.data());
            updated[i] = c.equality ? mu[i] + 2.0 * rho * g : std::max(0.0, mu[i] + 2.0 * rho * g);
            const double way = c.equality || updated[i] > 0.0 ? std::fabs(g) : std::max(g, 0.0);
            error = std::max(error, way);
            effect += std::fabs(updated[i]) * way;
        }
        // Where a later fit of the same conditions starts.
        result.multipliers = updated;
        const double sum = sumOfSquares(problem, x, threads);
        if (broken <= conditionTolerance && sum < bestSum) {
            best = x;
            bestSum = sum;
        }
        result.parameters = x;
        result.sumOfSquares = sum;
        result.remainingDecrease = inner.remainingDecrease;
        result.perfect = inner.perfect;
        const bool settled = effect <= settledShare * options.tolerance * sum;
        if (inner.termination == FitResult::Converged && (error <= conditionTolerance || settled)) {
            result.termination = FitResult::Converged;
            break;
        }
        if (inner.termination == FitResult::IterationLimit || inner.termination == FitResult::TimeLimit)
            break;
        mu = updated;
        if (error > requiredReduction * previousError)
            rho = std::min(rho * penaltyGrowth, maxRho);
        previousError = error;
    }
    if (result.termination != FitResult::Converged)
        result.termination =
            inner.termination == FitResult::Converged ? FitResult::NotConverged : inner.termination;

    char text[200];
    std::snprintf(text, sizeof text,
                  "conditions met within %.3g (a constrained minimum: at most %.0e) after %d multiplier "
                  "update%s; ",
                  error, conditionTolerance, updates, updates == 1 ? "" : "s");
    result.reason = text + inner.reason;
    // Settled on the conditions, but on the wrong side of one by more than the
    // tolerance, and the conditions alone, fitted from there, meet it no closer: no
    // minimum under the conditions. The fit ends as one whose conditions did not settle.
    bool stuck = false;
    if (result.termination == FitResult::Converged) {
        // The minimum meets the conditions within the tolerance, or as closely as they
        // settle, which may still be on the wrong side of one: the values are moved
        // onto the right side, so that what the user takes over keeps the user's own
        // conditions.
        std::vector<double> met;
        if (broken > 0.0 && restoreConditions(problem, x, &met)) {
            result.parameters = met;
            result.sumOfSquares = sumOfSquares(problem, met, threads);
            return result;
        }
        // Where they cannot be moved, values within the tolerance still meet them.
        if (broken <= conditionTolerance)
            return result;
        stuck = true;
        result.termination = FitResult::NotConverged;
        result.remainingDecrease = 0.0;
        result.perfect = false;
        result.reason += "; the last point breaks " + problem.conditions[mostBroken].text + " by " +
                         formatBreak(broken) +
                         ", and no point that meets the conditions was found from there";
    }
    // Never end on the wrong side of a condition: where no point on the right side was
    // seen, the last one is moved there; where none can be, there is no result.
    if (best.empty() && broken > conditionTolerance) {
        std::vector<double> met;
        if (stuck || !restoreConditions(problem, x, &met)) {
            result.termination = FitResult::Infeasible;
            result.brokenCondition = mostBroken;
            result.reason = "the closest point the fit found breaks it by " + formatBreak(broken);
            return result;
        }
        best = met;
        bestSum = sumOfSquares(problem, met, threads);
        result.reason += "; the fit ended before it met every condition (the last point broke one by " +
                         formatBreak(broken) + "), and was moved onto them";
        // How much lower the sum of squares could be there is not known.
        result.remainingDecrease = 0.0;
        result.parameters = best;
        result.sumOfSquares = bestSum;
        return result;
    }
    if (!best.empty() && best != x) {
        result.parameters = best;
        result.sumOfSquares = bestSum;
        result.reason +=
            "; the last point broke a condition or was worse, the best point that meets all is returned";
    }
    return result;
}
} // namespace kernel
