#include "CeresFitEngine.h"

#include <ceres/ceres.h>

#include <cmath>

namespace kernel {
namespace {
// All points as one residual block: the Jacobian comes from evaluateResiduals,
// which spreads the points over the cores and keeps its steps inside the bounds.
class AllPointsCost : public ceres::CostFunction
{
public:
    AllPointsCost(const FitProblem& problem, int threads) : problem(problem), threads(threads)
    {
        set_num_residuals(problem.pointCount);
        mutable_parameter_block_sizes()->push_back(static_cast<int>(problem.start.size()));
    }

    bool Evaluate(double const* const* parameters, double* residuals, double** jacobians) const override
    {
        // A false return makes Ceres reject the trial point: a step into a region
        // where the model has no finite value is a failed step, not an error.
        return evaluateResiduals(problem, parameters[0], residuals, jacobians ? jacobians[0] : nullptr,
                                 threads);
    }

private:
    const FitProblem& problem;
    int threads;
};
} // namespace

FitResult CeresFitEngine::run(const FitProblem& problem, const FitOptions& options) const
{
    const int n = static_cast<int>(problem.start.size());
    std::vector<double> x = problem.start;

    ceres::Problem::Options problemOptions;
    problemOptions.cost_function_ownership = ceres::TAKE_OWNERSHIP;
    ceres::Problem ceresProblem(problemOptions);
    ceresProblem.AddResidualBlock(new AllPointsCost(problem, threadCount(options)), nullptr, x.data());
    // A parameter whose bounds meet is held at that value: Ceres refuses a bound
    // range of width zero as infeasible.
    std::vector<int> held;
    for (int j = 0; j < n; ++j) {
        if (problem.lower[j] == problem.upper[j]) {
            x[j] = problem.lower[j];
            held.push_back(j);
            continue;
        }
        if (std::isfinite(problem.lower[j]))
            ceresProblem.SetParameterLowerBound(x.data(), j, problem.lower[j]);
        if (std::isfinite(problem.upper[j]))
            ceresProblem.SetParameterUpperBound(x.data(), j, problem.upper[j]);
    }
    if (static_cast<int>(held.size()) == n)
        ceresProblem.SetParameterBlockConstant(x.data());
    else if (!held.empty())
        ceresProblem.SetManifold(x.data(), new ceres::SubsetManifold(n, held));

    ceres::Solver::Options solverOptions;
    solverOptions.trust_region_strategy_type = ceres::LEVENBERG_MARQUARDT;
    solverOptions.linear_solver_type = ceres::DENSE_QR;
    solverOptions.max_num_iterations = options.maxIterations;
    solverOptions.max_solver_time_in_seconds = options.maxSeconds;
    solverOptions.function_tolerance = 1e-8;
    solverOptions.parameter_tolerance = 1e-8;
    solverOptions.gradient_tolerance = 1e-14;
    solverOptions.logging_type = ceres::SILENT;
    solverOptions.minimizer_progress_to_stdout = false; // standard output carries the answers

    ceres::Solver::Summary summary;
    ceres::Solve(solverOptions, &ceresProblem, &summary);

    FitResult result;
    result.reason = summary.message;
    result.iterations = static_cast<int>(summary.iterations.size());
    result.sumOfSquares = 2.0 * summary.final_cost; // Ceres minimises half the sum of squares
    result.parameters = x;
    switch (summary.termination_type) {
    case ceres::CONVERGENCE:
    case ceres::USER_SUCCESS:
        result.termination = FitResult::Converged;
        break;
    case ceres::NO_CONVERGENCE:
        result.termination = summary.total_time_in_seconds >= options.maxSeconds ? FitResult::TimeLimit
                                                                                 : FitResult::IterationLimit;
        break;
    default:
        result.termination = FitResult::Failed;
        break;
    }
    if (!std::isfinite(summary.final_cost))
        result.termination = FitResult::Failed;
    return result;
}
} // namespace kernel
