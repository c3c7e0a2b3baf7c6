#include "FitEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <sched.h>

namespace kernel {
namespace {
// Relative forward-difference step: about the square root of the double precision
// epsilon, so that truncation and rounding errors are of the same size.
constexpr double relativeStep = 1e-7;
// A parameter at or near 0 is stepped relative to this size or to its bound range.
constexpr double smallestScale = 1e-4;
// Model evaluations below which one more thread does not pay (a few milliseconds of work).
constexpr long evaluationsPerThread = 2000;

double stepFor(const FitProblem& problem, int j, double value)
{
    // A parameter whose bounds meet is held: no step, its Jacobian column is 0, and
    // the model is never asked for a value off it (where it may have none).
    if (problem.lower[j] == problem.upper[j])
        return 0.0;
    double scale = std::max(std::fabs(value), smallestScale);
    const double range = problem.upper[j] - problem.lower[j];
    if (std::isfinite(range))
        scale = std::max(scale, range);
    double h = relativeStep * scale;
    // Step away from an upper bound rather than across it.
    if (value + h > problem.upper[j])
        h = -h;
    return h;
}
} // namespace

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
                       int threads)
{
    const int n = static_cast<int>(problem.start.size());
    const int points = problem.pointCount;
    std::vector<double> steps(n);
    for (int j = 0; j < n; ++j)
        steps[j] = stepFor(problem, j, p[j]);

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
                    if (steps[j] == 0.0) {
                        jacobian[static_cast<std::size_t>(i) * n + j] = 0.0;
                        continue;
                    }
                    shifted[j] = p[j] + steps[j];
                    double rj = 0.0;
                    const bool ok = problem.residual(shifted.data(), i, &rj) && std::isfinite(rj);
                    shifted[j] = p[j];
                    if (!ok) {
                        finite = false;
                        return;
                    }
                    jacobian[static_cast<std::size_t>(i) * n + j] = (rj - r) / steps[j];
                }
            }
        }
    };
    // A thread is worth its start and its wait only for enough model evaluations;
    // on a busy machine a small problem is quicker on one thread.
    const long evaluations = static_cast<long>(points) * (jacobian ? n + 1 : 1);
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
