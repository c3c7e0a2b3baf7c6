#ifndef AUTOFITSTEP_H
#define AUTOFITSTEP_H

#include "ModelParameter.h"

#include <QString>
#include <QStringList>

// One parameter in one step: free or fixed, and the bounds of a free one.
struct AutoFitStepEntry
{
    bool autoFit = false;
    double min = 0.0;
    double max = 10.0;
    bool minActive = true;
    bool maxActive = true;
};

// One step of a fitting sequence: which parameters are free, within which
// bounds, and extra conditions in the kernel's own syntax.
class AutoFitStep
{
public:
    AutoFitStep() = default;

    // A new step, owned by the caller, equal to this one in every field.
    AutoFitStep* clone() const;

    QString name;
    bool useStep = true;
    AutoFitStepEntry entries[FitParameter::Count];
    QStringList additionalConditions;
};

#endif
