#include "SearchFitEngine.h"
#include "AugmentedLagrangianFitEngine.h"
#include "Value.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace kernel {
namespace {
// Iterations a second try may take: from the start again it has most of a fit's
// way to go, but it must not make a long fit twice as long.
constexpr int secondTryIterations = 150;
// The fits of the searches end where a step could lower the sum of squares by no
// more than this fraction of it: enough to tell the whole numbers and the tries
// apart, at a fraction of the iterations. Only the fit chosen in the end is taken
// to the fit's own tolerance.
constexpr double searchTolerance = 1e-6;
// Whole numbers tried on either side of where the conditions hold for continuous
// values, before a whole-number parameter counts as having none that meets them.
constexpr int farthestWholeStep = 1000;

bool isFree(const FitProblem& problem, int j)
{
    return problem.lower[j] < problem.upper[j];
}

bool isWholeNumber(const FitProblem& problem, int j)
{
    return j < static_cast<int>(problem.wholeNumber.size()) && problem.wholeNumber[j];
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

class Search
{
public:
    Search(const FitProblem& problem, const FitOptions& options)
        : iterationBudget(options.maxIterations), tolerance(options.tolerance), problem(problem), options(options)
    {
        for (int j = 0; j < static_cast<int>(problem.start.size()); ++j)
            if (isWholeNumber(problem, j) && isFree(problem, j))
                whole.push_back(j);
    }

    // The fit from x with its whole-number parameters at x's values, and then, where
    // asked, at their neighbours. Where the conditions hold at no point with x's whole
    // numbers, the fit starts at the nearest whole numbers where they can hold.
    FitResult fitWhole(const FitProblem& bounded, const std::vector<double>& x, bool neighbours = true)
    {
        if (whole.empty())
            return fitOnce(bounded, x);
        std::vector<double> from = x;
        if (!conditionsCanHold(bounded, from) && wholeValuesWhereConditionsCanHold(bounded, &from))
            report +=
                "; the conditions hold at no point with " + wholeText(x) + ": started at " + wholeText(from);
        FitResult best = fitOnce(holdingWhole(bounded, from), from);
        report += "; at " + wholeText(from) + ": " + std::to_string(best.iterations) + " iterations";
        // A perfect fit (data without noise) has no better whole number to look for.
        if (!hasPoint(best) || !neighbours || best.perfect)
            return best;
        // A search by steps that double after each whole number that lowers the sum of
        // squares and halve after each that does not, down to the neighbours: a long
        // way (nu from 20 down to 3) costs a few fits, not one per whole number.
        std::set<std::vector<double>> tried = {wholeValues(best.parameters)};
        for (bool improved = true; improved && !cut;) {
            improved = false;
            for (int j : whole) {
                const double lowest = std::ceil(bounded.lower[j]);
                const double highest = std::floor(bounded.upper[j]);
                double step = 1.0;
                double direction = 1.0;
                while (!cut) {
                    bool lower = false;
                    for (const double sign : {direction, -direction}) {
                        std::vector<double> start = best.parameters;
                        start[j] = std::clamp(start[j] + sign * step, lowest, highest);
                        if (!tried.insert(wholeValues(start)).second)
                            continue;
                        // Whole numbers at which the conditions cannot hold are no
                        // neighbour: a fit there would spend its way finding that out.
                        if (!conditionsCanHold(bounded, start)) {
                            report += "; " + problem.names[j] + " = " + formatShortNumber(start[j]) +
                                      ": the conditions hold at no point";
                            continue;
                        }
                        // The other whole numbers stay where the best fit has them.
                        const FitResult r = fitOnce(holdingWhole(bounded, start), start);
                        report += "; " + problem.names[j] + " = " + formatShortNumber(start[j]) + ": " +
                                  (hasPoint(r) ? "sum of squares " + formatShortNumber(r.sumOfSquares)
                                               : "no result") +
                                  " (" + std::to_string(r.iterations) + " iterations)";
                        if (hasPoint(r) && r.sumOfSquares < best.sumOfSquares) {
                            best = r;
                            direction = sign;
                            lower = true;
                            break;
                        }
                        if (cut)
                            break;
                    }
                    if (best.perfect)
                        return best;
                    if (lower) {
                        improved = true;
                        step *= 2.0;
                    } else if (step > 1.0) {
                        step /= 2.0;
                    } else {
                        break;
                    }
                }
            }
            // One whole parameter alone has nothing left to try once its neighbours are worse.
            if (whole.size() == 1)
                break;
        }
        return best;
    }

    int iterations = 0;
    // The iterations the search may use in all; at most FitOptions::maxIterations.
    int iterationBudget = 0;
    double tolerance = 0.0; // of the fit to come
    // A fit of the search was ended by a limit, or no iterations were left for one:
    // the search did not finish.
    bool cut = false;
    FitResult::Termination cutBy = FitResult::IterationLimit;
    std::string report;

    FitResult fitOnce(const FitProblem& bounded, const std::vector<double>& x)
    {
        FitProblem p = bounded;
        p.start = x;
        FitOptions o = options;
        o.tolerance = tolerance;
        o.maxIterations = iterationBudget - iterations;
        FitResult r;
        if (o.maxIterations <= 0 || o.secondsLeft() <= 0.0) {
            cut = true;
            cutBy = o.maxIterations <= 0 ? FitResult::IterationLimit : FitResult::TimeLimit;
            r.termination = cutBy;
            return r;
        }
        // Which parameters repeat the others is found anew by each fit: a column can
        // be a combination at one whole number (x^1 beside x) and not at the next.
        // The conditions' multipliers carry over from fit to fit: the neighbours differ
        // little, and finding them anew costs most of a fit with a binding condition.
        p.multipliers = multipliers;
        r = engine.run(p, o);
        iterations += r.iterations;
        if (hasPoint(r) && !r.multipliers.empty())
            multipliers = r.multipliers;
        if (endedByLimit(r)) {
            cut = true;
            cutBy = r.termination;
        }
        return r;
    }

private:
    // The problem with its whole-number parameters held at x's values.
    FitProblem holdingWhole(const FitProblem& bounded, const std::vector<double>& x) const
    {
        FitProblem held = bounded;
        for (int j : whole)
            held.lower[j] = held.upper[j] = x[j];
        return held;
    }

    // Whether some point within the bounds, the whole numbers held at x's values, meets
    // every condition: a fit of the conditions alone tells, at next to no cost.
    bool conditionsCanHold(const FitProblem& bounded, const std::vector<double>& x) const
    {
        std::vector<double> met;
        return bounded.conditions.empty() || restoreConditions(holdingWhole(bounded, x), x, &met);
    }

    // The whole numbers nearest to where the conditions hold with the whole-number
    // parameters taken as continuous: rounded from there, then each moved on its own
    // a step further either way until the conditions can hold. False, x unchanged,
    // where no such whole numbers were found.
    bool wholeValuesWhereConditionsCanHold(const FitProblem& bounded, std::vector<double>* x) const
    {
        std::vector<double> relaxed;
        if (!restoreConditions(bounded, *x, &relaxed))
            return false;
        std::vector<double> rounded = *x;
        for (int j : whole)
            rounded[j] = std::clamp(std::nearbyint(relaxed[j]), std::ceil(bounded.lower[j]),
                                    std::floor(bounded.upper[j]));
        if (conditionsCanHold(bounded, rounded)) {
            *x = rounded;
            return true;
        }
        for (int step = 1; step <= farthestWholeStep; ++step) {
            bool within = false;
            for (int j : whole) {
                for (const double sign : {1.0, -1.0}) {
                    std::vector<double> candidate = rounded;
                    candidate[j] += sign * step;
                    if (!(candidate[j] >= bounded.lower[j] && candidate[j] <= bounded.upper[j]))
                        continue;
                    within = true;
                    if (conditionsCanHold(bounded, candidate)) {
                        *x = candidate;
                        return true;
                    }
                }
            }
            if (!within)
                break;
        }
        return false;
    }

    std::string wholeText(const std::vector<double>& x) const
    {
        std::string text;
        for (int j : whole)
            text += (text.empty() ? "" : ", ") + problem.names[j] + " = " + formatShortNumber(x[j]);
        return text;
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
    std::vector<double> multipliers;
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
        if (!isFree(problem, j) || isWholeNumber(problem, j))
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
        if (!isWholeNumber(problem, j) || !isFree(problem, j))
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
    search.tolerance = std::max(options.tolerance, searchTolerance);
    FitResult best = search.fitWhole(problem, start);
    // A perfect fit (data without noise) has no better minimum to look for.
    if (best.termination == FitResult::Converged && !best.perfect && !search.cut) {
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
            // others astray too. The whole numbers keep the values the search found, and
            // are searched again, from there, once everything is free again.
            std::vector<double> from = start;
            for (int j = 0; j < n; ++j)
                if (isWholeNumber(problem, j))
                    from[j] = best.parameters[j];
            // The second try looks for a better minimum than one already found: it has
            // secondTryIterations, and one it cannot finish within them is dropped, not
            // reported as a fit cut short.
            search.iterationBudget = std::min(options.maxIterations, search.iterations + secondTryIterations);
            const FitResult first = search.fitWhole(held, from, false);
            const FitResult again = hasPoint(first) && !search.cut ? search.fitWhole(problem, first.parameters)
                                                                  : FitResult();
            const bool lower = hasPoint(again) && !search.cut && again.sumOfSquares < best.sumOfSquares;
            search.report += search.cut ? ": not finished within " + std::to_string(secondTryIterations) +
                                              " iterations, dropped"
                                        : ": sum of squares " + formatShortNumber(again.sumOfSquares) +
                                              (lower ? ", kept" : ", not kept");
            if (lower)
                best = again;
            search.cut = false;
            search.iterationBudget = options.maxIterations;
        }
    }
    // The chosen fit to the fit's own tolerance, its whole numbers held.
    if (hasPoint(best) && !best.perfect && !search.cut && search.tolerance > options.tolerance) {
        search.tolerance = options.tolerance;
        FitProblem held = problem;
        for (int j = 0; j < n; ++j)
            if (isWholeNumber(problem, j))
                held.lower[j] = held.upper[j] = best.parameters[j];
        const FitResult polished = search.fitOnce(held, best.parameters);
        if (hasPoint(polished))
            best = polished;
    }
    best.iterations = search.iterations;
    // A limit that ran out before the first fit could begin (the time limit, spent
    // on preparing the model) leaves no point at all.
    if (best.parameters.empty() && endedByLimit(best)) {
        best.reason = std::string("the ") + (best.termination == FitResult::TimeLimit ? "time" : "iteration") +
                      " limit ran out before the fit began";
        best.termination = FitResult::Failed;
    }
    // A search that a limit cut short has not shown that its point is the fit's
    // minimum, however its last fit ended.
    if (search.cut && hasPoint(best))
        best.termination = search.cutBy;
    // What the search tried goes with a result; an error keeps its own words.
    if (hasPoint(best))
        best.reason += search.report;
    return best;
}
} // namespace kernel
