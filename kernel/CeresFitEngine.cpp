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
// bound would lower the sum of squares by no more than this fraction of it.
constexpr double optimalityTolerance = 1e-9;
// A parameter within this fraction of its scale from a bound is on it.
constexpr double boundTolerance = 1e-9;
// Directions of the (column-normalised) Jacobian whose pivot is this much smaller
// than the largest carry no information: there the difference quotients are noise.
constexpr double rankTolerance = 1e-8;
// A parameter whose column is this close to a combination of the others' does
// nothing they cannot do (log10(k I + const1) + const2 has k, const1 and const2 for
// two degrees of freedom): the solver runs with it held, since along such a
// direction the forward-difference Jacobian is noise and the solver only crawls.
// With central differences the check holds only what it leaves out of its own
// Gauss-Newton step, so that the solver may take every descent the check sees.
constexpr double dependenceTolerance = 1e-7;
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

// The scale of each parameter: the solver works in p / scale, so that a change of
// k ~ 2500 by 1 % weighs as much as one of da3 ~ 0.1 by 1 % in its steps and in its
// parameter tolerance. A parameter at 0 takes a tenth of its bound range (at most 1).
std::vector<double> scalesOf(const FitProblem& problem, const std::vector<double>& x)
{
    std::vector<double> scale(x.size());
    for (std::size_t j = 0; j < x.size(); ++j) {
        const double range = problem.upper[j] - problem.lower[j];
        const double fallback = std::isfinite(range) && range > 0.0 ? std::min(0.1 * range, 1.0) : 1.0;
        scale[j] = std::max(std::fabs(x[j]), fallback);
    }
    return scale;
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
        if (known.differences == differences && std::equal(knownAt.begin(), knownAt.end(), y)) {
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
    int heldCount = 0;
    std::vector<bool> dependent; // free, but held for the next solver run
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

Check checkWith(const FitProblem& problem, const std::vector<double>& x, const std::vector<double>& scale,
                int threads, Differences differences, const Evaluation* reuse = nullptr)
{
    const int m = problem.pointCount;
    const int n = static_cast<int>(x.size());
    Check c;
    c.at.differences = differences;
    if (!evaluateAll(problem, x, threads, differences, reuse, &c.at))
        return c;
    const std::vector<double>& r = c.at.residuals;
    const std::vector<double>& jacobian = c.at.jacobian;
    c.usable = true;
    for (double v : r)
        c.sum += v * v;
    c.held.assign(n, false);
    c.dependent.assign(n, false);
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
    Eigen::MatrixXd a(m, freeColumns.size());
    for (std::size_t k = 0; k < freeColumns.size(); ++k) {
        for (int i = 0; i < m; ++i)
            a(i, k) = jacobian[static_cast<std::size_t>(i) * n + freeColumns[k]];
        const double norm = a.col(k).norm();
        if (norm > 0.0)
            a.col(k) /= norm;
    }
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a.rows(), a.cols());
    qr.setThreshold(rankTolerance);
    qr.compute(a);
    const Eigen::VectorXd qtr = qr.householderQ().adjoint() * Eigen::Map<const Eigen::VectorXd>(r.data(), m);
    c.gap = qtr.head(qr.rank()).squaredNorm() / c.sum;
    // The pivoting puts the columns that depend on the ones before them last.
    const Eigen::VectorXd pivots = qr.matrixR().diagonal().cwiseAbs();
    for (Eigen::Index k = 0; k < pivots.size(); ++k)
        if (!(pivots(k) >
              (differences == Differences::Forward ? dependenceTolerance : rankTolerance) * pivots(0)))
            c.dependent[freeColumns[qr.colsPermutation().indices()(k)]] = true;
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
            int threads, Differences solverDifferences, const Evaluation* reuse = nullptr)
{
    if (solverDifferences == Differences::Central)
        return checkWith(problem, x, scale, threads, Differences::Central, reuse);
    const Check forward = checkWith(problem, x, scale, threads, Differences::Forward, reuse);
    if (!forward.usable || forward.gap >= nearMinimum)
        return forward;
    return checkWith(problem, x, scale, threads, Differences::Central, reuse);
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

std::string describe(const Check& c, int rounds, const std::string& solverMessage)
{
    char text[200];
    std::snprintf(
        text, sizeof text,
        "a Gauss-Newton step of the parameters not held at a bound lowers the sum of squares by "
        "%.3g of it (a minimum: at most %.0e, or a perfect fit); %d held at a bound; %d solver run%s",
        c.gap, optimalityTolerance, c.heldCount, rounds, rounds == 1 ? "" : "s");
    return solverMessage.empty() ? std::string(text) : text + ("; Ceres: " + solverMessage);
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
    // Forward differences take the solver to the minimum at half the cost; close to
    // it, where their error can hold the solver off the last part of the descent
    // that the check still sees, the solver continues with central ones.
    Differences differences = Differences::Forward;
    Check current = check(problem, x, scale, threads, differences);
    if (!current.usable) {
        result.reason = "the model has no finite value at the start";
        return result;
    }
    int rounds = 0;
    std::string solverMessage;
    const double perfectSum = perfectFit * current.sum;
    for (;;) {
        result.parameters = x;
        result.sumOfSquares = current.sum;
        result.reason = describe(current, rounds, solverMessage);
        if (current.gap <= optimalityTolerance || current.sum <= perfectSum) {
            result.termination = FitResult::Converged;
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
        const Round round = solve(problem, &trial, current.at, held, scale, differences,
                                  options.maxIterations - result.iterations, secondsLeft, threads);
        result.iterations += round.iterations;
        solverMessage = round.message;
        const Check next = check(problem, trial, scale, threads, differences, &round.last);
        const double decrease = next.usable ? current.sum - next.sum : 0.0;
        // A run that did not lower the sum of squares is not taken.
        if (!(decrease > 0.0)) {
            if (differences == Differences::Central) {
                result.termination = FitResult::NotConverged;
                result.reason = describe(current, rounds, solverMessage);
                return result;
            }
            // Forward differences may have taken noise for a dependence or a descent.
            differences = Differences::Central;
            current = check(problem, x, scale, threads, differences);
            continue;
        }
        if (current.gap < nearMinimum && decrease < 0.5 * current.gap * current.sum)
            differences = Differences::Central;
        x = trial;
        current = next;
    }
}
} // namespace kernel
