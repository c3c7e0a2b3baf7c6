#include "SearchFitEngine.h"
#include "AugmentedLagrangianFitEngine.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace kernel {
namespace {
bool isFree(const FitProblem& problem, int j)
{
    return problem.lower[j] < problem.upper[j];
}

// A result that has a point worth comparing: not failed and meeting the conditions.
bool hasPoint(const FitResult& r)
{
    return r.termination != FitResult::Failed && r.termination != FitResult::Infeasible &&
           std::isfinite(r.sumOfSquares);
}

bool endedByLimit(const FitResult& r)
{
    return r.termination == FitResult::IterationLimit || r.termination == FitResult::TimeLimit;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

class Search
{
public:
    Search(const FitProblem& problem, const FitOptions& options) : problem(problem), options(options)
    {
        for (int j = 0; j < static_cast<int>(problem.start.size()); ++j)
            if (j < static_cast<int>(problem.wholeNumber.size()) && problem.wholeNumber[j] &&
                isFree(problem, j))
                whole.push_back(j);
    }

    // The fit from x with its whole-number parameters at x's values, and then, where
    // asked, at their neighbours.
    FitResult fitWhole(const FitProblem& bounded, const std::vector<double>& x, bool neighbours = true)
    {
        if (whole.empty())
            return fitOnce(bounded, x);
        FitProblem held = bounded;
        for (int j : whole)
            held.lower[j] = held.upper[j] = x[j];
        FitResult best = fitOnce(held, x);
        if (!hasPoint(best) || !neighbours)
            return best;
        std::set<std::vector<double>> tried = {wholeValues(best.parameters)};
        bool moved = true;
        while (moved && !cut) {
            moved = false;
            for (int j : whole) {
                for (const double direction : {1.0, -1.0}) {
                    for (;;) {
                        std::vector<double> start = best.parameters;
                        start[j] += direction;
                        if (start[j] < bounded.lower[j] || start[j] > bounded.upper[j] ||
                            !tried.insert(wholeValues(start)).second || cut)
                            break;
                        FitProblem neighbour = held;
                        neighbour.lower[j] = neighbour.upper[j] = start[j];
                        const FitResult r = fitOnce(neighbour, start);
                        report += "; " + problem.names[j] + " = " + number(start[j]) + ": " +
                                  (hasPoint(r) ? "sum of squares " + number(r.sumOfSquares) : "no result");
                        if (!hasPoint(r) || !(r.sumOfSquares < best.sumOfSquares))
                            break;
                        best = r;
                        moved = true;
                    }
                    if (moved)
                        break;
                }
            }
        }
        return best;
    }

    int iterations = 0;
    // A fit of the search was ended by a limit, or no iterations were left for one:
    // the search did not finish.
    bool cut = false;
    FitResult::Termination cutBy = FitResult::IterationLimit;
    std::string report;

private:
    FitResult fitOnce(const FitProblem& bounded, const std::vector<double>& x)
    {
        FitProblem p = bounded;
        p.start = x;
        FitOptions o = options;
        o.maxIterations = options.maxIterations - iterations;
        FitResult r;
        if (o.maxIterations <= 0 || o.secondsLeft() <= 0.0) {
            cut = true;
            cutBy = o.maxIterations <= 0 ? FitResult::IterationLimit : FitResult::TimeLimit;
            r.termination = cutBy;
            return r;
        }
        // Which parameters repeat the others is found anew by each fit: a column can
        // be a combination at one whole number (x^1 beside x) and not at the next.
        r = engine.run(p, o);
        iterations += r.iterations;
        if (endedByLimit(r)) {
            cut = true;
            cutBy = r.termination;
        }
        return r;
    }

    std::vector<double> wholeValues(const std::vector<double>& x) const
    {
        std::vector<double> values;
        for (int j : whole)
            values.push_back(x[j]);
        return values;
    }

    const FitProblem& problem;
    const FitOptions& options;
    const AugmentedLagrangianFitEngine engine;
    std::vector<int> whole;
};

bool onBound(const FitProblem& problem, int j, double value, double bound)
{
    return std::fabs(value - bound) <= boundTolerance * typicalSize(problem, j, value);
}

// Free parameters that the fit holds on a bound although their start lay off it.
std::vector<int> carriedToBound(const FitProblem& problem, const std::vector<double>& start,
                                const FitResult& result)
{
    std::vector<int> carried;
    for (int j = 0; j < static_cast<int>(start.size()); ++j) {
        if (!isFree(problem, j) || (j < static_cast<int>(problem.wholeNumber.size()) && problem.wholeNumber[j]))
            continue;
        const double x = result.parameters[j];
        for (const double bound : {problem.lower[j], problem.upper[j]})
            if (std::isfinite(bound) && onBound(problem, j, x, bound) && !onBound(problem, j, start[j], bound))
                carried.push_back(j);
    }
    return carried;
}
} // namespace

FitResult SearchFitEngine::run(const FitProblem& problem, const FitOptions& options) const
{
    const int n = static_cast<int>(problem.start.size());
    std::vector<double> start(n);
    for (int j = 0; j < n; ++j)
        start[j] = std::clamp(problem.start[j], problem.lower[j], problem.upper[j]);
    for (int j = 0; j < n; ++j) {
        if (j >= static_cast<int>(problem.wholeNumber.size()) || !problem.wholeNumber[j] || !isFree(problem, j))
            continue;
        const double lowest = std::ceil(problem.lower[j]);
        const double highest = std::floor(problem.upper[j]);
        if (!(lowest <= highest)) {
            FitResult failed;
            failed.parameters = start;
            failed.reason = "the bounds of " + problem.names[j] + " (a whole number) hold no whole number";
            return failed;
        }
        start[j] = std::clamp(std::nearbyint(start[j]), lowest, highest);
    }

    Search search(problem, options);
    FitResult best = search.fitWhole(problem, start);
    if (best.termination == FitResult::Converged && !search.cut) {
        const std::vector<int> carried = carriedToBound(problem, start, best);
        if (!carried.empty()) {
            FitProblem held = problem;
            std::string names;
            for (int j : carried) {
                held.lower[j] = held.upper[j] = start[j];
                names += (names.empty() ? "" : ", ") + problem.names[j];
            }
            search.report += "; " + names + " ended on a bound inside which the fit started: fitted again "
                                            "with it held at its start, then freed";
            // From the start again: the descent that carried them there may have led the
            // others astray too. The whole numbers are searched once, when everything is
            // free again.
            const FitResult first = search.fitWhole(held, start, false);
            if (hasPoint(first)) {
                const FitResult again = search.fitWhole(problem, first.parameters);
                const bool lower = hasPoint(again) && again.sumOfSquares < best.sumOfSquares;
                search.report += ": sum of squares " + number(again.sumOfSquares) + (lower ? ", kept" : ", not kept");
                if (lower)
                    best = again;
            }
        }
    }
    best.iterations = search.iterations;
    // A search that a limit cut short has not shown that its point is the fit's
    // minimum, however its last fit ended.
    if (search.cut && hasPoint(best))
        best.termination = search.cutBy;
    best.reason += search.report;
    return best;
}
} // namespace kernel
