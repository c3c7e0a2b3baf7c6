#ifndef AUGMENTEDLAGRANGIANFITENGINE_H
#define AUGMENTEDLAGRANGIANFITENGINE_H

#include "FitEngine.h"

namespace kernel {
// Least squares under extra conditions with the machinery of the bounded problem:
// each condition enters as one more residual of an augmented Lagrangian (the
// Powell-Hestenes-Rockafellar form, whose square is a sum of squares), minimised by
// CeresFitEngine; between those runs the multipliers are updated and, where the
// conditions are not yet met much better than before, the penalty is raised. A
// condition that does not bind ends with multiplier 0 and adds nothing, so the fit
// reaches the same minimum as without it; one that binds ends on its boundary at
// the constrained minimum. Without conditions this is CeresFitEngine itself.
class AugmentedLagrangianFitEngine : public FitEngine
{
public:
    FitResult run(const FitProblem& problem, const FitOptions& options) const override;
};

// Moves x onto the side of the problem's conditions where they hold, a little inside:
// the conditions alone are fitted from x within the bounds (no model value is needed,
// so this costs next to nothing), which moves x about the shortest way. True with
// that point in met; false where no point within the bounds meets them all.
bool restoreConditions(const FitProblem& problem, const std::vector<double>& x, std::vector<double>* met);
} // namespace kernel

#endif
