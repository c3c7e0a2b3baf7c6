#ifndef FITWARNING_H
#define FITWARNING_H

#include <string>

namespace kernel {
// The warnings in which NonlinearModelFit says why a fit stopped short of
// converging. The program tells the reason from their wording
// (KernelSession::stepReport), so the kernel writes them and the program reads
// them from these forms alone: a change of wording reaches both sides.
namespace FitWarning {
enum Form
{
    IterationLimit,     // {number}: the iterations made
    TimeLimit,          // {number}: the time limit in seconds
    SumCanFall,         // {number}: by how much of itself the sum of squares could still fall
    ConditionsUnsettled // no number: the conditions did not settle on their boundaries
};
constexpr int formCount = ConditionsUnsettled + 1;

// Where a form's number and the fit's own account of its end stand in its pattern.
constexpr char numberSlot[] = "{number}";
constexpr char reasonSlot[] = "{reason}";

// The whole warning of a form with its slots, as a reader matches it.
std::string pattern(Form form);
// The warning of a form with its number (written in the C locale) and the fit's
// account put in; a form without that slot ignores it.
std::string text(Form form, const std::string& number, const std::string& reason = std::string());
} // namespace FitWarning
} // namespace kernel

#endif
