/*
 * Ties one parameter's form widgets to its row constants, and converts between numbers, slider
 * positions and shown text. The constructor finds each widget by the parameter's name plus a fixed
 * prefix or suffix. showFrom fills the fields and the slider from a ParameterSet. It uses position
 * to turn values into integer slider positions and text to format them.
 */
#include "ParameterRow.h"

#include "AuxiliaryMethods.h"
#include "ParameterSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// A missing widget stops a debug build at the assertion. Otherwise the null pointer is returned.
template <typename T> T* child(QWidget* form, const QString& name)
{
    T* widget = form->findChild<T*>(name);
    Q_ASSERT_X(widget, "ParameterRow", qPrintable("the form has no widget " + name));
    return widget;
}
} // namespace

ParameterRow::ParameterRow(int parameter, QWidget* form)
    : parameter(parameter), constants(ModelParameter::row(parameter))
{
    const QString name = QString::fromLatin1(constants.name);
    // The other widgets are looked up inside the container, so two rows may reuse a suffix without
    // clashing.
    container = child<QWidget>(form, "widget_" + name);
    label = child<QLabel>(container, "label_" + name);
    slider = child<QSlider>(container, name);
    minField = child<QLineEdit>(container, name + "_min");
    maxField = child<QLineEdit>(container, name + "_max");
    valueField = child<QLineEdit>(container, name + "_value");
    subField = child<QLineEdit>(container, name + "_sub");
    addField = child<QLineEdit>(container, name + "_add");
    subButton = child<QPushButton>(container, name + "_doSub");
    addButton = child<QPushButton>(container, name + "_doAdd");

    // k's maximum 100000.000 is wider than its 60-pixel field.
    for (QLineEdit* field : {minField, maxField, valueField, subField, addField})
        AuxiliaryMethods::showTextFromStart(field);
}

namespace
{
// Slider positions are kept within ±(2^30 - 1), so that the difference of two
// bounds is a slider value as well.
const double positionLimit = 1073741823.0;
} // namespace

int ParameterRow::position(double x) const
{
    // Worked example with scale 100000: 0.29 gives 29000. An infinite value is clamped to
    // ±positionLimit, and NaN gives 0.
    const double scaled = std::round(x * constants.scale);
    if (std::isnan(scaled))
        return 0;
    return static_cast<int>(std::clamp(scaled, -positionLimit, positionLimit));
}

bool ParameterRow::fitsSlider(double x) const
{
    // Without rounding, NaN fails the comparison and so has no position. Infinity also fails.
    return std::fabs(x * constants.scale) <= positionLimit;
}

double ParameterRow::value(int position) const
{
    // Whole-number rows (nu) have one position per unit: the position is the value.
    return constants.wholeNumber ? position : position / constants.scale;
}

QString ParameterRow::text(double x) const
{
    // For a row with 2 decimals, 0.125 shows as "0.13" or "0.12", as Qt rounds it.
    return QString::number(x, 'f', constants.decimals);
}

void ParameterRow::showFrom(const ParameterSet& table)
{
    using namespace ParameterComponent;
    subField->setText(text(table.get(parameter, dec)));
    addField->setText(text(table.get(parameter, inc)));
    minField->setText(text(table.get(parameter, min)));
    maxField->setText(text(table.get(parameter, max)));
    {
        const QSignalBlocker blocker(slider);
        // Maximum first: a table whose bounds cross collapses to its lower bound.
        slider->setMaximum(position(table.get(parameter, max)));
        slider->setMinimum(position(table.get(parameter, min)));
        updateSliderTicks();
        slider->setValue(position(table.get(parameter, val)));
    }
    valueField->setText(text(table.get(parameter, val)));
}

void ParameterRow::updateSliderTicks()
{
    // Integer division: a range from 0 to 100000 gives an interval of 10000 and a page step of
    // 20000. A range narrower than 10 gives 0.
    const int interval = (slider->maximum() - slider->minimum()) / 10;
    slider->setTickInterval(interval);
    slider->setSingleStep(interval);
    slider->setPageStep(2 * interval);
}

void ParameterRow::setRangeFieldsEnabled(bool enabled)
{
    minField->setEnabled(enabled);
    maxField->setEnabled(enabled);
    subField->setEnabled(enabled);
    addField->setEnabled(enabled);
}
