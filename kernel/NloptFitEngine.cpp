/*
 * Runs a least-squares fit through NLopt's SLSQP, which needs the gradient of both the objective
 * and each condition. The objective callback sums the squared residuals from evaluateResiduals and
 * builds its gradient from the Jacobian, while each condition callback estimates its own gradient
 * by forward differences. A Session, reached through the objective's data pointer, counts
 * evaluations and keeps the best feasible point seen so far. run maps NLopt's result code to a
 * FitResult termination, and it returns that best point instead of a final point that breaks a
 * condition.
 */
#include "NloptFitEngine.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kernel {
namespace {
// A condition counts as met within this distance of its boundary; SLSQP itself
// works to the same tolerance.
constexpr double conditionTolerance = 1e-9;
// Stands for the sum of squares at a trial point without a finite model value:
// larger than any real one, so the line search backs off from that point.
constexpr double unusableSum = 1e300;

// Per-run state of the objective callback. residuals holds pointCount values and jacobian holds
// pointCount times n values, with row i starting at i times n; run sizes both before the first
// call.
struct Session
{
    const FitProblem* problem;
    int threads;
    int evaluations = 0;
    std::vector<double> residuals;
    std::vector<double> jacobian;
    // The best point that meets every condition, should the last one not.
    std::vector<double> best;
    double bestSum = std::numeric_limits<double>::infinity();

    // A point is feasible when every condition value is finite and within tolerance: an equality
    // needs |g| at most 1e-9 and an inequality needs g at most 1e-9, where g at or below 0 means
    // the condition is met. Bounds are not checked here.
    bool feasible(const double* x) const
    {
        for (const FitProblem::Condition& c : problem->conditions) {
            const double g = c.g(x);
            if (!std::isfinite(g) ||
                (c.equality ? std::fabs(g) > conditionTolerance : g > conditionTolerance))
                return false;
        }
        return true;
    }
};

// NLopt passes a null gradient when it needs only the value, and the Jacobian is then not
// requested from evaluateResiduals.
double objective(unsigned n, const double* x, double* gradient, void* data)
{
    auto* s = static_cast<Session*>(data);
    const FitProblem& problem = *s->problem;
    ++s->evaluations;
    const bool ok = evaluateResiduals(problem, x, s->residuals.data(),
                                      gradient ? s->jacobian.data() : nullptr, s->threads);
    // An evaluation that fails returns unusableSum with a zero gradient, and such a point is never
    // recorded as the best one.
    if (!ok) {
        if (gradient)
            for (unsigned j = 0; j < n; ++j)
                gradient[j] = 0.0;
        return unusableSum;
    }
    double sum = 0.0;
    for (double r : s->residuals)
        sum += r * r;
    if (gradient) {
        // The derivative of the sum of r_i squared is the sum of 2 r_i times dr_i/dp_j. With
        // residuals 1 and -2 and Jacobian column 0.5 and 0.25, the entry is 1 - 1 = 0.
        for (unsigned j = 0; j < n; ++j) {
            double g = 0.0;
            for (int i = 0; i < problem.pointCount; ++i)
                g += 2.0 * s->residuals[i] * s->jacobian[static_cast<std::size_t>(i) * n + j];
            gradient[j] = g;
        }
    }
    // The conditions are evaluated only when the sum beats the best so far, which keeps the
    // feasibility checks to a few points.
    if (sum < s->bestSum && s->feasible(x)) {
        s->bestSum = sum;
        s->best.assign(x, x + n);
    }
    return sum;
}

struct ConditionData
{
    const FitProblem* problem;
    const FitProblem::Condition* condition;
};

// Uses a forward difference with a step of 1e-7 times |x_j|, and never less than 1e-11; for x_j =
// 2 the step is 2e-7. Where the step would pass the upper bound it goes the other way, so the
// shifted point stays at or below that bound.
double condition(unsigned n, const double* x, double* gradient, void* data)
{
    const auto* c = static_cast<const ConditionData*>(data);
    const double g = c->condition->g(x);
    if (gradient) {
        std::vector<double> shifted(x, x + n);
        for (unsigned j = 0; j < n; ++j) {
            double h = 1e-7 * std::max(std::fabs(x[j]), 1e-4);
            if (x[j] + h > c->problem->upper[j])
                h = -h;
            shifted[j] = x[j] + h;
            gradient[j] = (c->condition->g(shifted.data()) - g) / h;
            // x_j is restored before the next coordinate, so that each difference moves only one
            // parameter.
            shifted[j] = x[j];
        }
    }
    return g;
}
} // namespace

FitResult NloptFitEngine::run(const FitProblem& problem, const FitOptions& options) const
{
    const unsigned n = static_cast<unsigned>(problem.start.size());
    Session session;
    session.problem = &problem;
    session.threads = threadCount(options);
    session.residuals.resize(problem.pointCount);
    session.jacobian.resize(static_cast<std::size_t>(problem.pointCount) * n);

    nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, n);
    nlopt_set_lower_bounds(opt, problem.lower.data());
    nlopt_set_upper_bounds(opt, problem.upper.data());
    nlopt_set_min_objective(opt, objective, &session);
    // reserve prevents reallocation, so the element pointers handed to NLopt stay valid; the
    // vector also lives until after nlopt_optimize has returned.
    std::vector<ConditionData> conditionData;
    conditionData.reserve(problem.conditions.size());
    for (const FitProblem::Condition& c : problem.conditions) {
        conditionData.push_back(ConditionData{&problem, &c});
        if (c.equality)
            nlopt_add_equality_constraint(opt, condition, &conditionData.back(), conditionTolerance);
        else
            nlopt_add_inequality_constraint(opt, condition, &conditionData.back(), conditionTolerance);
    }
    nlopt_set_ftol_rel(opt, 1e-12);
    nlopt_set_xtol_rel(opt, 1e-10);
    // maxeval counts objective evaluations, which is the same count that becomes
    // result.iterations.
    nlopt_set_maxeval(opt, options.maxIterations);
    nlopt_set_maxtime(opt, options.maxSeconds);

    std::vector<double> x = problem.start;
    double sum = 0.0;
    const nlopt_result code = nlopt_optimize(opt, x.data(), &sum);
    nlopt_destroy(opt);

    FitResult result;
    result.iterations = session.evaluations;
    result.reason = std::string("NLopt SLSQP: ") + nlopt_result_to_string(code);
    result.parameters = x;
    result.sumOfSquares = sum;
    // Apart from the two limits, every positive NLopt code counts as converged, and so does
    // ROUNDOFF_LIMITED; the other negative codes count as failures.
    if (code == NLOPT_MAXEVAL_REACHED)
        result.termination = FitResult::IterationLimit;
    else if (code == NLOPT_MAXTIME_REACHED)
        result.termination = FitResult::TimeLimit;
    else if (code > 0 || code == NLOPT_ROUNDOFF_LIMITED) // no further progress possible in double precision
        result.termination = FitResult::Converged;
    else
        result.termination = FitResult::Failed;
    // Never end on the wrong side of a condition when a point on the right side was seen.
    if (!session.feasible(x.data()) || !(sum < unusableSum)) {
        // This branch is reached when x breaks a condition or its sum is not below unusableSum,
        // which includes NaN. The best feasible point then replaces x, and a Failed end becomes
        // IterationLimit.
        if (!session.best.empty()) {
            result.parameters = session.best;
            result.sumOfSquares = session.bestSum;
            result.reason += "; the last point broke a condition, the best point that meets all is returned";
            if (result.termination == FitResult::Failed)
                result.termination = FitResult::IterationLimit;
        } else {
            // When no feasible point was seen at all, the fit is Failed, whatever code NLopt
            // returned.
            result.termination = FitResult::Failed;
            result.reason += "; no point that meets every condition was found";
        }
    }
    return result;
}
} // namespace kernel
