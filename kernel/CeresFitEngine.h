#ifndef CERESFITENGINE_H
#define CERESFITENGINE_H

#include "FitEngine.h"

namespace kernel {
// Bounded least squares: Levenberg-Marquardt of Ceres Solver on scaled parameters,
// ended by a first-order optimality check of the bounded problem, not by the
// solver's own tolerances. Where the check still finds a descent, the fit goes on
// from where the solver stopped, with the parameters that the gradient presses
// against a bound held there and those it pulls away from one released (an
// active-set restart), until the check holds or a limit ends the fit.
// Extra conditions are not handled here (AugmentedLagrangianFitEngine).
class CeresFitEngine : public FitEngine
{
public:
    FitResult run(const FitProblem& problem, const FitOptions& options) const override;
};
} // namespace kernel

#endif
