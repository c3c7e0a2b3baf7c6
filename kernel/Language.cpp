/*
 * Holds the one table of built-in operators and functions that both evaluators look up, and
 * answers three questions about it: the entry for a name and argument count, whether a name is
 * known for any count, and the error text when the count is wrong. A name may have several entries
 * of different arity, as Log has one and two, so a lookup by name alone and a lookup by name and
 * count can differ.
 */
#include "Language.h"

#include "Value.h"

#include <cmath>
#include <iterator>

namespace kernel {
namespace {
// Each entry's apply reads exactly arity numbers from its argument array; the Code tells the
// common operators apart, and every Function entry is reached only through apply.
const Builtin table[] = {
    {"Plus", 2, Builtin::Add, [](const double* x) { return x[0] + x[1]; }},
    {"Subtract", 2, Builtin::Subtract, [](const double* x) { return x[0] - x[1]; }},
    {"Times", 2, Builtin::Multiply, [](const double* x) { return x[0] * x[1]; }},
    {"Divide", 2, Builtin::Divide, [](const double* x) { return x[0] / x[1]; }},
    {"Power", 2, Builtin::Power, [](const double* x) { return std::pow(x[0], x[1]); }},
    {"Minus", 1, Builtin::Negate, [](const double* x) { return -x[0]; }},
    {"Log", 1, Builtin::Log, [](const double* x) { return std::log(x[0]); }},
    {"Log", 2, Builtin::LogBase, [](const double* x) { return logarithm(x[0], x[1]); }},
    {"Exp", 1, Builtin::Function, [](const double* x) { return std::exp(x[0]); }},
    {"Sin", 1, Builtin::Function, [](const double* x) { return std::sin(x[0]); }},
    {"Cos", 1, Builtin::Function, [](const double* x) { return std::cos(x[0]); }},
    {"Tan", 1, Builtin::Function, [](const double* x) { return std::tan(x[0]); }},
    {"ArcSin", 1, Builtin::Function, [](const double* x) { return std::asin(x[0]); }},
    {"ArcCos", 1, Builtin::Function, [](const double* x) { return std::acos(x[0]); }},
    {"ArcTan", 1, Builtin::Function, [](const double* x) { return std::atan(x[0]); }},
    {"Sqrt", 1, Builtin::Function, [](const double* x) { return std::sqrt(x[0]); }},
    {"Abs", 1, Builtin::Function, [](const double* x) { return std::fabs(x[0]); }},
};
} // namespace

// A linear scan where the first entry matching both name and count wins, so Log with one argument
// finds the natural logarithm entry and Log with two finds the LogBase one.
const Builtin* findBuiltin(const std::string& name, std::size_t argumentCount)
{
    for (const Builtin& entry : table)
        if (name == entry.name && argumentCount == static_cast<std::size_t>(entry.arity))
            return &entry;
    return nullptr;
}

bool isBuiltin(const std::string& name)
{
    for (const Builtin& entry : table)
        if (name == entry.name)
            return true;
    return false;
}

std::string argumentCountError(const std::string& name, std::size_t given)
{
    std::string counts;
    for (const Builtin& entry : table) {
        if (name != entry.name)
            continue;
        // Joins every arity the name has with " or ": Log called with 3 arguments gives "Log takes
        // 1 or 2 arguments, not 3", and only a lone count of 1 takes the singular "argument".
        counts += (counts.empty() ? "" : " or ") + std::to_string(entry.arity);
    }
    return name + " takes " + counts + (counts == "1" ? " argument" : " arguments") + ", not " +
           std::to_string(given);
}
} // namespace kernel
