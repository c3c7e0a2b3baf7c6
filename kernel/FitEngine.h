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
};

struct FitOptions
{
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
        NotConverged,   // the solver made no more progress although the check still found a descent;
                        // parameters = best point found
        Failed          // no usable point (e.g. no finite model value at the start)
    };
    Termination termination = Failed;
    std::string reason; // the test that ended the fit, with its figures
    int iterations = 0;
    double sumOfSquares = std::numeric_limits<double>::quiet_NaN();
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

// Residuals (pointCount) and, when jacobian is not null, the finite-difference
// Jacobian (pointCount x parameters, row-major) at p, evaluated over the points in
// parallel. Steps stay inside the bounds. The columns of the parameters marked in
// held (when given) are 0: a solver that holds them does not look at them. False
// when any value is not finite.
bool evaluateResiduals(const FitProblem& problem, const double* p, double* residuals, double* jacobian,
                       int threads, Differences differences = Differences::Forward,
                       const std::vector<bool>* held = nullptr);
int threadCount(const FitOptions& options);
} // namespace kernel

#endif
