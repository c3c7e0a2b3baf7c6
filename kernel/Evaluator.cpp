/*
 * Evaluates parsed inputs of the language against the evaluator's tables of global values, delayed
 * values, function definitions and native functions. evaluateInput resets the per-input messages
 * and the step and compiled-size counters, parses the input, and runs each statement through
 * evaluateStatement. evaluateStatement handles Exit and the two assignments itself and sends
 * everything else to evaluate. evaluate dispatches on the node kind, and calls go through call,
 * which tries built-ins, special forms, natives and definitions in turn; callDefinition applies a
 * definition in a scope of its own. Every recursive step passes through evaluate, evaluateNumber
 * or replaceAll, where a DepthGuard and spendStep bound the nesting and total work, and failures
 * travel as KernelError up to evaluateInput, which turns them into messages of the answer.
 */
#include "Evaluator.h"

#include "Language.h"
#include "Parser.h"

#include <cmath>
#include <exception>

namespace kernel {
namespace {
// Constants of the language; Degree converts degrees to radians.
constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180.0;
constexpr double e = 2.71828182845904523536;
// The forms the evaluator gives a meaning of its own, beside the built-ins on numbers.
const char* const specialForms[] = {
    "Set", "SetDelayed", "Rule",   "ReplaceAll", "And",   "Insert", "Exit", "NonlinearModelFit",
    "Pi",  "E",          "Degree", "True",       "False", "List"};

// The error carries the node's column, which evaluateInput puts at the front of the message.
[[noreturn]] void fail(const Node& where, const std::string& message)
{
    throw KernelError{where.column, message};
}

// Exit ends the kernel only as an input (or a statement of one) of its own. Inside
// an expression (a bound of a fit, a start value, a value query) it is an error: a
// typed condition must not end the kernel and leave the run without its answers.
const char* const exitInsideAnExpression =
    "Exit ends the kernel only as a statement of its own (\"Exit\" or \"Exit[]\"), not inside an expression";

// The nesting of the evaluation on this thread: every recursive path of the
// evaluator (calls of definitions, delayed values, nested operators) goes through
// evaluate or evaluateNumber, and each counts one level while it runs.
thread_local int evaluationDepth = 0;

// Counts one level of evaluationDepth for as long as the guard lives; one guard is made per call
// of evaluate, evaluateNumber (past a literal) or replaceAll.
struct DepthGuard
{
    explicit DepthGuard(const Node& where)
    {
        // The increment is undone before throwing. A constructor that throws never runs its
        // destructor, so without this the count would stay one too high for the rest of the
        // thread's life.
        if (++evaluationDepth > limits::depth) {
            --evaluationDepth;
            fail(where, "the evaluation nests deeper than " + std::to_string(limits::depth) +
                            " levels (a definition or value that refers to itself?)");
        }
    }
    ~DepthGuard() { --evaluationDepth; }
    // Copying is disabled, so each level is released exactly once.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
} // namespace

// Searches this scope's own bindings in order, so a repeated pattern name resolves to its first
// argument, and then the root scope. Returns null when neither scope has the name.
const Value* Scope::find(const std::string& name) const
{
    for (const auto& binding : bindings)
        if (binding.first == name)
            return &binding.second;
    return root ? root->find(name) : nullptr;
}

Evaluator::Evaluator() = default;

// A later registration under the same name replaces the earlier one.
void Evaluator::addNativeFunction(const std::string& name, int arity, NativeFunction function, bool memoised,
                                  std::vector<int> wholeNumberArguments)
{
    natives[name] = Native{arity, std::move(function), memoised, std::move(wholeNumberArguments)};
}

// Dropping the delayed value keeps a name from holding both an immediate and a delayed value.
void Evaluator::setGlobal(const std::string& name, const Value& value)
{
    values[name] = value;
    delayedValues.erase(name);
}

const Value* Evaluator::global(const std::string& name) const
{
    const auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
}

const Evaluator::Native* Evaluator::findNative(const std::string& name) const
{
    const auto it = natives.find(name);
    return it == natives.end() ? nullptr : &it->second;
}

const Evaluator::Definition* Evaluator::findDefinition(const std::string& name) const
{
    const auto it = definitions.find(name);
    return it == definitions.end() ? nullptr : &it->second;
}

// warnings is written from const methods. The mutex serialises adding messages, since the counters
// are atomic and the depth is per thread.
void Evaluator::warn(int column, const std::string& message) const
{
    std::lock_guard<std::mutex> lock(warningsMutex);
    warnings.push_back("column " + std::to_string(column) + ": warning: " + message);
}

void Evaluator::note(int column, const std::string& message) const
{
    std::lock_guard<std::mutex> lock(warningsMutex);
    warnings.push_back("column " + std::to_string(column) + ": note: " + message);
}

// A name is reserved if it is a special form, a built-in or a registered native; assign, define
// and forgetAssignedName all leave reserved names alone.
bool Evaluator::isProtected(const std::string& name) const
{
    for (const char* special : specialForms)
        if (name == special)
            return true;
    return isBuiltin(name) || natives.count(name) > 0;
}

// fetch_add returns the count before this step. So with a limit of N, the calls that find 0 to N-1
// pass and the next one fails. Relaxed ordering is enough because only the total matters.
void Evaluator::spendStep(const Node& where) const
{
    if (steps.fetch_add(1, std::memory_order_relaxed) >= limits::steps)
        fail(where, "the input takes more than " + std::to_string(limits::steps) +
                        " evaluation steps (definitions that call each other many times?)");
}

// Adds first, then compares the new total. With a limit of 100 and 98 spent, a charge of 3 fails.
// The counter keeps the failed charge and is reset only by the next evaluateInput.
void Evaluator::spendCompiled(std::size_t operations, const Node& where) const
{
    if (compiled.fetch_add(operations, std::memory_order_relaxed) + operations > limits::compiledSize)
        fail(where, "the fitted model and its conditions expand to more than " +
                        std::to_string(limits::compiledSize) +
                        " operations (definitions that call each other many times?)");
}

// Each input starts with an empty message list and fresh step and compiled-size budgets.
// Statements run in order with no rollback, so values assigned by statements before a failing one
// stay assigned.
Evaluator::Answer Evaluator::evaluateInput(const std::string& input)
{
    Answer answer;
    warnings.clear();
    steps = 0;
    compiled = 0;
    try {
        ParsedInput parsed;
        // A parse failure is caught here only to clear the assigned name; it is then rethrown to
        // the outer handler, which records it.
        try {
            parsed = Parser::parse(input);
        } catch (const KernelError&) {
            // An assignment that does not even parse must not leave the name's
            // earlier value to be read as if it were the result of this one.
            forgetAssignedName(input);
            throw;
        }
        Value last;
        for (const NodePtr& statement : parsed.statements)
            last = evaluateStatement(*statement);
        // A value is shown only when the input does not end with a semicolon and the last
        // statement yields something. A definition with := returns the empty value, so it shows
        // nothing.
        if (!parsed.endsWithSemicolon && last.kind != Value::Null) {
            // writeText stops at the length limit; the partial text is thrown away so that no
            // truncated answer is sent.
            if (!last.writeText(&answer.text, limits::answerLength)) {
                answer.text.clear();
                throw KernelError{1, "the answer would be longer than " +
                                         std::to_string(limits::answerLength) +
                                         " characters or nest deeper than " + std::to_string(limits::depth) +
                                         " levels; it is not sent"};
            }
            answer.hasValue = true;
        }
    } catch (const KernelError& error) {
        warnings.push_back("column " + std::to_string(error.column) + ": error: " + error.message);
    } catch (const ExitRequest&) {
        // Statements after an Exit do not run, and the answer is marked to end the kernel.
        answer.exit = true;
    } catch (const std::exception& error) {
        warnings.push_back(std::string("error: ") + error.what());
    }
    // The messages are copied into the answer, and the list is cleared so that the next input
    // starts empty.
    answer.messages = warnings;
    warnings.clear();
    return answer;
}

Value Evaluator::evaluateStatement(const Node& node)
{
    // Exit, Set and SetDelayed are recognised only here, at the head of a statement; the same
    // forms inside an expression reach call and fail there. Exit with arguments also falls through
    // to call, which rejects it.
    if (node.isSymbol("Exit") || (node.isCallOf("Exit") && node.children.empty()))
        throw ExitRequest();
    if (node.isCallOf("Set"))
        return assign(node);
    if (node.isCallOf("SetDelayed"))
        return define(node);
    // Other statements are evaluated in an empty top scope.
    const Scope top;
    return evaluate(node, &top);
}

Value Evaluator::assign(const Node& node)
{
    const Node& target = *node.children[0];
    const Node& source = *node.children[1];
    if (target.kind == Node::Call)
        fail(node, "a function is defined with \":=\", not \"=\"");
    if (target.kind != Node::Symbol)
        fail(target, "only a symbol can be assigned a value");
    if (isProtected(target.text))
        fail(target, target.text + " is a built-in name and cannot be assigned");
    const Scope top;
    // name = Insert[name, elem, -1] appends in place: building a list point by point
    // then costs linear, not quadratic, time. An element that fails leaves the list
    // as it was: the points before it are still good.
    if (source.isCallOf("Insert") && source.children.size() == 3 &&
        source.children[0]->kind == Node::Symbol && source.children[0]->text == target.text &&
        values.count(target.text) && values[target.text].kind == Value::List &&
        source.children[2]->kind == Node::Call && source.children[2]->isCallOf("Minus") &&
        source.children[2]->children.size() == 1 && source.children[2]->children[0]->kind == Node::Number &&
        source.children[2]->children[0]->number == 1.0) {
        // The fast path applies only when the index is -1 as the parser gives it, a Minus of the
        // number 1, and the name already holds a list. The element is evaluated before the list is
        // reached, and this path lies outside the try below, so a failure does not forget the
        // name.
        Value element = evaluate(*source.children[1], &top);
        Value& list = values[target.text];
        // The vector may be shared with other values, such as a copy returned by an earlier
        // statement. It is copied before the append so that those values keep their contents.
        if (list.items.use_count() != 1)
            list.items = std::make_shared<std::vector<Value>>(*list.items);
        list.items->push_back(std::move(element));
        return list;
    }
    try {
        Value value = evaluate(source, &top);
        values[target.text] = value;
        // Removing the delayed value keeps the name from holding both kinds of value.
        delayedValues.erase(target.text);
        return value;
    } catch (...) {
        // A failed assignment leaves the name without a value, so that nothing
        // reads the result of an earlier assignment as if it were this one's.
        forget(target.text);
        throw;
    }
}

void Evaluator::forget(const std::string& name)
{
    values.erase(name);
    delayedValues.erase(name);
}

// For "a = 1 +", the text before the first = is "a ", a single symbol, so a loses its value. "a ==
// 1" is skipped at once, and in "a := 1" the text before = ends in a colon, so it fails the token
// check.
void Evaluator::forgetAssignedName(const std::string& input)
{
    // Only "name = ..." (not "==", ":=", "<=" or ">="): the text before the first
    // "=" must be one symbol and nothing else.
    const std::size_t equals = input.find('=');
    if (equals == std::string::npos || input.compare(equals, 2, "==") == 0)
        return;
    try {
        const std::vector<Token> tokens = tokenize(input.substr(0, equals));
        // Requires two tokens, the first of them a symbol; reserved names are left alone.
        if (tokens.size() == 2 && tokens[0].kind == Token::Symbol && !isProtected(tokens[0].text))
            forget(tokens[0].text);
    } catch (const KernelError&) {
        // not of that form
    }
}

Value Evaluator::define(const Node& node)
{
    const Node& target = *node.children[0];
    const NodePtr& body = node.children[1];
    // f := body stores a delayed value and drops any immediate one. evaluate looks at immediate
    // values first, so it would otherwise keep returning the old value.
    if (target.kind == Node::Symbol) {
        if (isProtected(target.text))
            fail(target, target.text + " is a built-in name and cannot be defined");
        delayedValues[target.text] = body;
        values.erase(target.text);
        return Value();
    }
    if (target.kind != Node::Call || target.head->kind != Node::Symbol)
        fail(target, "the left side of \":=\" must be a symbol or f[x_, ...]");
    const std::string& name = target.head->text;
    if (isProtected(name))
        fail(target, name + " is a built-in name and cannot be defined");
    // Patterns are recorded by name in argument order. Nothing rejects a repeated name; lookups
    // then find its first argument.
    Definition definition;
    for (const NodePtr& argument : target.children) {
        if (argument->kind != Node::Pattern)
            fail(*argument, "the arguments of a definition must be patterns such as x_");
        definition.patternNames.push_back(argument->text);
    }
    definition.body = body;
    definitions[name] = definition; // a later definition replaces an earlier one
    return Value();
}

double Evaluator::numberOf(const Value& value, const Node& where) const
{
    // A symbol without a value stands for itself, so it gets a message of its own.
    if (value.kind == Value::Number)
        return value.number;
    if (value.kind == Value::Symbol)
        fail(where, value.text + " has no value");
    fail(where, "a number was expected, not " + value.toText());
}

// A numeric literal returns at once, with no depth level and no step. Built-in calls are computed
// directly on doubles, their arguments evaluated left to right, without building a Value at each
// level. Everything else goes through evaluate and must come out as a number.
double Evaluator::evaluateNumber(const Node& node, const Scope* scope) const
{
    if (node.kind == Node::Number)
        return node.number;
    const DepthGuard guard(node);
    spendStep(node);
    if (node.kind == Node::Call && node.head->kind == Node::Symbol && isBuiltin(node.head->text)) {
        const Builtin* builtin = findBuiltin(node.head->text, node.children.size());
        if (!builtin)
            fail(node, argumentCountError(node.head->text, node.children.size()));
        double arguments[2];
        for (int i = 0; i < builtin->arity; ++i)
            arguments[i] = evaluateNumber(*node.children[i], scope);
        return builtin->apply(arguments);
    }
    return numberOf(evaluate(node, scope), node);
}

Value Evaluator::evaluate(const Node& node, const Scope* scope) const
{
    // Every node that reaches evaluate, a literal included, costs one level and one step.
    const DepthGuard guard(node);
    spendStep(node);
    switch (node.kind) {
    case Node::Number:
        return Value::makeNumber(node.number);
    case Node::String:
        return Value::makeString(node.text);
    case Node::Pattern:
        fail(node, "a pattern " + node.text + "_ is allowed only on the left side of \":=\"");
    case Node::List: {
        std::vector<Value> items;
        items.reserve(node.children.size());
        for (const NodePtr& child : node.children)
            items.push_back(evaluate(*child, scope));
        return Value::makeList(std::move(items));
    }
    case Node::Compare:
        return compare(node, scope);
    case Node::Call:
        return call(node, scope);
    case Node::Symbol:
        break;
    }
    const std::string& name = node.text;
    // Bound pattern names come first, so an argument named x hides a global x, and even Pi, E and
    // Degree.
    if (scope) {
        if (const Value* bound = scope->find(name))
            return *bound;
    }
    if (name == "Pi")
        return Value::makeNumber(pi);
    if (name == "E")
        return Value::makeNumber(e);
    if (name == "Degree")
        return Value::makeNumber(degree);
    if (name == "Exit")
        fail(node, exitInsideAnExpression);
    // An immediate value is preferred to a delayed one.
    const auto value = values.find(name);
    if (value != values.end())
        return value->second;
    const auto delayed = delayedValues.find(name);
    // A delayed value is evaluated afresh at each use, in a scope with no bindings of its own
    // whose root is the outermost scope. So it sees the globals of the moment and not the pattern
    // names of the definition that uses it.
    if (delayed != delayedValues.end()) {
        Scope inner;
        inner.root = scope ? (scope->root ? scope->root : scope) : nullptr;
        return evaluate(*delayed->second, &inner);
    }
    return Value::makeSymbol(name); // a symbol without a value stands for itself
}

// Chained relations hold only if every link holds: 1 < 2 > 3 is True for 1 < 2 and False for 2 >
// 3, so False in all. Every side is evaluated even after a link fails, so an error in a later side
// still stops evaluation. A relation other than the four orderings compares for equality.
Value Evaluator::compare(const Node& node, const Scope* scope) const
{
    double left = evaluateNumber(*node.children[0], scope);
    bool holds = true;
    for (std::size_t i = 0; i < node.relations.size(); ++i) {
        const double right = evaluateNumber(*node.children[i + 1], scope);
        const std::string& r = node.relations[i];
        const bool step = r == "<="   ? left <= right
                          : r == "<"  ? left < right
                          : r == ">=" ? left >= right
                          : r == ">"  ? left > right
                                      : left == right;
        holds = holds && step;
        left = right;
    }
    return Value::makeBoolean(holds);
}

// Built-ins are tried first, then the special forms, then natives, then definitions. A call of a
// name found nowhere is an error, not a form left standing.
Value Evaluator::call(const Node& node, const Scope* scope) const
{
    if (node.head->kind != Node::Symbol)
        return applyToValue(evaluate(*node.head, scope), node, scope);

    const std::string& name = node.head->text;
    const auto& c = node.children;
    auto requireArguments = [&](std::size_t n) {
        if (c.size() != n)
            fail(node, name + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", not " +
                           std::to_string(c.size()));
    };

    if (isBuiltin(name))
        return Value::makeNumber(evaluateNumber(node, scope));
    if (name == "Set" || name == "SetDelayed")
        fail(node, "an assignment must stand as a statement of its own");
    if (name == "Rule") {
        requireArguments(2);
        return Value::makeRule(evaluate(*c[0], scope), evaluate(*c[1], scope));
    }
    if (name == "ReplaceAll") {
        requireArguments(2);
        return replaceAll(evaluate(*c[0], scope), evaluate(*c[1], scope), node);
    }
    // Every term is evaluated and checked, with no shortcut after a False; an empty And is True.
    if (name == "And") {
        bool all = true;
        for (const NodePtr& term : c) {
            const Value v = evaluate(*term, scope);
            if (!v.isTrue() && !v.isFalse())
                fail(*term, "a condition must be True or False, not " + v.toText());
            all = all && v.isTrue();
        }
        return Value::makeBoolean(all);
    }
    if (name == "Insert") {
        requireArguments(3);
        return insert(node, scope);
    }
    if (name == "Exit") {
        requireArguments(0);
        fail(node, exitInsideAnExpression);
    }
    if (name == "NonlinearModelFit")
        return nonlinearModelFit(node, scope);

    const auto native = natives.find(name);
    if (native != natives.end()) {
        requireArguments(static_cast<std::size_t>(native->second.arity));
        // Arguments are gathered in a fixed array of 32, so a native registered with a larger
        // arity fails at each call after its count check.
        double arguments[32];
        if (c.size() > sizeof arguments / sizeof arguments[0])
            fail(node, "too many arguments");
        for (std::size_t i = 0; i < c.size(); ++i)
            arguments[i] = evaluateNumber(*c[i], scope);
        return Value::makeNumber(native->second.function(arguments));
    }
    const auto definition = definitions.find(name);
    if (definition != definitions.end())
        return callDefinition(definition->second, node, scope);
    fail(*node.head, "unknown function " + name);
}

// Arguments are evaluated once, left to right, in the caller's scope. The body then runs in a
// scope that holds only these bindings, with the outermost scope as root, so it cannot see the
// caller's pattern names. Recursion through definitions is bounded by the DepthGuard in evaluate.
Value Evaluator::callDefinition(const Definition& definition, const Node& node, const Scope* scope) const
{
    if (node.children.size() != definition.patternNames.size())
        fail(node, node.head->text + " is defined with " + std::to_string(definition.patternNames.size()) +
                       " arguments but called with " + std::to_string(node.children.size()));
    Scope inner;
    inner.root = scope ? (scope->root ? scope->root : scope) : nullptr;
    inner.bindings.reserve(definition.patternNames.size());
    for (std::size_t i = 0; i < node.children.size(); ++i)
        inner.bindings.emplace_back(definition.patternNames[i], evaluate(*node.children[i], scope));
    return evaluate(*definition.body, &inner);
}

// A fitted model applied to the string "BestFitParameters" gives its parameters as a list; any
// other property, or any other head, fails.
Value Evaluator::applyToValue(const Value& head, const Node& node, const Scope* scope) const
{
    if (head.kind == Value::FittedModel && node.children.size() == 1) {
        const Value property = evaluate(*node.children[0], scope);
        if (property.kind == Value::String && property.text == "BestFitParameters")
            return Value::makeList(*head.items);
        fail(*node.children[0], "a fitted model has no property " + property.toText());
    }
    fail(node, head.toText() + " cannot be applied to arguments");
}

// A symbol is replaced only when it equals a rule's left side, compared by text, and then by the
// first such rule. Lists are rebuilt element by element, and any other value is returned as it is.
// For {a, b, 1} /. a -> 2 the result is {2, b, 1}.
Value Evaluator::replaceAll(const Value& expression, const Value& rules, const Node& where) const
{
    // A value nests as deep as the inputs that built it, and a list that holds
    // one list twice is walked twice: both count like evaluation.
    const DepthGuard guard(where);
    spendStep(where);
    std::vector<Value> ruleList;
    if (rules.kind == Value::Rule) {
        ruleList.push_back(rules);
    } else if (rules.kind == Value::List) {
        for (std::size_t i = 0; i < rules.size(); ++i)
            if (rules.at(i).kind == Value::Rule)
                ruleList.push_back(rules.at(i));
    }
    // A list with anything but rules in it, or with no rules at all, only raises a warning and
    // replaces nothing.
    if (ruleList.empty() || (rules.kind == Value::List && ruleList.size() != rules.size())) {
        warn(where.column, rules.toText() + " is not a rule or a list of rules; nothing is replaced");
        return expression;
    }
    if (expression.kind == Value::Symbol) {
        for (const Value& rule : ruleList)
            if (rule.at(0).kind == Value::Symbol && rule.at(0).text == expression.text)
                return rule.at(1);
        return expression;
    }
    if (expression.kind == Value::List) {
        std::vector<Value> items;
        for (std::size_t i = 0; i < expression.size(); ++i)
            items.push_back(replaceAll(expression.at(i), rules, where));
        return Value::makeList(std::move(items));
    }
    return expression;
}

// Position p counts from 1 at the front and from -1 at the back, where -1 appends. For a list of
// 3, p = 4 and p = -1 both give index 3, the end, and p = -4 gives index 0. p = 0, a fraction, or
// |p| > 4 is an error. The items are copied, so the original list value is unchanged.
Value Evaluator::insert(const Node& node, const Scope* scope) const
{
    const Value list = evaluate(*node.children[0], scope);
    if (list.kind != Value::List)
        fail(*node.children[0], "Insert needs a list, not " + list.toText());
    Value element = evaluate(*node.children[1], scope);
    const double position = evaluateNumber(*node.children[2], scope);
    const long n = static_cast<long>(list.size());
    if (position != std::floor(position) || position == 0 || std::fabs(position) > n + 1)
        fail(*node.children[2], "Insert position " + formatNumber(position) + " is outside the list");
    const long index = position > 0 ? static_cast<long>(position) - 1 : n + 1 + static_cast<long>(position);
    std::vector<Value> items(*list.items);
    items.insert(items.begin() + index, std::move(element));
    return Value::makeList(std::move(items));
}
} // namespace kernel
