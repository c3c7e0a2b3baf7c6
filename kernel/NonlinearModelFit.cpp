// NonlinearModelFit of the kernel language: turns the held arguments into a
// FitProblem, runs it on a fit engine and gives back the fitted model.
#include "CompiledExpression.h"
#include "FitWarning.h"
#include "SearchFitEngine.h"
#include "Evaluator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <limits>
#include <set>

namespace kernel {
namespace {
// Defaults of the kernel variables $FitIterationLimit and $FitTimeLimit (seconds).
constexpr int defaultIterationLimit = 500;
constexpr double defaultTimeLimit = 60.0;
// Parameters and the variable of one fit, at most.
constexpr int maxParameters = 64;

[[noreturn]] void fail(const Node& where, const std::string& message)
{
    throw KernelError{where.column, message};
}

bool mentions(const Node& node, const std::set<std::string>& names)
{
    if (node.kind == Node::Symbol && names.count(node.text))
        return true;
    if (node.head && mentions(*node.head, names))
        return true;
    for (const NodePtr& child : node.children)
        if (mentions(*child, names))
            return true;
    return false;
}

// The relations of a constraint list, "a <= b <= c" split into "a <= b" and "b <= c",
// "x && y" into its terms.
struct Relation
{
    const Node* left;
    std::string op;
    const Node* right;
    const Node* whole;
};

void collectRelations(const Node& node, std::vector<Relation>* out)
{
    if (node.isCallOf("And")) {
        for (const NodePtr& term : node.children)
            collectRelations(*term, out);
        return;
    }
    if (node.kind != Node::Compare)
        fail(node, "a constraint must be a relation such as 0 <= x <= 1 or x + y < 2");
    for (std::size_t i = 0; i < node.relations.size(); ++i)
        out->push_back(
            Relation{node.children[i].get(), node.relations[i], node.children[i + 1].get(), &node});
}

std::string describe(const Relation& r)
{
    return "the condition at column " + std::to_string(r.whole->column);
}

// The limit variables, when set, must hold what the fit can use: a whole number of
// iterations that an int holds, a finite positive number of seconds. Anything else
// is the user's mistake, said as such rather than read as some other limit.
void checkLimitVariables(const Evaluator& evaluator, const Node& where)
{
    constexpr int mostIterations = std::numeric_limits<int>::max();
    if (const Value* limit = evaluator.global("$FitIterationLimit");
        limit && !(limit->isNumber() && limit->number >= 1 && limit->number <= mostIterations &&
                   limit->number == std::floor(limit->number)))
        fail(where, "$FitIterationLimit must be a whole number from 1 to " + std::to_string(mostIterations) +
                        ", not " + limit->toText());
    if (const Value* limit = evaluator.global("$FitTimeLimit");
        limit && !(limit->isNumber() && limit->number > 0 && std::isfinite(limit->number)))
        fail(where, "$FitTimeLimit must be a finite number of seconds above 0, not " + limit->toText());
}
// Where a fit failed for want of a finite sum of squares: the first point at which
// the model has no finite value at the given parameters, and those parameters, so
// that the user sees which start value to change. Empty where every point is finite.
std::string whereNotFinite(const CompiledExpression& model, const FitProblem& problem,
                           const std::vector<double>& parameters, const std::string& variable,
                           const std::vector<double>& xs)
{
    const std::size_t n = problem.names.size();
    if (parameters.size() != n)
        return std::string();
    double values[maxParameters];
    std::copy(parameters.begin(), parameters.end(), values);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        values[n] = xs[i];
        const double value = model.evaluate(values);
        if (std::isfinite(value))
            continue;
        std::string at;
        for (std::size_t j = 0; j < n; ++j)
            at += (j == 0 ? "" : ", ") + problem.names[j] + " = " + formatShortNumber(parameters[j]);
        return "; at " + variable + " = " + formatShortNumber(xs[i]) + " (point " + std::to_string(i + 1) +
               ") the model is " + formatNumber(value) + " with " + at;
    }
    return std::string();
}
} // namespace

Value Evaluator::nonlinearModelFit(const Node& node, const Scope* scope) const
{
    // The time limit counts from here: compiling the model is part of the fit.
    const auto begin = std::chrono::steady_clock::now();
    const auto& c = node.children;
    if (c.size() != 4)
        fail(node, "NonlinearModelFit takes 4 arguments: data, {model, {constraints}}, {{p, start}, ...}, x");
    checkLimitVariables(*this, node);

    // The data: pairs {x, y}.
    const Value data = evaluate(*c[0], scope);
    if (data.kind != Value::List || data.size() == 0)
        fail(*c[0], "the data must be a non-empty list of pairs {x, y}");
    std::vector<double> xs, ys;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const Value& pair = data.at(i);
        if (pair.kind != Value::List || pair.size() != 2 || !pair.at(0).isNumber() || !pair.at(1).isNumber())
            fail(*c[0], "data point " + std::to_string(i + 1) + " is not a pair of numbers");
        if (!std::isfinite(pair.at(0).number) || !std::isfinite(pair.at(1).number))
            fail(*c[0], "data point " + std::to_string(i + 1) + " is " + pair.toText() +
                            ", not a pair of finite numbers");
        xs.push_back(pair.at(0).number);
        ys.push_back(pair.at(1).number);
    }

    // The model, with or without a constraint list.
    const Node* model = c[1].get();
    std::vector<const Node*> constraintNodes;
    if (c[1]->kind == Node::List && c[1]->children.size() == 2) {
        model = c[1]->children[0].get();
        const Node& constraints = *c[1]->children[1];
        if (constraints.kind == Node::List) {
            for (const NodePtr& constraint : constraints.children)
                constraintNodes.push_back(constraint.get());
        } else {
            constraintNodes.push_back(&constraints);
        }
    }

    // The parameters and their start values.
    if (c[2]->kind != Node::List || c[2]->children.empty())
        fail(*c[2], "the parameters must be a non-empty list such as {{a, 1}, {b, 2}}");
    FitProblem problem;
    std::set<std::string> names;
    for (const NodePtr& entry : c[2]->children) {
        const Node* symbol = entry.get();
        double start = 1.0;
        if (entry->kind == Node::List && entry->children.size() == 2) {
            symbol = entry->children[0].get();
            start = evaluateNumber(*entry->children[1], scope);
        }
        if (symbol->kind != Node::Symbol)
            fail(*entry, "a parameter must be a symbol or a pair {symbol, start}");
        if (!std::isfinite(start))
            fail(*entry, "the start value of " + symbol->text + " is " + formatNumber(start) +
                             ", not a finite number");
        if (!names.insert(symbol->text).second)
            fail(*symbol, symbol->text + " is named twice as a parameter");
        problem.names.push_back(symbol->text);
        problem.start.push_back(start);
    }
    const int n = static_cast<int>(problem.names.size());
    problem.lower.assign(n, -std::numeric_limits<double>::infinity());
    problem.upper.assign(n, std::numeric_limits<double>::infinity());

    if (c[3]->kind != Node::Symbol)
        fail(*c[3], "the variable of the model must be a symbol");
    const std::string variable = c[3]->text;
    if (names.count(variable))
        fail(*c[3], variable + " cannot be both a parameter and the variable");

    // Model and conditions see the parameters in slots 0 .. n-1 and the variable in slot n.
    std::vector<std::string> slots = problem.names;
    slots.push_back(variable);
    if (n + 1 > maxParameters)
        fail(*c[2], "a fit takes at most " + std::to_string(maxParameters - 1) + " parameters");
    // Compiling reports an error in the model (an unknown function, a symbol
    // without a value) before the fit starts.
    const auto compiledModel = std::make_shared<CompiledExpression>(*this, *model, slots);
    problem.wholeNumber.assign(n, false);
    for (int slot : compiledModel->wholeNumberSlots())
        if (slot < n)
            problem.wholeNumber[slot] = true;

    // Constraints: a parameter against a number is a bound, anything else a condition.
    std::vector<Relation> relations;
    std::vector<const Node*> conditionPlaces; // where each condition of the problem was written
    for (const Node* constraint : constraintNodes)
        collectRelations(*constraint, &relations);
    const std::set<std::string> curveVariable = {variable};
    for (const Relation& r : relations) {
        // A condition holds for the parameters, not point by point: one that names the
        // curve's variable has no single value to judge, and evaluating it anywhere
        // would silently make it a different condition.
        if (mentions(*r.left, curveVariable) || mentions(*r.right, curveVariable))
            fail(*r.whole, describe(r) + " names " + variable +
                               ", the variable of the model; a condition may name only the parameters");
        const bool leftIsParameter = r.left->kind == Node::Symbol && names.count(r.left->text);
        const bool rightIsParameter = r.right->kind == Node::Symbol && names.count(r.right->text);
        if (leftIsParameter != rightIsParameter && !mentions(leftIsParameter ? *r.right : *r.left, names)) {
            const std::string& name = leftIsParameter ? r.left->text : r.right->text;
            const int j = static_cast<int>(std::find(problem.names.begin(), problem.names.end(), name) -
                                           problem.names.begin());
            const double bound = evaluateNumber(leftIsParameter ? *r.right : *r.left, scope);
            if (!std::isfinite(bound))
                fail(*r.whole, "the bound of " + name + " in " + describe(r) + " is " + formatNumber(bound) +
                                   ", not a finite number");
            // Written with the parameter on the left: p <= bound is an upper bound.
            std::string op = r.op;
            if (!leftIsParameter)
                op = op == "<=" ? ">=" : op == "<" ? ">" : op == ">=" ? "<=" : op == ">" ? "<" : op;
            if (op == "<=" || op == "<" || op == "==")
                problem.upper[j] = std::min(problem.upper[j], bound);
            if (op == ">=" || op == ">" || op == "==")
                problem.lower[j] = std::max(problem.lower[j], bound);
            continue;
        }
        // A side without parameters or the variable is one number for the whole fit:
        // one that is not finite would leave the condition holding nowhere, or everywhere.
        for (const Node* side : {r.left, r.right}) {
            if (mentions(*side, names))
                continue;
            const double value = evaluateNumber(*side, scope);
            if (!std::isfinite(value))
                fail(*r.whole,
                     describe(r) + " compares with " + formatNumber(value) + ", not a finite number");
        }
        FitProblem::Condition condition;
        const Node* left = r.left;
        const Node* right = r.right;
        const bool lessThan = r.op == "<=" || r.op == "<";
        condition.equality = r.op == "==";
        condition.text = describe(r);
        if (!lessThan && !condition.equality)
            std::swap(left, right);
        // left <= right  <=>  left - right <= 0
        const auto compiledLeft = std::make_shared<CompiledExpression>(*this, *left, slots);
        const auto compiledRight = std::make_shared<CompiledExpression>(*this, *right, slots);
        // The variable's slot is never read: no condition names it.
        condition.g = [compiledLeft, compiledRight, n](const double* p) {
            double values[maxParameters];
            std::copy(p, p + n, values);
            values[n] = std::numeric_limits<double>::quiet_NaN();
            return compiledLeft->evaluate(values) - compiledRight->evaluate(values);
        };
        problem.conditions.push_back(condition);
        conditionPlaces.push_back(r.whole);
    }
    for (int j = 0; j < n; ++j) {
        if (problem.lower[j] > problem.upper[j])
            fail(*c[1], "the bounds of " + problem.names[j] + " contradict each other");
        const double clamped = std::min(std::max(problem.start[j], problem.lower[j]), problem.upper[j]);
        if (clamped != problem.start[j]) {
            note(c[2]->column, "the start value of " + problem.names[j] +
                                   " lies outside its bounds and is moved to " + formatNumber(clamped));
            problem.start[j] = clamped;
        }
    }

    problem.pointCount = static_cast<int>(xs.size());
    problem.residual = [compiledModel, n, &xs, &ys](const double* p, int i, double* residual) {
        double values[maxParameters];
        std::copy(p, p + n, values);
        values[n] = xs[i];
        *residual = compiledModel->evaluate(values) - ys[i];
        return std::isfinite(*residual);
    };

    FitOptions options;
    options.maxIterations = defaultIterationLimit;
    options.maxSeconds = defaultTimeLimit;
    if (const Value* limit = global("$FitIterationLimit"); limit && limit->isNumber() && limit->number >= 1)
        options.maxIterations = static_cast<int>(limit->number);
    if (const Value* limit = global("$FitTimeLimit"); limit && limit->isNumber() && limit->number > 0)
        options.maxSeconds = limit->number;

    options.started = begin;

    const FitResult result = SearchFitEngine().run(problem, options);
    if (result.termination == FitResult::Failed)
        fail(node, "the fit failed: " + result.reason +
                       whereNotFinite(*compiledModel, problem, result.parameters, variable, xs));
    // Values that break the user's own condition are no result.
    if (result.termination == FitResult::Infeasible)
        fail(result.brokenCondition >= 0 ? *conditionPlaces[result.brokenCondition] : node,
             "no point within the bounds meets this condition; " + result.reason);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    note(node.column, "fit of " + std::to_string(n) + " parameters to " + std::to_string(problem.pointCount) +
                          " points: " + std::to_string(result.iterations) + " iterations, " +
                          formatNumber(seconds) + " s, sum of squares " + formatNumber(result.sumOfSquares) +
                          "; " + result.reason);

    // The program reads from the warning's form why a fit did not converge.
    switch (result.termination) {
    case FitResult::Converged:
    case FitResult::Failed:
    case FitResult::Infeasible:
        break;
    case FitResult::IterationLimit:
        warn(node.column, FitWarning::text(FitWarning::IterationLimit, std::to_string(result.iterations)));
        break;
    case FitResult::TimeLimit:
        warn(node.column, FitWarning::text(FitWarning::TimeLimit, formatNumber(options.maxSeconds)));
        break;
    case FitResult::NotConverged: {
        char fraction[32];
        std::snprintf(fraction, sizeof fraction, "%.3g", result.remainingDecrease);
        if (result.remainingDecrease > 0.0)
            warn(node.column, FitWarning::text(FitWarning::SumCanFall, fraction, result.reason));
        else
            warn(node.column,
                 FitWarning::text(FitWarning::ConditionsUnsettled, std::string(), result.reason));
        break;
    }
    }

    Value fitted;
    fitted.kind = Value::FittedModel;
    fitted.items = std::make_shared<std::vector<Value>>();
    for (int j = 0; j < n; ++j)
        fitted.items->push_back(
            Value::makeRule(Value::makeSymbol(problem.names[j]), Value::makeNumber(result.parameters[j])));
    return fitted;
}
} // namespace kernel
