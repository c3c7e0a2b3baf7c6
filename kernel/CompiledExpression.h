#ifndef COMPILEDEXPRESSION_H
#define COMPILEDEXPRESSION_H

#include "Evaluator.h"
#include "Language.h"
#include "SyntaxTree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kernel {
// A numeric expression of a fit made ready for fast evaluation: the definitions it
// calls are expanded, global values become constants, and the fit's parameters and
// variable become numbered slots. Evaluation runs a flat list of operations on a
// small stack, so a model costs little more than its native model functions.
//
// The expensive native functions remember, per thread, their last two results: a
// finite-difference Jacobian changes one parameter at a time, so at one point most
// of the model's parts are asked again with the arguments they had a moment ago.
//
// Compiling fails (KernelError) on anything that is not a number in a fit: an
// unknown function, a symbol without a value, a list or a string.
class CompiledExpression
{
public:
    CompiledExpression(const Evaluator& evaluator, const Node& expression,
                       const std::vector<std::string>& slots);

    double evaluate(const double* slots) const;

    // The slots passed on their own to an argument that a native function takes as
    // a whole number (the layer term's nu).
    const std::vector<int>& wholeNumberSlots() const { return wholeNumbers; }

private:
    struct Operation
    {
        enum Code
        {
            Constant,
            Slot,
            Add,
            Subtract,
            Multiply,
            Divide,
            Power,
            Square,
            Negate,
            Log,
            LogBase,
            Function, // a built-in function of one number, through apply
            Native
        };
        Code code;
        double constant = 0.0;
        int slot = 0;
        int arity = 0;
        const NativeFunction* function = nullptr;
        double (*apply)(const double* arguments) = nullptr;
        int memo = -1; // index of its remembered results, -1 for a function not remembered
    };
    struct Bindings; // pattern names of the definitions being expanded

    // Compiles node, which lies at the given depth of the expanded tree.
    void emit(const Node& node, const Bindings* bindings, int depth);
    void emitCall(const Node& node, const Bindings* bindings, int depth);
    static Operation operationFor(const Builtin& builtin);
    // Appends an operation compiled from where, folding constants.
    void push(Operation operation, const Node& where);
    // Runs count operations on the stack whose top is at index top; the new top value.
    double run(const Operation* begin, std::size_t count, const double* slots, double* stack, int top) const;

    const Evaluator& evaluator;
    const std::vector<std::string>& slotNames;
    std::vector<Operation> operations;
    int memoCount = 0;
    std::vector<int> wholeNumbers;
    std::uint64_t id; // tells the remembered results of this expression from another's
};
} // namespace kernel

#endif
