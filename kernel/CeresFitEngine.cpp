#include "CeresFitEngine.h"

#include <Eigen/Dense>
#include <ceres/ceres.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kernel {
namespace {
// A minimum is reached when a Gauss-Newton step of the parameters not held at a
// bound would lower the sum of squares by no more than FitOptions::tolerance of it;
// and a step that the check claims is a descent counts only when, tried, it lowers
// the sum of squares by more than that.

// A column of the (column-normalised) Jacobian whose part outside the columns of
// the parameters before it is smaller than this carries nothing they do not: with
// central differences on the parameters' own scale an exact combination leaves
// about 1e-10 (rounding and truncation), a physical correlation far more.
constexpr double rankTolerance = 1e-8;
// With forward differences the columns are only good to about 1e-7.
constexpr double forwardRankTolerance = 1e-7;
// A parameter held as a combination of the others is free again once its column
// has this much of its own beside the free columns before it (const2 once k is held
// on a bound: then only const2 can still scale the model).
constexpr double ownPartToRelease = 1e-4;
// Where the Gauss-Newton step would lower the sum of squares by less than this
// fraction of it, the fit is close enough to a minimum for the error of forward
// differences to matter.
constexpr double nearMinimum = 1e-6;
// A sum of squares below this fraction of the one at the start is a perfect fit
// (data without noise): there the Gauss-Newton step still lowers it by almost all
// of it, however close the fit has come.
constexpr double perfectFit = 1e-16;
// Solver runs (the first and its restarts) after which a fit ends as not converged;
// each run but the last has lowered the sum of squares, the limits of the fit
// usually end it long before.
constexpr int maxRounds = 100;
// Ceres' own stopping tests, set tight: the optimality check decides.
constexpr double solverTolerance = 1e-10;
// Iterations of one solver run at most: then the check looks again which parameters
// to hold. A parameter held on a bound may be pulled back inside once the others
// have moved, and a run that holds it meanwhile only crawls along the bound.
constexpr int iterationsPerRound = 30;

// The scale of each parameter at the start: the solver works in p / scale.
std::vector<double> scalesOf(const FitProblem& problem, const std::vector<double>& x)
{
    std::vector<double> scale(x.size());
    for (std::size_t j = 0; j < x.size(); ++j)
        scale[j] = typicalSize(problem, static_cast<int>(j), x[j]);
    return scale;
}

double sumOfSquares(const std::vector<double>& r)
{
    double sum = 0.0;
    for (double v : r)
        sum += v * v;
    return sum;
}

// Residuals and Jacobian (unscaled, row-major) as the optimality check computed them.
struct Evaluation
{
    std::vector<double> residuals;
    std::vector<double> jacobian;
    Differences differences = Differences::Forward;
    std::vector<double> at; // the point (unscaled); empty where not kept
    std::vector<bool> held; // columns left at 0; empty: none
};

// All points as one residual block in the scaled parameters: the Jacobian comes
// from evaluateResiduals, which spreads the points over the cores and keeps its
// steps inside the bounds.
class ScaledCost : public ceres::CostFunction
{
public:
    // known: the evaluation at the scaled point knownAt, where every solver run
    // starts and the check has just been; it is not computed twice.
    ScaledCost(const FitProblem& problem, const std::vector<double>& scale, const std::vector<bool>& held,
               int threads, Differences differences, const Evaluation& known,
               const std::vector<double>& knownAt)
        : problem(problem), scale(scale), held(held), threads(threads), differences(differences),
          known(known), knownAt(knownAt)
    {
        set_num_residuals(problem.pointCount);
        mutable_parameter_block_sizes()->push_back(static_cast<int>(scale.size()));
    }

    // The last evaluation with a Jacobian (unscaled): Ceres' projected line search
    // asks for it at the end of a step, the next iteration at the same point, and the
    // optimality check after the run at the run's end point.
    mutable Evaluation last;

    bool Evaluate(double const* const* parameters, double* residuals, double** jacobians) const override
    {
        const std::size_t n = scale.size();
        std::vector<double> x(n);
        for (std::size_t j = 0; j < n; ++j)
            x[j] = parameters[0][j] * scale[j];
        double* jacobian = jacobians ? jacobians[0] : nullptr;
        const double* y = parameters[0];
        // A known Jacobian of central differences serves a solver of forward ones too.
        if ((known.differences == differences || known.differences == Differences::Central) &&
            std::equal(knownAt.begin(), knownAt.end(), y)) {
            std::copy(known.residuals.begin(), known.residuals.end(), residuals);
            if (jacobian)
                std::copy(known.jacobian.begin(), known.jacobian.end(), jacobian);
        } else if (!lastAt.empty() && std::equal(lastAt.begin(), lastAt.end(), y)) {
            std::copy(last.residuals.begin(), last.residuals.end(), residuals);
            if (jacobian)
                std::copy(last.jacobian.begin(), last.jacobian.end(), jacobian);
        } else if (!evaluateResiduals(problem, x.data(), residuals, jacobian, threads, differences, &held)) {
            // A failed evaluation makes Ceres reject the trial point: a step into a
            // region where the model has no finite value is a failed step, not an error.
            return false;
        } else if (jacobian) {
            lastAt.assign(y, y + n);
            last.at = x;
            last.held = held;
            last.differences = differences;
            last.residuals.assign(residuals, residuals + problem.pointCount);
            last.jacobian.assign(jacobian, jacobian + problem.pointCount * n);
        }
        if (jacobian)
            for (int i = 0; i < problem.pointCount; ++i)
                for (std::size_t j = 0; j < n; ++j)
                    jacobian[i * n + j] *= scale[j];
        return true;
    }

private:
    const FitProblem& problem;
    const std::vector<double>& scale;
    const std::vector<bool>& held;
    int threads;
    Differences differences;
    const Evaluation& known;
    const std::vector<double>& knownAt;
    mutable std::vector<double> lastAt; // the scaled point of `last`
};

// First-order optimality of the bounded problem at x. A parameter on a bound that
// the gradient presses outward is held there; for the others the Gauss-Newton
// step says how much the sum of squares could still fall: the squared length of
// the residuals' projection onto the columns of their Jacobian. It is 0 exactly
// where the projected gradient is 0, and near a minimum it is the excess of the
// sum of squares over the minimum. Central differences keep the Jacobian accurate
// enough to judge that.
struct Check
{
    bool usable = false;
    double sum = 0.0;
    double gap = 0.0; // the Gauss-Newton decrease, relative to the sum
    std::vector<bool> held;
    int heldCount = 0; // held at a bound
    // Free, but left out of the Gauss-Newton step and held for the next solver run:
    // columns that are 0 or a combination of the columns before them.
    std::vector<bool> dependent;
    std::vector<bool> combination; // of those, the ones that are a combination (not 0)
    // Parameters held as a combination of the others that no longer are one: free now.
    std::vector<bool> released;
    std::vector<double> step;      // the Gauss-Newton step (unscaled), 0 where held or dependent
    // The steepest-descent step to the lowest point of the linearised sum of squares
    // along the gradient (in normalised parameters), and by how much of the sum it
    // would lower it.
    std::vector<double> steepest;
    double steepestGap = 0.0;
    Evaluation at;
};

// The residuals and Jacobian of all parameters at x; columns that the evaluation
// `reuse` holds (at the same point, by the same differences) are taken from it.
bool evaluateAll(const FitProblem& problem, const std::vector<double>& x, int threads,
                 Differences differences, const Evaluation* reuse, Evaluation* out)
{
    const int m = problem.pointCount;
    const int n = static_cast<int>(x.size());
    out->differences = differences;
    out->at = x;
    out->held.clear();
    out->residuals.resize(m);
    out->jacobian.resize(static_cast<std::size_t>(m) * n);
    if (!reuse || reuse->differences != differences || reuse->at != x ||
        reuse->jacobian.size() != out->jacobian.size())
        return evaluateResiduals(problem, x.data(), out->residuals.data(), out->jacobian.data(), threads,
                                 differences);
    out->residuals = reuse->residuals;
    out->jacobian = reuse->jacobian;
    // Only the columns the solver held are still missing.
    std::vector<bool> known(n, true);
    bool missing = false;
    for (int j = 0; j < n; ++j)
        if (!reuse->held.empty() && reuse->held[j] && problem.lower[j] != problem.upper[j])
            known[j] = false, missing = true;
    if (!missing)
        return true;
    std::vector<double> r(m), jacobian(static_cast<std::size_t>(m) * n);
    if (!evaluateResiduals(problem, x.data(), r.data(), jacobian.data(), threads, differences, &known))
        return false;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            if (!known[j])
                out->jacobian[static_cast<std::size_t>(i) * n + j] =
                    jacobian[static_cast<std::size_t>(i) * n + j];
    return true;
}

// redundant: parameters held because their column is a combination of the
// others'; they stay held while it still is one of the free columns before it.
Check checkWith(const FitProblem& problem, const std::vector<double>& x, const std::vector<double>& scale,
                int threads, Differences differences, const std::vector<bool>& redundant,
                const Evaluation* reuse = nullptr)
{
    const int m = problem.pointCount;
    const int n = static_cast<int>(x.size());
    Check c;
    if (!evaluateAll(problem, x, threads, differences, reuse, &c.at))
        return c;
    const std::vector<double>& r = c.at.residuals;
    const std::vector<double>& jacobian = c.at.jacobian;
    c.sum = sumOfSquares(r);
    // Residuals too large to square (|y| near 1e154) give no sum to minimise.
    if (!std::isfinite(c.sum))
        return c;
    c.usable = true;
    c.held.assign(n, false);
    c.dependent.assign(n, false);
    c.combination.assign(n, false);
    c.released.assign(n, false);
    c.step.assign(n, 0.0);
    c.steepest.assign(n, 0.0);
    std::vector<int> freeColumns;
    for (int j = 0; j < n; ++j) {
        double gradient = 0.0;
        for (int i = 0; i < m; ++i)
            gradient += r[i] * jacobian[static_cast<std::size_t>(i) * n + j];
        const double tolerance = boundTolerance * scale[j];
        const bool atLower = x[j] - problem.lower[j] <= tolerance;
        const bool atUpper = problem.upper[j] - x[j] <= tolerance;
        c.held[j] = problem.lower[j] == problem.upper[j] || (atLower && gradient > 0.0) ||
                    (atUpper && gradient < 0.0);
        if (c.held[j])
            ++c.heldCount;
        else
            freeColumns.push_back(j);
    }
    if (freeColumns.empty() || c.sum == 0.0)
        return c;

    // The free columns, normalised, are taken in the parameters' order: one that
    // adds nothing to the columns before it is left out. So of k, const1 and
    // const2 (log10(k I + const1) + const2 has two degrees of freedom) always const2
    // is the one left out, and the result does not depend on rounding noise.
    const double tolerance = differences == Differences::Forward ? forwardRankTolerance : rankTolerance;
    const Eigen::Map<const Eigen::VectorXd> residuals(r.data(), m);
    Eigen::MatrixXd basis(m, static_cast<Eigen::Index>(freeColumns.size()));
    Eigen::MatrixXd triangle = Eigen::MatrixXd::Zero(basis.cols(), basis.cols());
    std::vector<int> taken;
    std::vector<double> norms;
    for (int j : freeColumns) {
        Eigen::VectorXd column(m);
        for (int i = 0; i < m; ++i)
            column(i) = jacobian[static_cast<std::size_t>(i) * n + j];
        const double norm = column.norm();
        if (!(norm > 0.0)) {
            if (redundant[j])
                c.held[j] = true;
            else
                c.dependent[j] = true;
            continue;
        }
        column /= norm;
        const Eigen::Index k = static_cast<Eigen::Index>(taken.size());
        // Gram-Schmidt twice against the columns taken: once is not enough in
        // floating point when the column lies almost in their span.
        Eigen::VectorXd coefficients = Eigen::VectorXd::Zero(k);
        for (int pass = 0; pass < 2 && k > 0; ++pass) {
            const Eigen::VectorXd projection = basis.leftCols(k).transpose() * column;
            column -= basis.leftCols(k) * projection;
            coefficients += projection;
        }
        const double rest = column.norm();
        if (redundant[j]) {
            if (!(rest > ownPartToRelease)) {
                c.held[j] = true;
                continue;
            }
            c.released[j] = true;
        }
        if (!(rest > tolerance)) {
            c.dependent[j] = true;
            c.combination[j] = true;
            continue;
        }
        basis.col(k) = column / rest;
        triangle.block(0, k, k, 1) = coefficients;
        triangle(k, k) = rest;
        taken.push_back(j);
        norms.push_back(norm);
    }
    const Eigen::Index k = static_cast<Eigen::Index>(taken.size());
    if (k == 0)
        return c;
    const Eigen::VectorXd projected = basis.leftCols(k).transpose() * residuals;
    c.gap = projected.squaredNorm() / c.sum;
    // The step d with J d = -r in the least-squares sense, on the columns taken.
    const Eigen::VectorXd y =
        triangle.topLeftCorner(k, k).triangularView<Eigen::Upper>().solve(-projected);
    for (Eigen::Index i = 0; i < k; ++i)
        c.step[taken[i]] = y(i) / norms[i];
    // The gradient in normalised parameters is R^T Q^T r; J g = Q R g.
    const Eigen::MatrixXd upper = triangle.topLeftCorner(k, k).triangularView<Eigen::Upper>();
    const Eigen::VectorXd gradient = upper.transpose() * projected;
    const double curvature = (upper * gradient).squaredNorm();
    if (curvature > 0.0) {
        const double length = gradient.squaredNorm() / curvature;
        c.steepestGap = gradient.squaredNorm() * length / c.sum;
        for (Eigen::Index i = 0; i < k; ++i)
            c.steepest[taken[i]] = -length * gradient(i) / norms[i];
    }
    return c;
}

// Ends a solver run once a parameter has come to rest on a bound: the solver only
// cuts its steps off there, which costs many short or failed steps, while the check
// decides at once whether the parameter is to be held.
class BoundWatch : public ceres::IterationCallback
{
public:
    BoundWatch(const std::vector<double>& y, const std::vector<double>& lower,
               const std::vector<double>& upper)
        : y(y), lower(lower), upper(upper), restingSince(y.size(), 0)
    {
    }

    ceres::CallbackReturnType operator()(const ceres::IterationSummary& summary) override
    {
        if (!summary.step_is_successful)
            return ceres::SOLVER_CONTINUE;
        for (std::size_t j = 0; j < y.size(); ++j) {
            const double tolerance = boundTolerance * std::max(1.0, std::fabs(y[j]));
            const bool onBound = y[j] - lower[j] <= tolerance || upper[j] - y[j] <= tolerance;
            restingSince[j] = onBound ? restingSince[j] + 1 : 0;
            if (restingSince[j] >= restingSteps)
                return ceres::SOLVER_TERMINATE_SUCCESSFULLY;
        }
        return ceres::SOLVER_CONTINUE;
    }

private:
    // Successful steps a parameter stays on a bound before the run ends.
    static constexpr int restingSteps = 3;
    const std::vector<double>& y;
    const std::vector<double>& lower;
    const std::vector<double>& upper;
    std::vector<int> restingSince;
};

// Far from a minimum forward differences tell well enough which parameters to hold
// and that the fit must go on, at half the cost; close to it, and once the solver
// needs central differences, the check takes central ones.
Check check(const FitProblem& problem, const std::vector<double>& x, const std::vector<double>& scale,
            int threads, Differences solverDifferences, const std::vector<bool>& redundant,
            const Evaluation* reuse = nullptr)
{
    if (solverDifferences == Differences::Central)
        return checkWith(problem, x, scale, threads, Differences::Central, redundant, reuse);
    const Check forward = checkWith(problem, x, scale, threads, Differences::Forward, redundant, reuse);
    if (!forward.usable || forward.gap >= nearMinimum)
        return forward;
    return checkWith(problem, x, scale, threads, Differences::Central, redundant, reuse);
}

// Confirms a descent that the check claims: tries its Gauss-Newton step from x, and
// then its steepest-descent step, each cut back by halves while it still promises
// more than the tolerance and kept inside the bounds. True with the point where
// the sum of squares really falls by more than the tolerance; false where the
// claimed descent is not there (a fit that has reached the resolution of its
// difference quotients, or a model that is not smooth at x).
bool tryStep(const FitProblem& problem, const std::vector<double>& x, const Check& c, double tolerance,
             int threads, std::vector<double>* better)
{
    const int n = static_cast<int>(x.size());
    const double enough = c.sum * (1.0 - tolerance);
    std::vector<double> r(problem.pointCount);
    const std::pair<const std::vector<double>*, double> steps[] = {{&c.step, c.gap},
                                                                   {&c.steepest, c.steepestGap}};
    for (const auto& [step, gap] : steps) {
        // Along t * step the linearised sum falls by (2 t - t^2) times the full step's decrease.
        for (double t = 1.0; (2.0 * t - t * t) * gap > tolerance; t *= 0.5) {
            std::vector<double> trial(n);
            for (int j = 0; j < n; ++j)
                trial[j] = std::clamp(x[j] + t * (*step)[j], problem.lower[j], problem.upper[j]);
            if (!evaluateResiduals(problem, trial.data(), r.data(), nullptr, threads))
                continue;
            if (sumOfSquares(r) < enough) {
                *better = trial;
                return true;
            }
        }
    }
    return false;
}

struct Round
{
    int iterations = 0;
    std::string message;
    Evaluation last; // the solver's last evaluation with a Jacobian, which the check may reuse
};

// One Ceres run from x with the held parameters fixed; x receives its end point.
Round solve(const FitProblem& problem, std::vector<double>* x, const Evaluation& known,
            const std::vector<bool>& held, const std::vector<double>& scale, Differences differences,
            int maxIterations, double maxSeconds, int threads)
{
    const int n = static_cast<int>(x->size());
    std::vector<double> y(n);
    for (int j = 0; j < n; ++j)
        y[j] = (*x)[j] / scale[j];
    ceres::Problem::Options problemOptions;
    problemOptions.cost_function_ownership = ceres::TAKE_OWNERSHIP;
    ceres::Problem ceresProblem(problemOptions);
    const std::vector<double> start = y;
    auto* cost = new ScaledCost(problem, scale, held, threads, differences, known, start);
    ceresProblem.AddResidualBlock(cost, nullptr, y.data());
    std::vector<int> heldIndices;
    // The watched bounds in the scaled parameters; a held parameter is not watched.
    std::vector<double> lower(n, -std::numeric_limits<double>::infinity());
    std::vector<double> upper(n, std::numeric_limits<double>::infinity());
    for (int j = 0; j < n; ++j) {
        if (held[j]) {
            heldIndices.push_back(j);
            continue;
        }
        lower[j] = problem.lower[j] / scale[j];
        upper[j] = problem.upper[j] / scale[j];
        if (std::isfinite(lower[j]))
            ceresProblem.SetParameterLowerBound(y.data(), j, lower[j]);
        if (std::isfinite(upper[j]))
            ceresProblem.SetParameterUpperBound(y.data(), j, upper[j]);
    }
    Round round;
    if (static_cast<int>(heldIndices.size()) == n)
        return round;
    if (!heldIndices.empty())
        ceresProblem.SetManifold(y.data(), new ceres::SubsetManifold(n, heldIndices));

    ceres::Solver::Options solverOptions;
    solverOptions.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    solverOptions.linear_solver_type = ceres::DENSE_QR;
    solverOptions.max_num_iterations = maxIterations;
    solverOptions.max_solver_time_in_seconds = maxSeconds;
    solverOptions.function_tolerance = solverTolerance;
    solverOptions.parameter_tolerance = solverTolerance;
    solverOptions.gradient_tolerance = 0.0;
    // Steps that raise the sum of squares a little are taken where they lead on: in
    // the curved valleys of these models strictly descending steps crawl.
    solverOptions.use_nonmonotonic_steps = true;
    solverOptions.logging_type = ceres::SILENT;
    solverOptions.minimizer_progress_to_stdout = false; // standard output carries the answers
    BoundWatch watch(y, lower, upper);
    solverOptions.callbacks.push_back(&watch);
    solverOptions.update_state_every_iteration = true; // the watch reads y
    ceres::Solver::Summary summary;
    ceres::Solve(solverOptions, &ceresProblem, &summary);
    // Ceres lists the evaluation at the start as iteration 0.
    round.iterations = std::max(0, static_cast<int>(summary.iterations.size()) - 1);
    round.message = summary.message;
    round.last = std::move(cost->last);
    if (summary.termination_type == ceres::FAILURE)
        return round;
    // Held parameters keep their exact values; the others come back inside their
    // bounds also where scaling and unscaling round across one.
    for (int j = 0; j < n; ++j)
        if (!held[j])
            (*x)[j] = std::clamp(y[j] * scale[j], problem.lower[j], problem.upper[j]);
    return round;
}

int countOf(const std::vector<bool>& flags)
{
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

std::string describe(const Check& c, double tolerance, int redundantCount, int rounds, int triedSteps)
{
    char text[300];
    std::snprintf(text, sizeof text,
                  "a Gauss-Newton step of the parameters not held lowers the sum of squares by %.3g of it "
                  "(a minimum: at most %.0e, or a perfect fit); %d held at a bound, %d held as a "
                  "combination of the others; %d solver run%s, %d tried step%s",
                  c.gap, tolerance, c.heldCount, redundantCount, rounds, rounds == 1 ? "" : "s",
                  triedSteps, triedSteps == 1 ? "" : "s");
    return text;
}
} // namespace

FitResult CeresFitEngine::run(const FitProblem& problem, const FitOptions& options) const
{
    const int n = static_cast<int>(problem.start.size());
    const int threads = threadCount(options);
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j)
        x[j] = std::clamp(problem.start[j], problem.lower[j], problem.upper[j]);
    const std::vector<double> scale = scalesOf(problem, x);

    FitResult result;
    result.parameters = x;
    // A parameter whose column is a combination of the others' (const2 beside k and
    // const1) does nothing they cannot, and is held at its start for the whole fit:
    // moved along with them it would drift to a bound and drag the others far from
    // their values. Unless an earlier fit of the model has found them, the first
    // check looks for them with central differences.
    const bool known = problem.combinations.size() == static_cast<std::size_t>(n);
    std::vector<bool> redundant = known ? problem.combinations : std::vector<bool>(n, false);
    Check current = known ? check(problem, x, scale, threads, Differences::Forward, redundant)
                          : checkWith(problem, x, scale, threads, Differences::Central, redundant);
    if (!current.usable) {
        result.reason = "the sum of squares has no finite value at the start";
        return result;
    }
    for (int j = 0; j < n && !known; ++j)
        if (current.combination[j]) {
            redundant[j] = true;
            current.held[j] = true;
            current.dependent[j] = false;
        }
    // A check that frees a parameter held as a combination frees it for the rest of the fit.
    auto releaseFrom = [&redundant](const Check& c) {
        for (std::size_t j = 0; j < c.released.size(); ++j)
            if (c.released[j])
                redundant[j] = false;
    };

    // Forward differences take the solver to the minimum at half the cost; close to
    // it, where their error can hold the solver off the last part of the descent
    // that the check still sees, the solver continues with central ones.
    Differences differences = Differences::Forward;
    int rounds = 0;
    int triedSteps = 0;
    const double perfectSum = perfectFit * current.sum;
    // The check at x anew; where its difference quotients step off the model's finite
    // values the check before is kept (it was taken at x or at a point above it).
    auto recheck = [&](Check* c) {
        Check again = check(problem, x, scale, threads, differences, redundant, &c->at);
        if (again.usable) {
            releaseFrom(again);
            *c = std::move(again);
        }
    };
    for (;;) {
        result.combinations = redundant;
        result.parameters = x;
        result.sumOfSquares = current.sum;
        result.remainingDecrease = current.gap;
        result.reason = describe(current, options.tolerance, countOf(redundant), rounds, triedSteps);
        if (current.gap <= options.tolerance || current.sum <= perfectSum) {
            result.termination = FitResult::Converged;
            result.perfect = current.sum <= perfectSum;
            result.remainingDecrease = 0.0;
            return result;
        }
        if (result.iterations >= options.maxIterations) {
            result.termination = FitResult::IterationLimit;
            return result;
        }
        const double secondsLeft = options.secondsLeft();
        if (secondsLeft <= 0.0) {
            result.termination = FitResult::TimeLimit;
            return result;
        }
        if (rounds == maxRounds) {
            result.termination = FitResult::NotConverged;
            return result;
        }
        ++rounds;
        std::vector<double> trial = x;
        std::vector<bool> held = current.held;
        for (int j = 0; j < n; ++j)
            held[j] = held[j] || current.dependent[j];
        const Round round =
            solve(problem, &trial, current.at, held, scale, differences,
                  std::min(iterationsPerRound, options.maxIterations - result.iterations), secondsLeft, threads);
        result.iterations += round.iterations;
        const Check next = check(problem, trial, scale, threads, differences, redundant, &round.last);
        const double decrease = next.usable ? current.sum - next.sum : 0.0;
        if (decrease > 0.0)
            releaseFrom(next);
        if (decrease > options.tolerance * current.sum) {
            if (current.gap < nearMinimum && decrease < 0.5 * current.gap * current.sum)
                differences = Differences::Central;
            x = trial;
            current = next;
            continue;
        }
        // The solver found no descent worth the name; a lower point it did find is kept.
        if (decrease > 0.0) {
            x = trial;
            current = next;
        }
        if (differences == Differences::Forward) {
            // Forward differences may have taken noise for a dependence or a descent.
            differences = Differences::Central;
            recheck(&current);
            continue;
        }
        if (current.gap <= options.tolerance)
            continue;
        // The check still claims a descent the solver could not take: it counts only
        // when its own step, tried, lowers the sum of squares.
        std::vector<double> better;
        ++triedSteps;
        if (!tryStep(problem, x, current, options.tolerance, threads, &better)) {
            result.termination = FitResult::Converged;
            result.remainingDecrease = 0.0;
            result.reason = describe(current, options.tolerance, countOf(redundant), rounds, triedSteps) +
                            "; that step, tried, does not lower the sum of squares: a minimum within the "
                            "resolution of the difference quotients";
            return result;
        }
        x = better;
        recheck(&current);
    }
}
} // namespace kernel
