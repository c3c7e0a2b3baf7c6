#ifndef PARAMETERROW_H
#define PARAMETERROW_H

#include "ModelParameter.h"

#include <QString>

class ParameterSet;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

// One of the main window's 24 parameter rows: the widgets of the form that
// belong to one ModelParameter, found by their object names, and the row's
// constants (decimals, slider scale). All rows behave alike; they differ only
// in these constants.
class ParameterRow
{
public:
    // form: the widget that holds the rows (groupBoxControls).
    ParameterRow(int parameter, QWidget* form);

    // The slider position of a number: the nearest one to x × scale, so that a
    // typed 0.29 is position 29000 and comes back as 0.29. Numbers beyond the
    // slider's range (a value read from a file) are clamped to its ends.
    int position(double x) const;
    // True when x has a slider position; typed numbers must have one.
    bool fitsSlider(double x) const;
    // The value a slider position stands for.
    double value(int position) const;
    // A number as the row shows it: fixed notation with the row's decimals.
    QString text(double x) const;

    // Rewrites the row from the table: steps, bounds, slider range and position
    // (signals blocked, so nothing is stored or recomputed), then the value.
    void showFrom(const ParameterSet& table);
    // Tick interval and steps follow the slider's range: a tenth of it.
    void updateSliderTicks();
    // The bound and step fields, which simple mode locks.
    void setRangeFieldsEnabled(bool enabled);

    int parameter;
    const ModelParameter::Row& constants;
    QWidget* container;
    QLabel* label;
    QSlider* slider;
    QLineEdit* minField;
    QLineEdit* maxField;
    QLineEdit* valueField;
    QLineEdit* subField;
    QLineEdit* addField;
    QPushButton* subButton;
    QPushButton* addButton;
};

#endif
