#ifndef FITENGINE_H
#define FITENGINE_H

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kernel {
// An unweighted least-squares problem: minimise the sum over the points of
// residual(p, i)^2 within hard bounds and under extra conditions of the parameters.
struct FitProblem
{
    std::vector<std::string> names;
    std::vector<double> start;
    std::vector<double> lower; // -infinity where a parameter has no lower bound
    std::vector<double> upper; // +infinity where it has no upper bound
    // Parameters the model uses as whole numbers (it sums that many terms): a fit
    // moves them from one whole number to the next. Empty: none.
    std::vector<bool> wholeNumber;
    // Parameters whose Jacobian column an earlier fit of the same problem found to be
    // a combination of the others' (const2 beside k and const1): held at their start.
    // Empty: the fit looks for them itself.
    std::vector<bool> combinations;
    int pointCount = 0;
    // The residual of point i at p; false where the model has no finite value.
    // Called from several threads at once.
    std::function<bool(const double* p, int i, double* residual)> residual;

    struct Condition
    {
        std::function<double(const double* p)> g; // the condition holds where g(p) <= 0 (or == 0)
        bool equality = false;
        std::string text;
    };
    std::vector<Condition> conditions;
    // The multipliers an earlier fit of the same conditions ended with (a whole-number
    // neighbour, a second try): the fit starts from them instead of finding them
    // anew. Empty: none.
    std::vector<double> multipliers;
};

struct FitOptions
{
    // A fit has converged where no step of the free parameters would lower the sum
    // of squares by more than this fraction of it.
    double tolerance = 1e-9;
    // Both limits count the whole fit, every restart included.
    int maxIterations = 200;
    double maxSeconds = 60.0;
    int threads = 0; // 0: all cores
    // The moment the fit began: the time limit counts from here, so that a caller
    // that prepares the model first has that time counted too.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    double secondsLeft() const;
};

// What a fit ended with, like a solver summary.
struct FitResult
{
    enum Termination
    {
        Converged,      // the optimality check named in `reason` held
        IterationLimit, // stopped at FitOptions::maxIterations; parameters = best point found
        TimeLimit,      // stopped at FitOptions::maxSeconds; parameters = best point found
        NotConverged,   // steps that lower the sum of squares were still found when the fit
                        // had to end, or (remainingDecrease 0) the conditions did not settle
                        // on their boundaries; parameters = best point found
        Infeasible,     // no point met every condition; parameters = the last point,
                        // brokenCondition = the condition it breaks most
        Failed          // no usable point (e.g. no finite sum of squares at the start)
    };
    Termination termination = Failed;
    std::string reason; // the test that ended the fit, with its figures
    int iterations = 0;
    double sumOfSquares = std::numeric_limits<double>::quiet_NaN();
    // By how much of itself the sum of squares could still fall where the fit ended
    // (the Gauss-Newton decrease of the last check); 0 at a minimum.
    double remainingDecrease = 0.0;
    int brokenCondition = -1; // index into FitProblem::conditions, for Infeasible
    bool perfect = false;     // converged with the sum of squares at nothing (data without noise)
    std::vector<bool> combinations; // the parameters held as a combination of the others
    std::vector<double> multipliers;  // of the conditions, where the fit had any
    std::vector<double> parameters;
};

class FitEngine
{
public:
    virtual ~FitEngine() = default;
    virtual FitResult run(const FitProblem& problem, const FitOptions& options) const = 0;
};

// How evaluateResiduals differentiates: forward differences for the solver's
// iterations; central differences (second-order one-sided ones at a bound) where
// the Jacobian must be accurate enough to judge whether a minimum is reached.
enum class Differences
{
    Forward,
    Central
};

// A parameter within this part of its typicalSize from a bound is on it.
constexpr double boundTolerance = 1e-9;

// The size by which parameter j of the problem is measured at the given value: its
// magnitude, or for a value near 0 a tenth of its bound range (at most 1). The
// solvers work in value / size, and difference quotients step by a fraction of it,
// so that k ~ 2500 and da3 ~ 0.1 are both moved by a like part of themselves.
double typicalSize(const FitProblem& problem, int j, double value);

// Residuals (pointCount) and, when jacobian is not null, the finite-difference
// Jacobian (pointCount x parameters, row-major) at p, evaluated over the points in
// parallel. Steps are a fraction of each parameter's typicalSize and stay inside
// the bounds. The columns of the parameters marked in
// held (when given) are 0: a solver that holds them does not look at them. False
// when any value is not finite.
bool evaluateResiduals(const FitProblem& problem, const double* p, double* residuals, double* jacobian,
                       int threads, Differences differences = Differences::Forward,
                       const std::vector<bool>* held = nullptr);
int threadCount(const FitOptions& options);
} // namespace kernel

#endif
