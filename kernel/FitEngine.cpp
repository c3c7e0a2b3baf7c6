#include "FitEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <sched.h>

namespace kernel {
namespace {
// Relative difference steps that balance truncation and rounding error in double
// precision: about the square root of the machine epsilon for forward differences,
// about its cube root for central (and second-order one-sided) ones.
constexpr double forwardStep = 1e-7;
constexpr double centralStep = 6e-6;
// The typical size of a parameter at 0: this part of its bound range, at most 1.
constexpr double rangePart = 0.1;
constexpr double largestZeroSize = 1.0;
// Model evaluations below which one more thread does not pay (a few milliseconds of work).
constexpr long evaluationsPerThread = 2000;

// The derivative of the residual in one parameter as weighted residuals at shifted
// values: base * r(p) + sum of weight[k] * r(p + offset[k] e_j).
struct Stencil
{
    int count = 0; // 0: the parameter is held, its derivative is 0
    double base = 0.0;
    double offset[2] = {0.0, 0.0};
    double weight[2] = {0.0, 0.0};
};

Stencil stencilFor(const FitProblem& problem, int j, double value, Differences differences)
{
    Stencil s;
    // A parameter whose bounds meet is held: no step, its Jacobian column is 0, and
    // the model is never asked for a value off it (where it may have none).
    if (problem.lower[j] == problem.upper[j])
        return s;
    // On the parameter's own scale, not its bound range: k ~ 60 within 1 .. 100000
    // would otherwise be stepped by 1 % of itself, and the difference quotients hide
    // that k, const1 and const2 do only what two of them can.
    const double scale = typicalSize(problem, j, value);
    auto inside = [&](double d) { return value + d >= problem.lower[j] && value + d <= problem.upper[j]; };
    if (differences == Differences::Central) {
        const double h = centralStep * scale;
        if (inside(h) && inside(-h))
            return Stencil{2, 0.0, {h, -h}, {0.5 / h, -0.5 / h}};
        // At a bound: the second-order one-sided formula, stepping away from it.
        const double d = inside(2 * h) ? h : -h;
        if (inside(2 * d))
            return Stencil{2, -1.5 / d, {d, 2 * d}, {2.0 / d, -0.5 / d}};
    }
    // Forward, but away from an upper bound rather than across it.
    double h = forwardStep * scale;
    if (!inside(h))
        h = -h;
    return Stencil{1, -1.0 / h, {h, 0.0}, {1.0 / h, 0.0}};
}
} // namespace

double typicalSize(const FitProblem& problem, int j, double value)
{
    const double range = problem.upper[j] - problem.lower[j];
    const double zeroSize = std::isfinite(range) && range > 0.0 ? std::min(rangePart * range, largestZeroSize)
                                                                  : largestZeroSize;
    return std::max(std::fabs(value), zeroSize);
}

double FitOptions::secondsLeft() const
{
    return maxSeconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

int threadCount(const FitOptions& options)
{
    if (options.threads > 0)
        return options.threads;
    // The cores this process may run on (taskset, a container's cpuset), not all of the machine's.
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        return std::max(1, CPU_COUNT(&cpus));
    return std::max(1u, std::thread::hardware_concurrency());
}

bool evaluateResiduals(const FitProblem& problem, const double* p, double* residuals, double* jacobian,
                       int threads, Differences differences, const std::vector<bool>* held)
{
    const int n = static_cast<int>(problem.start.size());
    const int points = problem.pointCount;
    std::vector<Stencil> stencils(n);
    int shiftsPerPoint = 0;
    for (int j = 0; j < n; ++j) {
        if (!held || !(*held)[j])
            stencils[j] = stencilFor(problem, j, p[j], differences);
        shiftsPerPoint += stencils[j].count;
    }

    std::atomic<bool> finite{true};
    std::atomic<int> next{0};
    // Points are handed out in small chunks: model costs differ from point to point.
    const int chunk = std::max(1, points / (threads * 8));
    auto work = [&]() {
        std::vector<double> shifted(p, p + n);
        for (;;) {
            const int begin = next.fetch_add(chunk);
            if (begin >= points || !finite)
                return;
            const int end = std::min(points, begin + chunk);
            for (int i = begin; i < end; ++i) {
                double r = 0.0;
                if (!problem.residual(p, i, &r) || !std::isfinite(r)) {
                    finite = false;
                    return;
                }
                residuals[i] = r;
                if (!jacobian)
                    continue;
                for (int j = 0; j < n; ++j) {
                    const Stencil& s = stencils[j];
                    double derivative = s.base * r;
                    for (int k = 0; k < s.count; ++k) {
                        shifted[j] = p[j] + s.offset[k];
                        double rk = 0.0;
                        const bool ok = problem.residual(shifted.data(), i, &rk) && std::isfinite(rk);
                        shifted[j] = p[j];
                        if (!ok) {
                            finite = false;
                            return;
                        }
                        derivative += s.weight[k] * rk;
                    }
                    jacobian[static_cast<std::size_t>(i) * n + j] = derivative;
                }
            }
        }
    };
    // A thread is worth its start and its wait only for enough model evaluations;
    // on a busy machine a small problem is quicker on one thread.
    const long evaluations = static_cast<long>(points) * (jacobian ? shiftsPerPoint + 1 : 1);
    const int workers = static_cast<int>(
        std::max(1L, std::min<long>({threads, points / chunk, evaluations / evaluationsPerThread})));
    std::vector<std::thread> pool;
    for (int t = 1; t < workers; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& thread : pool)
        thread.join();
    return finite;
}
} // namespace kernel
