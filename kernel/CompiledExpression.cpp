/*
 * Turns a fit's expression tree into a flat list of stack operations and runs that list. The
 * constructor walks the tree through emit and emitCall: numbers and symbols with a global value
 * become constants, slot names become Slot operations, built-ins become operations of their own,
 * native functions become Native calls, and definitions are expanded inline with their arguments
 * pasted in. Every appended operation passes through push, which charges the evaluator's
 * compiled-size budget and folds operations whose operands are all constants. evaluate then runs
 * the list with run on a fixed-size stack, and memoised native calls are answered from
 * thread-local memos that belong to one expression at a time.
 */
#include "CompiledExpression.h"

#include "Language.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace kernel {
namespace {
// The evaluation stack of one expression: an expression no deeper than the depth
// bound never needs more places than that. A model needs a few dozen.
constexpr int maxStack = limits::depth + 1;
// Native functions with more arguments than this get no memo, because the memo stores each
// argument list in a fixed array of this length.
constexpr int maxMemoArguments = 24;

// Source of each expression's id. It starts at 1, so memoOwner's initial 0 matches no expression,
// and the first evaluation on a thread sets up its memos.
std::atomic<std::uint64_t> nextId{1};

// The last two argument lists of one native function and their results, the most recent first.
struct Memo
{
    // How many of the two entries hold a call, from 0 to 2; only those entries are searched.
    int count = 0;
    double arguments[2][maxMemoArguments];
    double results[2];
};

// Id of the expression whose memos this thread's vector holds. Evaluating another expression on
// the same thread discards them and starts afresh, so alternating two expressions on one thread
// remembers nothing across the switch.
thread_local std::uint64_t memoOwner = 0;
thread_local std::vector<Memo> memos;

// The comparison is exact: a NaN argument never matches, so a call with NaN is always computed
// again.
bool sameArguments(const double* a, const double* b, int n)
{
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// With A most recent and B before it, a call with B is answered from the memo and makes B the most
// recent. A call with C is computed; C becomes the most recent, A second, and B is dropped.
double callRemembered(Memo& memo, const NativeFunction& function, const double* arguments, int arity)
{
    for (int k = 0; k < memo.count; ++k) {
        if (sameArguments(memo.arguments[k], arguments, arity)) {
            const double result = memo.results[k];
            // A hit on the older entry moves it to the front, so the entry dropped next is always
            // the one used least recently.
            if (k == 1) {
                std::swap(memo.arguments[0], memo.arguments[1]);
                std::swap(memo.results[0], memo.results[1]);
            }
            return result;
        }
    }
    const double result = function(arguments);
    // Only the first arity values are moved. Each memo belongs to one call site, whose arity is
    // fixed, so places past arity are never read.
    std::copy(memo.arguments[0], memo.arguments[0] + arity, memo.arguments[1]);
    memo.results[1] = memo.results[0];
    std::copy(arguments, arguments + arity, memo.arguments[0]);
    memo.results[0] = result;
    memo.count = std::min(memo.count + 1, 2);
    return result;
}

[[noreturn]] void fail(const Node& where, const std::string& message)
{
    throw KernelError{where.column, message};
}
} // namespace

// Holds the pattern names of the one definition whose body is being emitted, with each argument's
// operations at the same index. It has no link to an enclosing definition: arguments are compiled
// with the caller's bindings before the body, so a body sees only its own pattern names.
struct CompiledExpression::Bindings
{
    const std::vector<std::string>* names;
    std::vector<std::vector<Operation>> arguments; // each argument compiled on its own
};

CompiledExpression::CompiledExpression(const Evaluator& evaluator, const Node& expression,
                                       const std::vector<std::string>& slots)
    : evaluator(evaluator), slotNames(slots), id(nextId++)
{
    // Compilation starts at depth 0 with no bindings. Any failure throws KernelError out of the
    // constructor, so no object is made from a model that does not compile.
    emit(expression, nullptr, 0);
    // Pasted arguments may lie deeper than where they were compiled: count again.
    int depth = 0;
    // Tracks the height the stack reaches while the list runs: a constant or slot adds one place,
    // a unary operation keeps the height, a binary one removes a place, and a native call of arity
    // n replaces its n arguments with one result. A height above maxStack would write past the
    // array that evaluate allocates.
    for (const Operation& op : operations) {
        switch (op.code) {
        case Operation::Constant:
        case Operation::Slot:
            ++depth;
            break;
        case Operation::Square:
        case Operation::Negate:
        case Operation::Log:
        case Operation::Function:
            break;
        case Operation::Native:
            depth += 1 - op.arity;
            break;
        default:
            --depth;
            break;
        }
        if (depth > maxStack)
            fail(expression, "expression too deeply nested");
    }
}

void CompiledExpression::push(Operation operation, const Node& where)
{
    // Every operation counts against the input's budget, pasted arguments too:
    // definitions that each call the one before twice expand to an exponential size.
    evaluator.spendCompiled(1, where);
    // Parts without a parameter or the variable (0.0485*3*0.125*lambda, 2/Degree)
    // are computed once here rather than at every point of every iteration.
    const std::size_t n = operations.size();
    // True when the operation that many places from the end is a constant; n >= back keeps the
    // index inside the list.
    auto constantAt = [this, n](std::size_t back) {
        return n >= back && operations[n - back].code == Operation::Constant;
    };
    const Operation::Code code = operation.code;
    // Folding runs the operation itself through run on a small local stack that holds the constant
    // operands, so a folded value is what evaluation would compute. Folded results fold again: in
    // 0.0485*3*0.125*lambda the first product becomes a constant, then so does its product with
    // 0.125, leaving one Constant, the Slot of lambda and a Multiply.
    if ((code == Operation::Add || code == Operation::Subtract || code == Operation::Multiply ||
         code == Operation::Divide || code == Operation::Power || code == Operation::LogBase) &&
        constantAt(1) && constantAt(2)) {
        // The operands are in push order, left then right. They are removed, and the operation
        // runs alone with top at 1.
        double stack[2] = {operations[n - 2].constant, operations[n - 1].constant};
        operations.resize(n - 2);
        operations.push_back(operation);
        Operation folded{Operation::Constant};
        // slots is null because the single operation run here reads only the stack.
        folded.constant = run(operations.data() + operations.size() - 1, 1, nullptr, stack, 1);
        operations.back() = folded;
        return;
    }
    if ((code == Operation::Square || code == Operation::Negate || code == Operation::Log ||
         code == Operation::Function) &&
        constantAt(1)) {
        double stack[1] = {operations[n - 1].constant};
        operations.back() = operation;
        Operation folded{Operation::Constant};
        folded.constant = run(&operations.back(), 1, nullptr, stack, 0);
        operations.back() = folded;
        return;
    }
    // Anything else is appended as it is, including a Native call whose arguments are all
    // constants.
    operations.push_back(operation);
}

// A symbol is looked up first among the current definition's pattern names, then among the slots,
// then as a global value. So a pattern name hides a parameter of the same name, and a parameter
// hides a global value.
void CompiledExpression::emit(const Node& node, const Bindings* bindings, int depth)
{
    // Every level of the tree counts, and a definition's body lies one level below
    // its call: a definition that calls itself ends here, not in a stack overflow.
    if (depth > limits::depth)
        fail(node, "the fitted model nests deeper than " + std::to_string(limits::depth) +
                       " levels (a definition that calls itself?)");
    switch (node.kind) {
    case Node::Number:
        push({Operation::Constant, node.number}, node);
        return;
    case Node::Call:
        emitCall(node, bindings, depth);
        return;
    case Node::Symbol:
        break;
    default:
        fail(node, "only numbers can enter a fitted model");
    }
    const std::string& name = node.text;
    if (bindings) {
        for (std::size_t i = 0; i < bindings->names->size(); ++i) {
            if ((*bindings->names)[i] == name) {
                // The argument's operations are copied in whole wherever the name stands, and each
                // copy is charged to the budget, so a name that appears twice costs its argument
                // twice.
                const std::vector<Operation>& argument = bindings->arguments[i];
                evaluator.spendCompiled(argument.size(), node);
                operations.insert(operations.end(), argument.begin(), argument.end());
                return;
            }
        }
    }
    for (std::size_t i = 0; i < slotNames.size(); ++i) {
        if (slotNames[i] == name) {
            Operation slot{Operation::Slot};
            slot.slot = static_cast<int>(i);
            push(slot, node);
            return;
        }
    }
    // Anything else is evaluated now: constants, global values, delayed definitions.
    const Value value = evaluator.evaluate(node, nullptr);
    if (value.kind == Value::Symbol)
        fail(node,
             "unknown symbol " + name + " in the fitted model (it has no value and is not a parameter)");
    if (!value.isNumber())
        fail(node, name + " is not a number: " + value.toText());
    push({Operation::Constant, value.number}, node);
}

// A call head is looked up as a built-in, then as a native function, then as a definition, and the
// first match wins.
void CompiledExpression::emitCall(const Node& node, const Bindings* bindings, int depth)
{
    if (node.head->kind != Node::Symbol)
        fail(node, "only functions of numbers can enter a fitted model");
    const std::string& name = node.head->text;
    const auto& c = node.children;
    const int below = depth + 1;
    if (isBuiltin(name)) {
        const Builtin* builtin = findBuiltin(name, c.size());
        if (!builtin)
            fail(node, argumentCountError(name, c.size()));
        emit(*c[0], bindings, below);
        // x^2, frequent in the model, as a product: the same value, a fraction of the time of pow.
        if (builtin->code == Builtin::Power && c[1]->kind == Node::Number && c[1]->number == 2.0) {
            push({Operation::Square}, node);
            return;
        }
        for (std::size_t i = 1; i < c.size(); ++i)
            emit(*c[i], bindings, below);
        push(operationFor(*builtin), node);
        return;
    }
    if (const Evaluator::Native* native = evaluator.findNative(name)) {
        if (static_cast<int>(c.size()) != native->arity)
            fail(node, name + " takes " + std::to_string(native->arity) + " arguments, not " +
                           std::to_string(c.size()));
        for (int i = 0; i < native->arity; ++i) {
            const std::size_t before = operations.size();
            emit(*c[i], bindings, below);
            // A slot is recorded only when the argument compiles to that single Slot operation, so
            // an argument such as nu+1 in a whole-number position is not recorded. Each slot is
            // listed once.
            const bool wholeNumber = std::find(native->wholeNumberArguments.begin(),
                                               native->wholeNumberArguments.end(),
                                               i) != native->wholeNumberArguments.end();
            if (wholeNumber && operations.size() == before + 1 && operations.back().code == Operation::Slot &&
                std::find(wholeNumbers.begin(), wholeNumbers.end(), operations.back().slot) == wholeNumbers.end())
                wholeNumbers.push_back(operations.back().slot);
        }
        Operation call{Operation::Native};
        call.arity = native->arity;
        call.function = &native->function;
        // Each memoised call site gets its own memo index, so two calls of the same function at
        // different places keep separate memories.
        if (native->memoised && native->arity <= maxMemoArguments)
            call.memo = memoCount++;
        push(call, node);
        return;
    }
    if (const Evaluator::Definition* definition = evaluator.findDefinition(name)) {
        if (c.size() != definition->patternNames.size())
            fail(node, name + " is defined with " + std::to_string(definition->patternNames.size()) +
                           " arguments but called with " + std::to_string(c.size()));
        // Each argument is compiled where it is called and pasted wherever its pattern name stands.
        Bindings inner;
        inner.names = &definition->patternNames;
        for (const NodePtr& argument : c) {
            // Each argument is compiled into an empty list of its own by swapping the main list
            // out and back in. It is compiled with the caller's bindings, at the depth of the
            // call's children.
            std::vector<Operation> saved;
            saved.swap(operations);
            emit(*argument, bindings, below);
            inner.arguments.emplace_back();
            inner.arguments.back().swap(operations);
            operations.swap(saved);
        }
        // The body is emitted one level below the call, with the new bindings. An argument whose
        // pattern name does not appear in the body is dropped, although its operations were
        // already charged.
        emit(*definition->body, &inner, below);
        return;
    }
    fail(*node.head, "unknown function " + name + " in the fitted model");
}

CompiledExpression::Operation CompiledExpression::operationFor(const Builtin& builtin)
{
    // The operators run as operations of their own, without a call through the
    // table's function pointer: the model is made of them.
    switch (builtin.code) {
    case Builtin::Add:
        return {Operation::Add};
    case Builtin::Subtract:
        return {Operation::Subtract};
    case Builtin::Multiply:
        return {Operation::Multiply};
    case Builtin::Divide:
        return {Operation::Divide};
    case Builtin::Power:
        return {Operation::Power};
    case Builtin::Negate:
        return {Operation::Negate};
    case Builtin::Log:
        return {Operation::Log};
    case Builtin::LogBase:
        return {Operation::LogBase};
    case Builtin::Function:
        break;
    }
    Operation function{Operation::Function};
    function.apply = builtin.apply;
    return function;
}

// The memos are reset only when the thread last evaluated a different expression. Repeated
// evaluations of this expression keep them from call to call.
double CompiledExpression::evaluate(const double* slots) const
{
    double stack[maxStack];
    if (memoCount > 0 && memoOwner != id) {
        // Fresh memos have a count of 0, so nothing left from another expression can match.
        memos.assign(memoCount, Memo());
        memoOwner = id;
    }
    // A top of -1 is an empty stack. The constructor's height check guarantees that the list fits
    // in maxStack places.
    return run(operations.data(), operations.size(), slots, stack, -1);
}

double CompiledExpression::run(const Operation* begin, std::size_t count, const double* slots, double* stack,
                               int top) const
{
    for (const Operation* it = begin; it != begin + count; ++it) {
        const Operation& op = *it;
        // Binary operations combine the two top places into the lower one and pop; unary
        // operations overwrite the top.
        switch (op.code) {
        case Operation::Constant:
            stack[++top] = op.constant;
            break;
        case Operation::Slot:
            stack[++top] = slots[op.slot];
            break;
        case Operation::Add:
            stack[top - 1] += stack[top];
            --top;
            break;
        case Operation::Subtract:
            stack[top - 1] -= stack[top];
            --top;
            break;
        case Operation::Multiply:
            stack[top - 1] *= stack[top];
            --top;
            break;
        case Operation::Divide:
            stack[top - 1] /= stack[top];
            --top;
            break;
        case Operation::Power:
            stack[top - 1] = std::pow(stack[top - 1], stack[top]);
            --top;
            break;
        case Operation::Square:
            stack[top] *= stack[top];
            break;
        case Operation::Negate:
            stack[top] = -stack[top];
            break;
        case Operation::Log:
            stack[top] = std::log(stack[top]);
            break;
        case Operation::Function:
            // apply reads its one argument through the pointer to the top place.
            stack[top] = op.apply(&stack[top]);
            break;
        case Operation::LogBase: // Log[b, x]
            // For Log[b, x] the base was pushed first, so it lies below x.
            stack[top - 1] = logarithm(stack[top - 1], stack[top]);
            --top;
            break;
        case Operation::Native:
            // The arguments lie at top-arity+1 to top, the first argument deepest. Moving top to
            // the first argument lets the function read them as one array and lets its result
            // replace them. For arity 3 with top 5, the arguments are at 3, 4 and 5, and the
            // result lands at 3.
            top -= op.arity - 1;
            stack[top] = op.memo < 0 ? (*op.function)(&stack[top])
                                     : callRemembered(memos[op.memo], *op.function, &stack[top], op.arity);
            break;
        }
    }
    // The value on top after the last operation; for a list compiled from one tree, it is the only
    // value left on the stack.
    return stack[top];
}
} // namespace kernel
