#ifndef PARAMETERSETAUTOFIT_H
#define PARAMETERSETAUTOFIT_H

#include "ModelParameter.h"

#include <QObject>

class QWidget;

// One value per fittable parameter: the start and result values of an automatic fit.
class ParameterSetAutoFit : QObject
{
    Q_OBJECT

public:
    explicit ParameterSetAutoFit(QWidget* dialogParent, QObject* parent = nullptr);
    ~ParameterSetAutoFit() override;

    double get(int index) const { return values[index]; }
    void set(int index, double value) { values[index] = value; }

    QWidget* dialogParent;
    double values[FitParameter::Count];
};

#endif
