#ifndef EVALUATOR_H
#define EVALUATOR_H

#include "SyntaxTree.h"
#include "Value.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kernel {
class FitEngine;

// Names bound while an expression is evaluated: the pattern names of a called
// definition, or the parameters and the variable of a fit. A definition's body
// sees its own pattern names, then the outermost scope of the evaluation (the
// fit's bindings), then the global values.
struct Scope
{
    const Scope* root = nullptr; // the outermost scope; null in the outermost itself
    std::vector<std::pair<std::string, Value>> bindings;

    const Value* find(const std::string& name) const;
};

// A function that takes numbers and gives a number (the model built-ins).
using NativeFunction = std::function<double(const double* arguments)>;

// Walks syntax trees and keeps the definitions of the session. Evaluation with
// evaluate() is const and may run on several threads at once (a fit evaluates its
// model over the points in parallel); definitions change only in evaluateInput().
class Evaluator
{
public:
    struct Answer
    {
        bool hasValue = false; // an answer goes back to the program
        std::string text;
        bool exit = false;
        std::vector<std::string> messages; // errors and warnings, with their columns
    };

    struct Definition
    {
        std::vector<std::string> patternNames;
        NodePtr body;
    };
    struct Native
    {
        int arity;
        NativeFunction function;
        // Worth remembering its last results: an expensive function of which a fit
        // asks the same arguments again (only one parameter changes at a time).
        bool memoised = false;
        // Arguments the function takes as whole numbers (it rounds them): a fit
        // moves a parameter passed there in whole numbers.
        std::vector<int> wholeNumberArguments;
    };

    Evaluator();

    // Evaluates one input text: all its statements, in order.
    Answer evaluateInput(const std::string& input);

    Value evaluate(const Node& node, const Scope* scope) const;
    double evaluateNumber(const Node& node, const Scope* scope) const;

    void addNativeFunction(const std::string& name, int arity, NativeFunction function,
                           bool memoised = false, std::vector<int> wholeNumberArguments = {});
    // A global value, as a program text "name = value" would set it.
    void setGlobal(const std::string& name, const Value& value);
    const Value* global(const std::string& name) const;
    const Native* findNative(const std::string& name) const;
    const Definition* findDefinition(const std::string& name) const;

    // The budgets of one input (limits in Language.h): one evaluation step, and
    // operations added to a compiled expression. Over budget: KernelError at where.
    void spendStep(const Node& where) const;
    void spendCompiled(std::size_t operations, const Node& where) const;

    // Warnings collected while an input is evaluated (also from a fit).
    void warn(int column, const std::string& message) const;
    // Information that goes out with the warnings (how a fit went).
    void note(int column, const std::string& message) const;

private:
    Value evaluateStatement(const Node& node);
    Value assign(const Node& node);
    Value define(const Node& node);
    void forget(const std::string& name);
    // After an input failed to parse: a name it would have assigned loses its value.
    void forgetAssignedName(const std::string& input);
    Value call(const Node& node, const Scope* scope) const;
    Value callDefinition(const Definition& definition, const Node& node, const Scope* scope) const;
    Value applyToValue(const Value& head, const Node& node, const Scope* scope) const;
    Value compare(const Node& node, const Scope* scope) const;
    Value replaceAll(const Value& expression, const Value& rules, const Node& where) const;
    Value insert(const Node& node, const Scope* scope) const;
    // NonlinearModelFit[data, {model, {constraints}}, {{p, start}, ...}, x]; in NonlinearModelFit.cpp.
    Value nonlinearModelFit(const Node& node, const Scope* scope) const;
    double numberOf(const Value& value, const Node& where) const;
    bool isProtected(const std::string& name) const;

    std::map<std::string, Value> values;
    std::map<std::string, NodePtr> delayedValues;
    std::map<std::string, Definition> definitions;
    std::map<std::string, Native> natives;

    mutable std::atomic<long long> steps{0};
    mutable std::atomic<std::size_t> compiled{0};

    mutable std::mutex warningsMutex;
    mutable std::vector<std::string> warnings;
};

// Thrown by an Exit statement, ends the session after the current input.
struct ExitRequest
{
};
} // namespace kernel

#endif
