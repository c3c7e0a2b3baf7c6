#ifndef LANGUAGE_H
#define LANGUAGE_H

#include "LinkProtocol.h"

#include <cstddef>
#include <string>

namespace kernel {
// What one input may cost. Each bound ends the input with an error and leaves
// the kernel ready for the next one: an input is at most a typo away from a
// condition the user typed, and a kernel that crashes or runs for minutes takes
// the whole fit run with it.
namespace limits {
// Nesting of every recursive path: the syntax tree the parser builds, the
// evaluator's calls of definitions and delayed values, the expansion of a fitted
// model, and the printing of a value. The program's model nests far less than
// a hundred levels deep, expanded.
constexpr int depth = 1000;
// Evaluation steps of the evaluator per input: about half a second. Sending a
// point or a definition takes a handful; a fit's set-up a few hundred.
constexpr long long steps = 1000000;
// Operations of the compiled expressions of one input (a few dozen megabytes);
// the program's model compiles to under a hundred.
constexpr std::size_t compiledSize = 1000000;
// Characters of one answer: no more than one packet of the link holds. The
// kernel cuts its messages to it too, since the link ends at a longer packet.
constexpr std::size_t answerLength = linkprotocol::longestPacket;
} // namespace limits

// The operators and built-in functions on numbers, one table for both evaluators
// (Evaluator walks the syntax tree, CompiledExpression runs a fit's model), so
// that both know the same names with the same argument counts and results.
struct Builtin
{
    enum Code
    {
        Add,
        Subtract,
        Multiply,
        Divide,
        Power,
        Negate,
        Log,
        LogBase,
        Function // any other function of one number, through apply
    };
    const char* name;
    int arity;
    Code code;
    double (*apply)(const double* arguments);
};

// The entry of name for that many arguments; null when there is none.
const Builtin* findBuiltin(const std::string& name, std::size_t argumentCount);
// Whether name is in the table, for any number of arguments.
bool isBuiltin(const std::string& name);
// The error for a call of a built-in with an argument count it does not take.
std::string argumentCountError(const std::string& name, std::size_t given);
} // namespace kernel

#endif
