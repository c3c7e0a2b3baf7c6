/*
 * Constructs the fit value list with all 18 entries at 5.
 */
#include "ParameterSetAutoFit.h"

ParameterSetAutoFit::ParameterSetAutoFit(QWidget* dialogParent, QObject* parent)
    : QObject(parent), dialogParent(dialogParent)
{
    for (double& value : values)
        value = 5.0;
}

ParameterSetAutoFit::~ParameterSetAutoFit() = default;
