#ifndef CERESFITENGINE_H
#define CERESFITENGINE_H

#include "FitEngine.h"

namespace kernel {
// Levenberg-Marquardt of Ceres Solver with bounds; for problems without extra conditions.
class CeresFitEngine : public FitEngine
{
public:
    FitResult run(const FitProblem& problem, const FitOptions& options) const override;
};
} // namespace kernel

#endif
