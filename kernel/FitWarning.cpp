#include "FitWarning.h"

namespace kernel {
namespace FitWarning {
namespace {
// The words of each form, in the order of Form, before the ending they share.
constexpr const char* words[formCount] = {
    "the fit stopped after {number} iterations ($FitIterationLimit)",
    "the fit stopped at the time limit of {number} s ($FitTimeLimit)",
    "the fit did not converge: the sum of squares can still fall by {number} of it ({reason})",
    "the fit did not converge: the conditions did not settle on their boundaries ({reason})",
};
// Every form ends so: the values that come back are still a result.
constexpr char ending[] = "; the best point found is returned";

void fill(std::string* text, const std::string& slot, const std::string& content)
{
    const std::size_t at = text->find(slot);
    if (at != std::string::npos)
        text->replace(at, slot.size(), content);
}
} // namespace

std::string pattern(Form form)
{
    return std::string(words[form]) + ending;
}

std::string text(Form form, const std::string& number, const std::string& reason)
{
    std::string warning = pattern(form);
    // The account last: it may hold any text, even a slot's name, which must stay as it is.
    fill(&warning, numberSlot, number);
    fill(&warning, reasonSlot, reason);
    return warning;
}
} // namespace FitWarning
} // namespace kernel
