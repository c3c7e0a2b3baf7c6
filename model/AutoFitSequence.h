#ifndef AUTOFITSEQUENCE_H
#define AUTOFITSEQUENCE_H

#include "AutoFitStep.h"

#include <QString>
#include <QVector>

// A named fitting sequence: its steps in order of execution.
class AutoFitSequence
{
public:
    AutoFitSequence() = default;

    QString name;
    qint16 numberOfSteps = 0; // kept equal to steps.size() by its users
    QVector<AutoFitStep> steps;
};

#endif
