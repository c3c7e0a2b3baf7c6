#ifndef SEARCHFITENGINE_H
#define SEARCHFITENGINE_H

#include "FitEngine.h"

namespace kernel {
// The fit of NonlinearModelFit: AugmentedLagrangianFitEngine (bounds and
// conditions) with two searches around it that a single descent cannot make.
//
// Whole-number parameters (FitProblem::wholeNumber; nu, of which the layer term sums
// that many terms) are fitted as the whole numbers the model uses: the others are
// fitted with it held at the start's whole number, then at other whole numbers by
// steps that double while the sum of squares falls and halve when it does not,
// until both neighbours are worse. A continuous descent would park such a
// parameter at a half-integer, where the sum of squares jumps.
//
// A parameter that a converged fit holds on a bound its start lay inside may have
// been carried there past a better minimum (sig3 at its largest value while a3 runs
// off the layer distance the data show): the fit is tried again with it first held
// at its start, then freed, and the lower sum of squares is kept.
//
// The searches work to a looser tolerance; the fit chosen in the end is taken to
// FitOptions::tolerance. Both limits of FitOptions count every fit of the search.
class SearchFitEngine : public FitEngine
{
public:
    FitResult run(const FitProblem& problem, const FitOptions& options) const override;
};
} // namespace kernel

#endif
