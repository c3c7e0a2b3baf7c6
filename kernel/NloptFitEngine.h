#ifndef NLOPTFITENGINE_H
#define NLOPTFITENGINE_H

#include "FitEngine.h"

namespace kernel {
// SLSQP of NLopt on the sum of squares; for problems with extra conditions
// (general inequalities and equalities of the parameters) besides the bounds.
class NloptFitEngine : public FitEngine
{
public:
    FitResult run(const FitProblem& problem, const FitOptions& options) const override;
};
} // namespace kernel

#endif
