#include "ParameterRow.h"

#include "ParameterSet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>

#include <cmath>

namespace {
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
}

int ParameterRow::position(double x) const
{
    return static_cast<int>(std::floor(x * constants.scale));
}

QString ParameterRow::text(double x) const
{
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
